#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The notice's way to relink the program with a changed C library works:
# its commands, run on the release's source in DIST with DIR a folder
# that holds a copy of this machine's C library (the notice of this CPU's
# tarball, in UNPACKED), link that copy, and the program runs.
set -euo pipefail
unpacked=$1 dist=$2
# shellcheck source=tests/expected_output.sh
source "$(dirname "$0")/../expected_output.sh"
version=$(sed -n 's/^zelvor-1_\([0-9.]*\)\.orig\.tar\.xz$/\1/p' < <(cd "$dist" && ls))
name=zelvor_1-$version-$(uname -m)-linux
notice=$unpacked/$name.tar.gz/$name/share/doc/zelvor_1/NOTICE
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The changed library: this machine's own, copied.
libc=$(gcc -print-file-name=libc.a)
mkdir -p "$scratch/c-library/lib"
for file in libc.a crt1.o rcrt1.o crti.o crtn.o; do
  [ ! -e "$(dirname "$libc")/$file" ] || cp "$(dirname "$libc")/$file" "$scratch/c-library/lib/"
done
# The commands, from the unpacked source onwards, with the link map asked
# for too, so that what the link took is seen.
commands=$(sed -n '/^  tar -xf /,/^  cmake --build /p' "$notice" | sed 's/^  //')
[ -n "$commands" ] || { echo "the notice has no relink commands"; exit 1; }
commands=${commands//DIR\/lib/$scratch/c-library/lib}
commands=${commands/-L $scratch\/c-library\/lib/-L $scratch/c-library/lib -Wl,-Map=$scratch/map}
cp "$dist/zelvor-1_$version.orig.tar.xz" "$scratch/"
(cd "$scratch" && env -u CI -u ZELVOR_1_REQUIRE_TOOLS bash -ec "$commands") >"$scratch/log" 2>&1 ||
  { cat "$scratch/log"; echo "the notice's commands failed"; exit 1; }
# The C library, and its start file: crt1.o, or rcrt1.o where the program
# links static-pie.
grep -q "^LOAD $scratch/c-library/lib/libc\.a\$" "$scratch/map" &&
  grep -q -E "^LOAD $scratch/c-library/lib/r?crt1\.o\$" "$scratch/map" ||
  { grep '^LOAD' "$scratch/map"; echo "the relinked program did not take the changed C library and start file"; exit 1; }
[ "$("$scratch/zelvor-1-$version/build/release/src/zelvor_1")" = "$expected_line" ] ||
  { echo "the relinked program did not write its line"; exit 1; }
echo "the notice's commands relinked the program with a changed C library, which it took, and it ran"
