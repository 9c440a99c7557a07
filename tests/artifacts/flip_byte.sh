#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Flips every bit of the byte at OFFSET of FILE, in place: the one-byte
# change that a check of a digest or a signature must catch, whatever the
# byte was.
set -euo pipefail
file=$1 offset=$2
byte=$(od -An -tu1 -j "$offset" -N1 "$file" | tr -d ' ')
[ -n "$byte" ] || { echo "flip_byte.sh: $file has no byte at $offset" >&2; exit 1; }
printf "\\$(printf '%03o' $((byte ^ 0xff)))" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
