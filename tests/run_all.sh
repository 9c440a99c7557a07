#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Installs what the suites need (tests/set_up.sh says how) and runs every
# one of them: the release build (with formatting, clang-tidy, the
# documents, an install and scarce memory), the same with Clang and libc++,
# the sanitizers, the program under memcheck, each Linux target's program
# under qemu or natively, the Windows programs under 64-bit and 32-bit
# Wine, the release artifacts with the Debian packages checked in clean
# Debian 12 and 13 systems, a fresh Debian 13 running the README's two
# commands, and last, alone, the two start-up benchmarks against their
# targets. The suites run side by side and every one runs even when another
# fails; each passing suite is one line, a failing one shows its failing
# tests, and the last line counts the tests. The status says whether all
# passed.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/set_up.sh

# Every configure below must find every tool it uses.
export ZELVOR_1_REQUIRE_TOOLS=ON

# The suites. The Linux targets are cross-built and tested in folders of
# their own (cmake/targets.txt); the fresh system runs this very
# script as its second README command, and there it does not make a fresh
# system again.
# Each suite's command, and the workflow whose tests it runs (with the CPU
# its presets read, for a Linux target), where CTest writes its results.
declare -A commands workflow_of cpu_of
suites=(release clang-libcxx sanitize memcheck)
for suite in "${suites[@]}"; do
  commands[$suite]="cmake --workflow --preset $suite"
done
# shellcheck source=cmake/targets.sh
source cmake/targets.sh
native_cpu=$(native_linux_cpu)  # the release suites' own
while read -r cpu; do
  [ "$cpu" != "$native_cpu" ] || continue
  suites+=("linux-$cpu")
  commands[linux-$cpu]="ZELVOR_1_CPU=$cpu cmake --workflow --preset linux-cross && ZELVOR_1_CPU=$cpu cmake --workflow --preset linux-cross-tests"
  workflow_of[linux-$cpu]=linux-cross-tests
  cpu_of[linux-$cpu]=$cpu
done < <(targets linux cpu)
suites+=(windows windows-i686 artifacts)
commands[windows]="cmake --workflow --preset windows"
commands[windows-i686]="cmake --workflow --preset windows-i686"
commands[artifacts]="cmake --workflow --preset artifacts"
if [ -z "${ZELVOR_1_IN_FRESH_SYSTEM:-}" ]; then
  suites+=(fresh-system)
  commands[fresh-system]="cmake --workflow --preset fresh-system"
fi
# The benchmarks time their programs, so they run once the others have
# ended, one after the other. They gate on the figures that the machine's
# load does not move (instructions, memory, system calls); a missed wall
# time is a warning here, on a machine that may be busy.
benchmarks=(bench bench-package)
for suite in "${benchmarks[@]}"; do
  commands[$suite]="ZELVOR_1_BENCH_WALL_TIME=warn cmake --workflow --preset $suite"
done

# Every suite works in folders of its own, so all run side by side. Each
# one's whole output goes to build/suites/SUITE.log; what is shown is one
# line for a suite that passed, the failing tests' output for one that
# failed, every skipped test with its reason, and while suites run a line of
# progress at least every 30 s.
logs=build/suites
rm -rf "$logs"
mkdir -p "$logs"
# The JUnit file of each suite's tests, found once from its presets; none
# for a suite without tests.
declare -A junit_of
for suite in "${suites[@]}" "${benchmarks[@]}"; do
  junit_of[$suite]=$(ZELVOR_1_CPU=${cpu_of[$suite]:-} \
    python3 tests/ctest_results.py junit-file "${workflow_of[$suite]:-$suite}")
done
run_suite() {  # SUITE
  local start=$SECONDS status=0 junit=${junit_of[$1]}
  [ -z "$junit" ] || rm -f "$junit"  # a suite that fails before its tests leaves none
  bash -c "${commands[$1]}" >"$logs/$1.log" 2>&1 </dev/null || status=$?
  echo "$status $((SECONDS - start))" >"$logs/$1.status"
}
for suite in "${suites[@]}"; do
  run_suite "$suite" &
done
(
  for suite in "${suites[@]}"; do
    while [ ! -e "$logs/$suite.status" ]; do sleep 1; done
  done
  for suite in "${benchmarks[@]}"; do
    run_suite "$suite"
  done
) &
echo "run_all.sh: running ${#suites[@]} suites side by side: ${suites[*]}; then ${benchmarks[*]}"
suites+=("${benchmarks[@]}")
echo "run_all.sh: each suite's whole output goes to $logs/SUITE.log"

