#!/usr/bin/env bash
# The package's own tests (debian/tests) against the package installed on
# this machine, with autopkgtest's null runner: every test must pass, and
# none may be skipped. Installing needs root; exits 77 (skipped) without.
set -euo pipefail
source_package=$1 binary_package=$2
source "$(dirname "$0")/start_clean.sh"
start_clean "$binary_package" "the null runner installs the package on this machine"
work=$(mktemp -d)
trap 'rm -rf "$work"; dpkg --purge "$name" >/dev/null 2>&1 || true' EXIT
# 0: every test passed; 2: one was skipped; 4: one failed; 8: there were none.
status=0
autopkgtest --summary-file="$work/summary" "$binary_package" "$source_package" -- null || status=$?
cat "$work/summary"
[ "$status" = 0 ] || { echo "autopkgtest exited with $status"; exit 1; }
! grep -qv ' PASS$' "$work/summary" || { echo "not every test passed"; exit 1; }
