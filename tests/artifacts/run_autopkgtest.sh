#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The package's own tests (debian/tests) in an isolated testbed of a clean
# Debian RELEASE, which autopkgtest makes with unshare as a user without
# root: every test must pass, and none may be skipped. Exits 77 (skipped)
# when there is no user to run it as, saying why.
set -euo pipefail
release=$1 source_package=$2 binary_package=$3
source "$(dirname "$0")/../../packaging/debian_systems.sh"
skip_without_build_user
tarball=$(release_tarball "$release" minbase)
work=$(build_user_scratch)
trap 'rm -rf "$work"' EXIT
tarball=$(tarball_for_build_user "$tarball" "$work")
cp "$binary_package" "$work/"
copy_source_package "$source_package" "$work"
# 0: every test passed; 2: one was skipped; 4: one failed; 8: there were none.
status=0
(cd "$work" && as_build_user autopkgtest --apt-upgrade --summary-file="$work/summary" \
  "./${binary_package##*/}" "./${source_package##*/}" -- \
  unshare --release "$release" --arch "$(dpkg --print-architecture)" --tarball "$tarball") \
  >"$work/log" 2>&1 || status=$?
if [ "$status" != 0 ]; then
  tail -n 80 "$work/log"
  echo "autopkgtest exited with $status"
  exit 1
fi
cat "$work/summary"
! grep -qv ' PASS$' "$work/summary" || { echo "not every test passed"; exit 1; }
