#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# A new user's machine: a fresh Debian RELEASE holding only g++, CMake, Ninja
# and git, a clone of SOURCE's commit, and the README's two commands run in
# it exactly as the README writes them. Fails if either fails, if a suite
# fails, or if any test did not run. What runs in the system is killed once
# BUDGET seconds have passed, so that the system is still removed before
# the test's own limit ends this script beyond any clean-up.
set -euo pipefail
release=$1 source=$2 budget=$3
DEADLINE=$((SECONDS + budget))
# shellcheck source=tests/fresh_system/debian_system.sh
source "$(dirname "$0")/debian_system.sh"
# shellcheck source=tests/expected_output.sh
source "$(dirname "$0")/../expected_output.sh"
commit=$(git -C "$source" rev-parse HEAD)

make_system "$release" minbase
in_system 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends g++ cmake ninja-build git ca-certificates >/dev/null'
# A clone of the commit at FOLDER in the system.
clone_into() {  # FOLDER
  git clone -q --no-local "$source" "$SYSTEM$1"
  git -C "$SYSTEM$1" checkout -q --detach "$commit"
}
clone_into /root/zelvor_1
mapfile -t commands < <(sed -n '/^```sh$/,/^```$/p' "$SYSTEM/root/zelvor_1/README.md" | sed '1d;$d' | head -n 2)
[ "${#commands[@]}" = 2 ] || { echo "the README does not open with two commands"; exit 1; }

# Runs a shell COMMAND in root's clone, or as USER in that user's own.
in_clone() {  # COMMAND [USER]
  if [ -z "${2:-}" ]; then
    in_system "cd /root/zelvor_1 && $1" ZELVOR_1_IN_FRESH_SYSTEM="$release"
  else
    in_system "runuser -u $2 -- env HOME=/home/$2 bash -c 'cd ~/zelvor_1 && $1'"
  fi
}

# Each command in a clone, as its user would type it; its output is kept in
# SYSTEM.command-NUMBER (-as-USER).
run() {  # NUMBER [USER]
  local command=${commands[$1 - 1]} start=$SECONDS status=0 output=$SYSTEM.command-$1${2:+-as-$2}
  echo "command $1${2:+ as $2}: $command"
  in_clone "$command" "${2:-}" >"$output" 2>&1 </dev/null || status=$?
  echo "command $1${2:+ as $2} ended with status $status after $((SECONDS - start)) s, in $(wc -l <"$output") lines"
  [ "$status" != 124 ] || echo "command $1${2:+ as $2} was killed: the check's $budget s had passed"
  return "$status"
}

status=0
run 1 || status=$?
if [ "$status" != 0 ] || [ "$(tail -n 1 "$SYSTEM.command-1")" != "$expected_line" ]; then
  cat "$SYSTEM.command-1"
  echo "the first command did not build and run the program"
  exit 1
fi
run 2 || status=$?
output=$SYSTEM.command-2
if [ "$status" != 0 ]; then
  cat "$output"
  echo "the second command failed"
  exit 1
fi
grep -E '^gate: (PASS|FAIL|SKIP)|^  skipped: |^tests: ' "$output"
# The benchmarks' figures on this release, for the README.
for suite in bench bench-package; do
  echo "$suite on Debian $release:"
  sed -n '/^per run /,/^wall time: /p' "$SYSTEM/root/zelvor_1/build/suites/$suite.log"
done
# The last line counts the tests; on a fresh system, as root, none is skipped.
if ! tail -n 1 "$output" | grep -qE '^tests: [1-9][0-9]* passed, 0 failed, 0 skipped$'; then
  echo "a test did not run"
  exit 1
fi
echo "on a fresh Debian $release both README commands passed, every test ran"
# What the run leaves: build/ of at most 1.5 GB, and nothing in /tmp.
build_mb=$(du -sm "$SYSTEM/root/zelvor_1/build" | cut -f1)
left=$(find "$SYSTEM/tmp" -mindepth 1 -maxdepth 1)
echo "it left $build_mb MB in build/ and ${left:-nothing} in /tmp"
if ((build_mb > 1536)) || [ -n "$left" ]; then
  echo "the run left more than 1.5 GB in build/, or something in /tmp"
  exit 1
fi

# Then a user without root, on the machine root has set up: the second
# command must ask for nothing more. With ZELVOR_1_USER_RUN=1 the user runs
# it whole too, in a clone of their own, and it must pass in at most 150
# lines, every skipped test named with its reason.
user=newcomer
in_system "useradd --create-home --shell /bin/bash $user"
clone_into "/home/$user/zelvor_1"
in_system "chown -R $user: /home/$user/zelvor_1"
missing=$(in_clone 'gate/set_up.sh --missing-packages' "$user" 2>&1) ||
  { echo "$missing"; echo "a user without root could not list what is missing"; exit 1; }
if [ -n "$(grep -v '^set_up.sh: left out: ' <<<"$missing")" ]; then
  echo "$missing"
  echo "after root's set-up, a user without root is still asked for packages"
  exit 1
fi
echo "a user without root is asked for nothing more"
[ "${ZELVOR_1_USER_RUN:-}" = 1 ] || exit 0
status=0
run 2 "$user" || status=$?
output=$SYSTEM.command-2-as-$user
if [ "$status" != 0 ] || (($(wc -l <"$output") > 150)) || grep -q 'no reason given' "$output" ||
  ! tail -n 1 "$output" | grep -qE '^tests: [1-9][0-9]* passed, 0 failed, [0-9]+ skipped$'; then
  cat "$output"
  echo "as a user without root, the second command did not pass in at most 150 lines with every skip explained"
  exit 1
fi
cat "$output"
