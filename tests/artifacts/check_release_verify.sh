#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# packaging/release --verify on a copy of the release DIST with one byte of
# one tarball changed: it rebuilds the commit, says "same" of every other
# artifact (the zips' signed programs by their Authenticode digests, as the
# rebuild is unsigned) and "differs" of that tarball, and fails.
set -euo pipefail
source=$1 dist=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$dist" "$scratch/dist"
changed=$(cd "$scratch/dist" && ls ./*-linux.tar.gz | sed -n 's|^\./||;2p')
size=$(stat -c %s "$scratch/dist/$changed")
"$(dirname "$0")/flip_byte.sh" "$scratch/dist/$changed" $((size / 2))

status=0
"$source/packaging/release" --verify "$scratch/dist" >"$scratch/output" 2>&1 || status=$?
cat "$scratch/output"
[ "$status" = 1 ] || { echo "--verify ended with status $status, not 1, with $changed changed"; exit 1; }
grep -qx "differs: $changed\(; built with .*\)\{0,1\}" "$scratch/output" ||
  { echo "--verify did not name $changed as differing"; exit 1; }
while read -r _ artifact; do
  [ "$artifact" != "$changed" ] && [ "$artifact" != built-from.txt ] || continue
  grep -qx "same: $artifact" "$scratch/output" || { echo "--verify did not find $artifact the same"; exit 1; }
done <"$scratch/dist/SHA256SUMS"
echo "--verify named $changed, and only it"
