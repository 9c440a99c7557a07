#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

"""CTest's results, read from the JUnit files that the test presets write
(the base test preset's outputJUnitFile), never from CTest's text; the gate
imports it, and a person can ask it of one file:

  gate/results.py counts FILE    "RAN FAILED SKIPPED"
  gate/results.py skipped FILE   each skipped test and its reason
  gate/results.py failed FILE    each failed test, its time and its output

A test is skipped when CTest skipped it on its own word (a skip return code
or output); one not run because a test it needs failed counts as failed, as
CTest's own summary counts it.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

SHOWN_LINES = 60  # of a failed test's output


def junit_file(presets, test_preset, environment):
    """Where TEST_PRESET writes its JUnit file: its outputJUnitFile or the
    one it inherits, with the macros CTest expands there."""
    tests = {preset["name"]: preset for preset in presets["testPresets"]}

    def written(name):
        preset = tests[name]
        found = preset.get("output", {}).get("outputJUnitFile")
        inherits = preset.get("inherits", [])
        for parent in [inherits] if isinstance(inherits, str) else inherits:
            found = found or written(parent)
        return found

    path = written(test_preset)
    if not path:
        return None
    path = path.replace("${sourceDir}", os.getcwd()).replace("${presetName}", test_preset)
    return re.sub(r"\$env\{([^}]*)\}", lambda match: environment.get(match.group(1), ""), path)


NOT_RUN = "Fixture dependency failed"  # CTest's word for a test it did not start


def cases(path):
    """Each test of the file: its name, outcome, output and time."""
    if not path or not os.path.exists(path):
        return
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        skipped = case.find("skipped")
        output = case.findtext("system-out") or ""
        if skipped is not None and skipped.get("message") == NOT_RUN:
            yield case.get("name"), "failed", NOT_RUN, case.get("time")
        elif case.get("status") == "fail":
            yield case.get("name"), "failed", output, case.get("time")
        elif case.get("status") in ("notrun", "disabled"):
            yield case.get("name"), "skipped", output, case.get("time")
        else:
            yield case.get("name"), "passed", output, case.get("time")


def counts(path):
    """(ran, failed, skipped)."""
    outcomes = [outcome for _, outcome, _, _ in cases(path)]
    return (len(outcomes) - outcomes.count("skipped"), outcomes.count("failed"),
            outcomes.count("skipped"))


def skip_reason(output):
    for line in output.splitlines():
        match = re.match(r"^(?:skipped|SKIPPED|\[  SKIPPED \]): *(.*)", line)
        if match and match.group(1):
            return match.group(1)
    return "no reason given"


def skipped(path):
    """A line for each skipped test, with its reason."""
    return [f"  skipped: {name}: {skip_reason(output)}"
            for name, outcome, output, _ in cases(path) if outcome == "skipped"]


def failed(path):
    """Each failed test and the end of its output, as lines; then the tests
    not run because one they need failed, by name alone."""
    lines, not_run = [], []
    for name, outcome, output, seconds in cases(path):
        if outcome == "failed" and output == NOT_RUN:
            not_run.append(name)
        elif outcome == "failed":
            # The time says what JUnit does not: whether the test ran into
            # its timeout.
            after = f" after {float(seconds):.0f} s" if seconds else ""
            lines.append(f"  failed: {name}{after}")
            lines += [f"    {line}" for line in output.splitlines()[-SHOWN_LINES:]]
    if not_run:
        lines.append(f"  not run, as a test they need failed: {len(not_run)} tests: "
                     + ", ".join(not_run))
    return lines


def main(arguments):
    if len(arguments) != 2 or arguments[0] not in ("counts", "skipped", "failed"):
        print(__doc__, file=sys.stderr)
        return 2
    command, path = arguments
    if command == "counts":
        print(*counts(path))
    else:
        print("\n".join(skipped(path) if command == "skipped" else failed(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
