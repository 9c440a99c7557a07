#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

"""Reads CTest's results for the test driver, from the JUnit files CTest
writes (the test presets' outputJUnitFile), never from its text.

  ctest_results.py junit-file WORKFLOW   where WORKFLOW's tests write theirs
                                         (nothing for a workflow without
                                         tests); $env{...} from this
                                         process's environment
  ctest_results.py counts FILE           "RAN FAILED SKIPPED"
  ctest_results.py skipped FILE          each skipped test and its reason
  ctest_results.py failed FILE           each failed test, its time and its output

A test is skipped when CTest skipped it on its own word (a skip return code
or output); one not run because a test it needs failed counts as failed, as
CTest's own summary counts it.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

SHOWN_LINES = 60  # of a failed test's output


def presets():
    with open("CMakePresets.json", encoding="utf-8") as file:
        return json.load(file)


def expand(text, preset_name):
    text = text.replace("${sourceDir}", os.getcwd()).replace("${presetName}", preset_name)
    return re.sub(r"\$env\{([^}]*)\}", lambda match: os.environ.get(match.group(1), ""), text)


def binary_dir(configure, name):
    preset = configure[name]
    if "binaryDir" in preset:
        return preset["binaryDir"]
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        found = binary_dir(configure, parent)
        if found:
            return found
    return None


def junit_file(workflow_name):
    data = presets()
    configure = {preset["name"]: preset for preset in data["configurePresets"]}
    tests = {preset["name"]: preset for preset in data["testPresets"]}
    workflow = next(item for item in data["workflowPresets"] if item["name"] == workflow_name)
    for step in workflow["steps"]:
        if step["type"] == "test":
            configure_name = tests[step["name"]]["configurePreset"]
            folder = expand(binary_dir(configure, configure_name), configure_name)
            return os.path.join(folder, "junit.xml")
    return None


def cases(path):
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        skipped = case.find("skipped")
        output = case.findtext("system-out") or ""
        if case.get("status") == "fail" or (
                skipped is not None and skipped.get("message") == "Fixture dependency failed"):
            yield case.get("name"), "failed", output, case.get("time")
        elif case.get("status") in ("notrun", "disabled"):
            yield case.get("name"), "skipped", output, case.get("time")
        else:
            yield case.get("name"), "passed", output, case.get("time")


def skip_reason(output):
    for line in output.splitlines():
        match = re.match(r"^(?:skipped|SKIPPED|\[  SKIPPED \]): *(.*)", line)
        if match and match.group(1):
            return match.group(1)
    return "no reason given"


def main(command, argument):
    if command == "junit-file":
        path = junit_file(argument)
        if path:
            print(path)
        return 0
    results = list(cases(argument)) if os.path.exists(argument) else []
    if command == "counts":
        outcomes = [outcome for _, outcome, _, _ in results]
        print(len(results) - outcomes.count("skipped"), outcomes.count("failed"),
              outcomes.count("skipped"))
    elif command == "skipped":
        for name, outcome, output, _ in results:
            if outcome == "skipped":
                print(f"  skipped: {name}: {skip_reason(output)}")
    elif command == "failed":
        for name, outcome, output, seconds in results:
            if outcome == "failed":
                lines = output.splitlines()
                # The time says what JUnit does not: whether the test ran
                # into its timeout.
                after = f" after {float(seconds):.0f} s" if seconds else ""
                print(f"  failed: {name}{after}")
                for line in lines[-SHOWN_LINES:]:
                    print(f"    {line}")
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
