#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The artifact check refuses a tarball whose program is for another CPU than
# its name says: the release's aarch64 tarball in DIST, renamed for x86_64,
# must fail it, on its program's ELF machine.
set -euo pipefail
dist=$1
here=$(dirname "$0")
version=$(sed -n 's/^zelvor-1_\([0-9.]*\)\.orig\.tar\.xz$/\1/p' < <(cd "$dist" && ls))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tar -xzf "$dist/zelvor_1-$version-aarch64-linux.tar.gz" -C "$scratch"
mv "$scratch/zelvor_1-$version-aarch64-linux" "$scratch/zelvor_1-$version-x86_64-linux"
tar -C "$scratch" -czf "$scratch/zelvor_1-$version-x86_64-linux.tar.gz" "zelvor_1-$version-x86_64-linux"
if "$here/check_artifact.sh" "$scratch/zelvor_1-$version-x86_64-linux.tar.gz" "$scratch/unpacked" \
     >"$scratch/log" 2>&1; then
  cat "$scratch/log"
  echo "the artifact check passed an aarch64 program in an x86_64 tarball"
  exit 1
fi
cat "$scratch/log"
grep -q "zelvor_1 is 64-LSB-183 (class, byte order, machine), not 64-LSB-62" "$scratch/log" ||
  { echo "the check failed, but not on the program's machine"; exit 1; }
