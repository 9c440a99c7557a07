#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The Windows program PROGRAM, as its zip holds it, carries an Authenticode
# signature that verifies against the authority CA, and a copy of it with
# one byte of its code changed is refused.
set -euo pipefail
program=$1 ca=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

osslsigncode verify -CAfile "$ca" -in "$program" >"$scratch/verify" 2>&1 ||
  { cat "$scratch/verify"; echo "the signature does not verify: $program"; exit 1; }
grep -E '^Signature verification' "$scratch/verify"

# One byte in the middle of the first section, the code, flipped.
code=$(/usr/bin/python3 -c 'import pefile, sys
section = pefile.PE(sys.argv[1], fast_load=True).sections[0]
print(section.PointerToRawData + section.SizeOfRawData // 2)' "$program")
cp "$program" "$scratch/changed.exe"
"$(dirname "$0")/flip_byte.sh" "$scratch/changed.exe" "$code"
cmp -s "$program" "$scratch/changed.exe" && { echo "the byte at $code was not changed"; exit 1; }
if osslsigncode verify -CAfile "$ca" -in "$scratch/changed.exe" >"$scratch/verify" 2>&1; then
  cat "$scratch/verify"
  echo "a program with the byte at $code changed still verifies"
  exit 1
fi
grep 'message digest.*MISMATCH' "$scratch/verify" ||
  { cat "$scratch/verify"; echo "the changed program was refused, but not for its digest"; exit 1; }
echo "refused, with the byte at $code changed"