# What CTest wrote of a suite's tests, from its JUnit file: "RAN FAILED
# SKIPPED", each skipped test with its reason, each failed one's output.
results() {  # WHAT SUITE
  local junit=${junit_of[$2]}
  if [ -n "$junit" ]; then
    python3 tests/ctest_results.py "$1" "$junit"
  elif [ "$1" = counts ]; then
    echo 0 0 0
  fi
}

# A benchmark's figures against its floor: "instructions R, memory R,
# system calls R, wall time R", with a word where the wall time missed.
bench_ratios() {  # LOG
  awk '/^per run / { for (i = 3; i <= NF && $i != "vs"; i++) {} programs = i - 3 }
       /^instructions \(callgrind\)/ { instructions = $(3 + programs) }
       /^peak resident memory, KiB/ { memory = $(5 + programs) }
       /^system calls/ { calls = $(3 + programs) }
       /^wall time, median us/ { wall = $(5 + programs); if ($NF == "warning") wall = wall " (missed its target: a warning only)" }
       END { if (instructions != "") printf "instructions %s, memory %s, system calls %s, wall time %s", instructions, memory, calls, wall }' "$1"
}

# The output of each test that failed; or, for a suite that failed before
# its tests (configure, build), the end of its log.
failure_output() {  # SUITE
  local shown
  shown=$(results failed "$1")
  if [ -n "$shown" ]; then
    head -n 200 <<<"$shown"
  else
    tail -n 40 "$logs/$1.log" | sed 's/^/  /'
  fi
}

passed=() failed=() times=()
tests_passed=0 tests_failed=0 tests_skipped=0
declare -A reported
done_count=0 started=$SECONDS last_progress=$SECONDS
while ((done_count < ${#suites[@]})); do
  for suite in "${suites[@]}"; do
    [ -z "${reported[$suite]:-}" ] && [ -e "$logs/$suite.status" ] || continue
    reported[$suite]=1
    done_count=$((done_count + 1))
    read -r status seconds <"$logs/$suite.status"
    read -r ran failures skipped < <(results counts "$suite")
    tests_skipped=$((tests_skipped + skipped))
    tests_passed=$((tests_passed + ran - failures))
    if [ "$status" = 0 ]; then
      passed+=("$suite")
      ratios=$(bench_ratios "$logs/$suite.log")
      if [ "$ran" = 0 ] && [ -n "$ratios" ]; then
        echo "run_all.sh: PASS $suite: every gating target met, $ratios of the floor's, $seconds s"
      else
        echo "run_all.sh: PASS $suite: $((ran - failures)) tests passed, $skipped skipped, $seconds s"
      fi
    else
      failed+=("$suite")
      echo "run_all.sh: FAIL $suite after $seconds s: ${commands[$suite]}"
      failure_output "$suite"
      echo "run_all.sh: FAIL $suite: $((ran - failures)) tests passed, $failures failed; the whole log is $logs/$suite.log"
      ((failures > 0)) || failures=1  # a suite that failed before its tests counts as one
    fi
    tests_failed=$((tests_failed + failures))
    results skipped "$suite" || true
    times+=("$suite $seconds s")
  done
  if ((done_count < ${#suites[@]} && SECONDS - last_progress >= 30)); then
    running=() waiting=()
    for suite in "${suites[@]}"; do
      if [ -z "${reported[$suite]:-}" ]; then
        if [ -e "$logs/$suite.log" ]; then running+=("$suite"); else waiting+=("$suite"); fi
      fi
    done
    echo "run_all.sh: $((SECONDS - started)) s: $done_count of ${#suites[@]} suites done; running: ${running[*]}${waiting:+; then }${waiting[*]}"
    last_progress=$SECONDS
  fi
  sleep 1
done
wait

echo "run_all.sh: time of each suite: $(IFS=,; echo "${times[*]}" | sed 's/,/, /g')"
echo "run_all.sh: suites passed: ${passed[*]:-none}"
echo "run_all.sh: suites failed: ${failed[*]:-none}"
echo "run_all.sh: ${#passed[@]} of ${#suites[@]} suites passed in $((SECONDS - started)) s"
echo "tests: $tests_passed passed, $tests_failed failed, $tests_skipped skipped"
((${#failed[@]} == 0))
