#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

"""The gate's driver, which gate/run starts once the set-up has installed
what the suites need (Python among them): it runs every suite, each a
workflow preset that CMakePresets.json marks with a
"zelvor_1/gate" vendor entry, the one list of them:
  runs       "together" (side by side), or "after" (alone, one after the
             other, once the others have ended: the benchmarks, which time
             their programs)
  for-each   "linux": a suite for each Linux target but this machine's
             (cmake/targets.txt), with ZELVOR_1_CPU set, running the
             workflow named by "first" before
  hosts, why the only hosts (uname -m) it runs on, and why; elsewhere it is
             skipped with that reason
  unless, why  skipped, with that reason, when that variable is set
  environment  variables it runs with
Every suite runs even when another fails, within a time limit; each
passing suite is a line, a failing one shows its failing tests (from CTest's
JUnit files, gate/results.py), skips are named with their reasons, and the
last line counts the tests. The status is 0 only when all passed.

  gate/driver.py          run every suite
  gate/driver.py --list   only say what would run here, and what would be
                          skipped (ZELVOR_1_HOST_CPU stands for uname -m)
"""
import json
import os
import queue
import shutil
import signal
import subprocess
import sys
import threading
import time

import results

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOGS = os.path.join("build", "suites")
LIMIT = 5400  # seconds a suite may take before it is stopped and fails
PROGRESS = 30  # seconds between the lines that say what still runs
SHOWN_LINES = 200  # of a failed suite's tests' output
LOG_LINES = 40  # of the log of a suite that failed before its tests


def say(line):
    print(f"gate: {line}", flush=True)


def shell_reader(call):
    """The lines that the targets table's shell reader gives for CALL."""
    output = subprocess.run(["bash", "-c", f"source cmake/targets.sh && {call}"],
                            check=True, capture_output=True, text=True).stdout
    return output.split()


class Suite:
    """A suite: WORKFLOW (after the one its entry names first), with its
    JUnit file, if its last workflow has tests."""

    def __init__(self, name, workflow, presets, environment=None):
        gate = workflow["vendor"]["zelvor_1/gate"]
        self.name = name
        self.runs = gate.get("runs", "together")
        self.environment = dict(gate.get("environment", {}), **(environment or {}))
        self.workflows = [gate["first"]] if "first" in gate else []
        self.workflows.append(workflow["name"])
        self.skip = None
        self.junit = None
        self.failed_command = None
        for step in workflow["steps"]:
            if step["type"] == "test":
                self.junit = results.junit_file(presets, step["name"],
                                                dict(os.environ, **self.environment))

    def command(self, workflow):
        setting = "".join(f"{name}={value} " for name, value in self.environment.items())
        return f"{setting}cmake --workflow --preset {workflow}"


def suites(presets):
    """Every suite of the presets, in their order, each with its skip
    reason where it does not run here."""
    host = os.environ.get("ZELVOR_1_HOST_CPU") or os.uname().machine
    found = []
    for workflow in presets["workflowPresets"]:
        gate = workflow.get("vendor", {}).get("zelvor_1/gate")
        if gate is None:
            continue
        if gate.get("for-each") == "linux":
            native = shell_reader("native_linux_cpu")
            made = [Suite(f"linux-{cpu}", workflow, presets, {"ZELVOR_1_CPU": cpu})
                    for cpu in shell_reader("targets linux cpu") if cpu not in native]
        else:
            made = [Suite(workflow["name"], workflow, presets)]
        for suite in made:
            if "hosts" in gate and host not in gate["hosts"]:
                suite.skip = f"runs on {', '.join(gate['hosts'])} hosts alone: {gate['why']}"
            elif gate.get("unless") and os.environ.get(gate["unless"]):
                suite.skip = f"not with {gate['unless']} set: {gate['why']}"
        found += made
    return found


running = set()  # the process groups of the commands that run now


def stop_all(signal_number, _frame):
    for process in list(running):
        os.killpg(process.pid, signal.SIGKILL)
    sys.exit(128 + signal_number)


def run(suite, ended):
    """Runs SUITE's workflows one after the other, its output into its log,
    and puts it with its status and time on ENDED."""
    start = time.monotonic()
    status = 0
    if suite.junit and os.path.exists(suite.junit):
        os.remove(suite.junit)  # a suite that fails before its tests leaves none
    environment = dict(os.environ, **suite.environment)
    with open(os.path.join(LOGS, f"{suite.name}.log"), "wb") as log:
        for workflow in suite.workflows:
            process = subprocess.Popen(["cmake", "--workflow", "--preset", workflow],
                                       env=environment, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, start_new_session=True)
            running.add(process)
            try:
                status = process.wait(timeout=max(1, LIMIT - (time.monotonic() - start)))
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
                log.write(f"\ngate: stopped after its limit of {LIMIT} s\n".encode())
                status = "timeout"
            running.discard(process)
            if status != 0:
                suite.failed_command = suite.command(workflow)
                break
    ended.put((suite, status, round(time.monotonic() - start)))


