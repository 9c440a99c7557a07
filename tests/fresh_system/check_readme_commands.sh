#!/usr/bin/env bash
# A new user's machine: a fresh Debian RELEASE holding only g++, CMake, Ninja
# and git, a clone of SOURCE's commit, and the README's two commands run in
# it exactly as the README writes them. Fails if either fails, if a suite
# fails, or if any test did not run.
set -euo pipefail
release=$1 source=$2
source "$(dirname "$0")/debian_system.sh"
commit=$(git -C "$source" rev-parse HEAD)

make_system "$release" minbase
in_system 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends g++ cmake ninja-build git ca-certificates >/dev/null'
git clone -q --no-local "$source" "$SYSTEM/root/zelvor_1"
git -C "$SYSTEM/root/zelvor_1" checkout -q --detach "$commit"
mapfile -t commands < <(sed -n '/^```sh$/,/^```$/p' "$SYSTEM/root/zelvor_1/README.md" | sed '1d;$d' | head -n 2)
[ "${#commands[@]}" = 2 ] || { echo "the README does not open with two commands"; exit 1; }

# Each command in the clone, as the user would type it; its output is kept.
run() {  # NUMBER
  local command=${commands[$1 - 1]} start=$SECONDS status=0
  echo "command $1: $command"
  in_system "cd /root/zelvor_1 && $command" ZELVOR_1_IN_FRESH_SYSTEM="$release" \
    >"$SYSTEM.command-$1" 2>&1 || status=$?
  echo "command $1 ended with status $status after $((SECONDS - start)) s"
  return "$status"
}

status=0
run 1 || status=$?
if [ "$status" != 0 ] || [ "$(tail -n 1 "$SYSTEM.command-1")" != 'Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: ' ]; then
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
grep -E '^run_all.sh: (PASS|FAIL)|^  skipped: |^tests: ' "$output"
# The last line counts the tests; on a fresh system, as root, none is skipped.
if ! tail -n 1 "$output" | grep -qE '^tests: [1-9][0-9]* passed, 0 failed, 0 skipped$'; then
  echo "a test did not run"
  exit 1
fi
echo "on a fresh Debian $release both README commands passed, every test ran"
