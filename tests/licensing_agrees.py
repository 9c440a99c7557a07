#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

"""Holds the SPDX document of a tree, as reuse writes it on standard input,
to the tree's debian/copyright (the argument): each file's licence and
copyright must be those of the copyright file's last Files paragraph that
matches it, as the machine-readable format reads it."""

import fnmatch
import re
import sys

# SPDX's names of licences where Debian's short names differ.
DEBIAN_NAMES = {"MIT": "Expat"}


def paragraphs(text):
    """Each paragraph of a deb822 text, as a dict of its fields."""
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        yield fields


def files_paragraphs(path):
    """The Files paragraphs of debian/copyright: (patterns, licence, copyright)."""
    with open(path, encoding="utf-8") as copyright_file:
        for fields in paragraphs(copyright_file.read()):
            if "Files" in fields:
                yield (fields["Files"].split(), fields["License"].split("\n")[0].strip(),
                       sorted(fields["Copyright"].split("\n")))


def spdx_files(text):
    """Each file of an SPDX tag-value document: (name, licences, copyright)."""
    for block in text.split("\n\n"):
        name = re.search(r"^FileName: \./(.*)$", block, re.M)
        if not name:
            continue
        licences = re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M)
        copyright_text = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
        holders = copyright_text.group(1).split("\n") if copyright_text else []
        # A file's own tagged copyright lines, where it has them: reuse also
        # takes any line of its text that starts like a copyright.
        # REUSE-IgnoreStart (the tag below is no statement of this file's)
        tag = "SPDX-FileCopyrightText:"
        # REUSE-IgnoreEnd
        tagged = [holder for holder in holders if holder.startswith(tag)]
        holders = [holder[len(tag):].strip() if holder.startswith(tag) else holder.strip()
                   for holder in tagged or holders]
        yield name.group(1), sorted(DEBIAN_NAMES.get(licence, licence) for licence in licences), \
            sorted(holder for holder in holders if holder)


def main():
    stated = list(files_paragraphs(sys.argv[1]))
    faults = []
    count = 0
    for name, licences, holders in spdx_files(sys.stdin.read()):
        count += 1
        matching = [(licence, copyright_holders) for patterns, licence, copyright_holders in stated
                    if any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns)]
        if not matching:
            faults.append(f"{name}: debian/copyright says nothing of it")
            continue
        licence, copyright_holders = matching[-1]
        if licences != [licence] or holders != copyright_holders:
            faults.append(f"{name}: {' and '.join(licences) or 'no licence'}, copyright "
                          f"{'; '.join(holders) or 'none'}, where debian/copyright says {licence}, "
                          f"copyright {'; '.join(copyright_holders)}")
    for fault in faults:
        print(fault)
    if faults or not count:
        sys.exit(1)
    print(f"each of the {count} files has the licence and copyright that debian/copyright gives it")


if __name__ == "__main__":
    main()
