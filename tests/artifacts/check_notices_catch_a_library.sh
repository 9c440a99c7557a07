#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The notices check bites: this machine's static program, linked from the
# source at SOURCE with one more library than the release's (libcrypt, by
# a link option of this test's), is held to the notices of the release's
# tarball for this CPU in UNPACKED, which do not name it; the check must
# fail, naming that library's package.
set -euo pipefail
source=$1 unpacked=$2 dist=$3
here=$(dirname "$0")
version=$(sed -n 's/^project(zelvor_1 VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
name=zelvor_1-$version-$(uname -m)-linux
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source" -B "$scratch/build" --preset release -DZELVOR_1_TESTS=OFF -DZELVOR_1_LINT=OFF \
  -DZELVOR_1_BENCH=OFF -DZELVOR_1_LINK_MAP="$scratch/map" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--undefined=crypt -lcrypt" >"$scratch/log" 2>&1 &&
  cmake --build "$scratch/build" >>"$scratch/log" 2>&1 || { cat "$scratch/log"; exit 1; }
if "$here/check_notices.sh" "$unpacked/$name.tar.gz/$name/share/doc/zelvor_1" "$scratch/map" "$dist" \
     >"$scratch/check" 2>&1; then
  cat "$scratch/check"
  echo "the check passed a program that contains a library its notices do not name"
  exit 1
fi
cat "$scratch/check"
grep -q '^the notice does not name libcrypt-dev ' "$scratch/check" ||
  { echo "the check failed, but did not name libcrypt-dev"; exit 1; }