def tail(path, count):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read().splitlines()[-count:]


class Tally:
    def __init__(self):
        self.passed, self.failed, self.times = [], [], []
        self.tests = {"passed": 0, "failed": 0, "skipped": 0}

    def report(self, suite, status, seconds):
        """The suite's line, or its failure, and its skipped tests."""
        log = os.path.join(LOGS, f"{suite.name}.log")
        ran, failures, skipped = results.counts(suite.junit)
        self.tests["passed"] += ran - failures
        self.tests["skipped"] += skipped
        if status == 0:
            self.passed.append(suite.name)
            summary = [line for line in tail(log, LOG_LINES) if line.startswith("summary: ")]
            if ran == 0 and summary:
                say(f"PASS {suite.name}: every gating target met, "
                    f"{summary[-1][len('summary: '):]}, {seconds} s")
            else:
                say(f"PASS {suite.name}: {ran - failures} tests passed, {skipped} skipped, "
                    f"{seconds} s")
        else:
            self.failed.append(suite.name)
            say(f"FAIL {suite.name} after {seconds} s: {suite.failed_command}")
            shown = results.failed(suite.junit)
            if shown:
                print("\n".join(shown[:SHOWN_LINES]))
            else:
                print("\n".join(f"  {line}" for line in tail(log, LOG_LINES)))
            say(f"FAIL {suite.name}: {ran - failures} tests passed, {failures} failed; "
                f"the whole log is {log}")
            failures = max(failures, 1)  # a suite that failed before its tests counts as one
        self.tests["failed"] += failures
        for line in results.skipped(suite.junit):
            print(line)
        self.times.append(f"{suite.name} {seconds} s")
        sys.stdout.flush()


def listing(every):
    for suite in every:
        if suite.skip:
            print(f"skip {suite.name}: {suite.skip}")
        else:
            print(f"{suite.runs} {suite.name}: "
                  + " && ".join(suite.command(workflow) for workflow in suite.workflows))
    return 0


def main(arguments):
    os.chdir(ROOT)
    if arguments not in ([], ["--list"]):
        print(__doc__, file=sys.stderr)
        return 2
    with open("CMakePresets.json", encoding="utf-8") as file:
        presets = json.load(file)
    if arguments:
        return listing(suites(presets))
    # Every configure must find every tool it uses.
    os.environ["ZELVOR_1_REQUIRE_TOOLS"] = "ON"
    signal.signal(signal.SIGTERM, stop_all)
    signal.signal(signal.SIGINT, stop_all)
    every = suites(presets)
    for suite in every:
        if suite.skip:
            say(f"SKIP {suite.name}: {suite.skip}")
    together = [suite for suite in every if not suite.skip and suite.runs == "together"]
    after = [suite for suite in every if not suite.skip and suite.runs == "after"]
    shutil.rmtree(LOGS, ignore_errors=True)
    os.makedirs(LOGS)
    say(f"running {len(together)} suites side by side: {' '.join(s.name for s in together)}; "
        f"then {' '.join(s.name for s in after)}")
    say(f"each suite's whole output goes to {LOGS}/SUITE.log")

    ended = queue.Queue()
    started = time.monotonic()
    for suite in together:
        threading.Thread(target=run, args=(suite, ended), daemon=True).start()
    tally = Tally()
    waiting = list(after)
    left = set(together)
    last_progress = time.monotonic()
    while left or waiting:
        try:
            suite, status, seconds = ended.get(timeout=PROGRESS)
        except queue.Empty:
            suite = None
        if suite:
            left.discard(suite)
            tally.report(suite, status, seconds)
        if not left and waiting:
            suite = waiting.pop(0)
            left.add(suite)
            threading.Thread(target=run, args=(suite, ended), daemon=True).start()
        if left and time.monotonic() - last_progress >= PROGRESS:
            done = len(tally.passed) + len(tally.failed)
            then = f"; then {' '.join(s.name for s in waiting)}" if waiting else ""
            say(f"{round(time.monotonic() - started)} s: {done} of {len(together) + len(after)} "
                f"suites done; running: {' '.join(sorted(s.name for s in left))}{then}")
            last_progress = time.monotonic()

    say(f"time of each suite: {', '.join(tally.times)}")
    say(f"suites passed: {' '.join(tally.passed) or 'none'}")
    say(f"suites failed: {' '.join(tally.failed) or 'none'}")
    say(f"{len(tally.passed)} of {len(together) + len(after)} suites passed in "
        f"{round(time.monotonic() - started)} s")
    tests = tally.tests
    print(f"tests: {tests['passed']} passed, {tests['failed']} failed, {tests['skipped']} skipped",
          flush=True)
    return 0 if not tally.failed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
