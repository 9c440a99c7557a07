#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The notices in FOLDER of an artifact's program name every Debian library
# that the program's link map MAP says it contains, each with its copyright
# file and every licence text that file names, the same bytes as Debian's;
# and where the program contains the C library, the release DIST publishes
# that glibc's source: its .dsc and each file the .dsc lists, matching its
# checksum, or named in the notice with it where the archive lacked it.
set -euo pipefail
folder=$1 map=$2 dist=$3
source "$(dirname "$0")/../../packaging/linked_libraries.sh"
status=0
fail() { echo "$*"; status=1; }

count=0
while read -r package package_version _; do
  count=$((count + 1))
  grep -qF -- "- ${package%%:*} $package_version " "$folder/NOTICE" ||
    fail "the notice does not name ${package%%:*} $package_version, which the program contains"
  copyright=$(copyright_of "$package")
  name=${copyright%/copyright}
  name=${name##*/}
  cmp -s "$copyright" "$folder/copyright/$name" ||
    fail "copyright/$name is not ${package%%:*}'s copyright file, $copyright"
  while read -r licence; do
    [ -z "$licence" ] || cmp -s "$licence" "$folder/licenses/${licence##*/}" ||
      fail "licenses/${licence##*/} is not $licence, which ${package%%:*}'s copyright file names"
  done <<<"$(licence_texts "$copyright")"
  c_library=$(c_library_source "${package%%:*}")
  [ -n "$c_library" ] || continue
  dsc=$dist/glibc-source/glibc_$c_library.dsc
  if [ ! -s "$dsc" ]; then
    grep -qF "glibc_$c_library: glibc_$c_library.dsc, " "$folder/NOTICE" ||
      fail "the release has no glibc_$c_library.dsc, and the notice does not name it as missing"
    continue
  fi
  while read -r checksum size file; do
    if [ -e "$dist/glibc-source/$file" ]; then
      [ "$(sha256sum <"$dist/glibc-source/$file" | cut -d ' ' -f 1)" = "$checksum" ] ||
        fail "glibc-source/$file does not match the checksum of glibc_$c_library.dsc"
    else
      grep -qF "glibc_$c_library: $file, $size bytes, SHA256:$checksum" "$folder/NOTICE" ||
        fail "the release lacks glibc-source/$file, and the notice does not name it as missing"
    fi
  done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) \([0-9]*\) \(.*\)$/\1 \2 \3/p' "$dsc")
  echo "glibc $c_library: its .dsc, and each file it lists or the notice's word for it"
done < <(linked_packages "$map")
[ "$status" = 0 ] || exit 1
echo "the notices name each of the $count Debian libraries the program contains, with their copyright and licence texts"
