#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

"""The documents' lists of Debian releases are the releases table's: a
paragraph (or a preset's description) that names two or more of the
releases the repository offers, by code name or as "Debian N", names every
one of them. So a release added to packaging/debian-releases.txt fails
here at each list that lacks it, each named with its file and line.

  check_release_mentions.py NAME:NUMBER|... FILE...
"""
import json
import re
import sys


def paragraphs(path):
    """(line, text) of each paragraph of a Markdown file, or each
    description of a presets file."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    if path.endswith(".json"):
        for index, line in enumerate(text.splitlines(), 1):
            if '"description"' in line or '"displayName"' in line:
                yield index, json.loads("{" + line.rstrip(",") + "}").popitem()[1]
        return
    start, lines = 1, []
    for index, line in enumerate(text.splitlines() + [""], 1):
        if line.strip():
            if not lines:
                start = index
            lines.append(line)
        elif lines:
            yield start, " ".join(lines)
            lines = []


def named(text, releases):
    """The releases TEXT names."""
    numbers = set()
    for match in re.finditer(r"Debian ((?:[0-9]+(?:, | and | or |/))*[0-9]+)", text):
        numbers.update(re.findall(r"[0-9]+", match.group(1)))
    return {name for name, number in releases
            if number in numbers or re.search(rf"\b{name}\b", text)}


def main(arguments):
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    releases = [tuple(entry.split(":")) for entry in arguments[0].split("|")]
    every = {name for name, _ in releases}
    stale = []
    for path in arguments[1:]:
        for line, text in paragraphs(path):
            found = named(text, releases)
            if len(found) >= 2 and found != every:
                lacking = ", ".join(sorted(every - found))
                stale.append(f"  {path}:{line}: names {', '.join(sorted(found))} but not {lacking}")
    if stale:
        print("lists of releases that the releases table has outgrown:", *stale, sep="\n")
        return 1
    print(f"every list of releases names all {len(every)} offered")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
