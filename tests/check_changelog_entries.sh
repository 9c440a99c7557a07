#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The entries that Debian adds atop debian/changelog without upstream's
# word fail no test of the package build: a binNMU (+b1, binary-only), a
# non-maintainer upload (.1), a stable update (+debNNu1) and a new Debian
# revision. For each, a copy of the tree at SOURCE with that entry atop is
# configured as debian/rules configures it, its tests pointed at the
# program PROGRAM (run under EMULATOR, if given), which it does not build,
# and every test that reads the changelog or the README's package rows runs
# (the documents label).
set -euo pipefail
source=$1 program=$2 emulator=${3:-}
here=$(dirname "$0")
# shellcheck source=tests/tree_files.sh
source "$here/tree_files.sh"
# shellcheck source=packaging/debian_releases.sh
source "$here/../packaging/debian_releases.sh"
changelog=$source/debian/changelog
[ -e "$changelog" ] || { echo "skipped: $changelog is not in this tree"; exit 77; }

version=$(dpkg-parsechangelog -l "$changelog" -S Version)
maintainer=$(dpkg-parsechangelog -l "$changelog" -S Maintainer)
date=$(date -u -R -d "@$(($(dpkg-parsechangelog -l "$changelog" -S Timestamp) + 86400))")
revision=${version##*-}
newest=$(debian_releases newest)
# Each entry: "VERSION|DISTRIBUTION|OPTIONS|TEXT".
entries=(
  "$version+b1|unstable|, binary-only=yes|Binary-only non-maintainer upload for amd64; no source changes."
  "$version.1|unstable||Non-maintainer upload."
  "$version+deb$(debian_release_number "$newest")u1|$newest||Stable update."
  "${version%-*}-$((${revision%%[^0-9]*} + 1))|unstable||New Debian revision."
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy_tree "$source" "$scratch/pristine"
status=0
for entry in "${entries[@]}"; do
  IFS='|' read -r entry_version distribution options text <<<"$entry"
  tree=$scratch/$entry_version
  cp -a "$scratch/pristine" "$tree"
  { printf 'zelvor-1 (%s) %s; urgency=medium%s\n\n  * %s\n\n -- %s  %s\n\n' \
      "$entry_version" "$distribution" "$options" "$text" "$maintainer" "$date"
    cat "$changelog"; } >"$tree/debian/changelog"
  if ! cmake -S "$tree" -B "$tree/build" -DZELVOR_1_STATIC=OFF -DZELVOR_1_BENCH=OFF -DZELVOR_1_TESTS=ON \
         -DZELVOR_1_SOURCE_TREE_CHECKS=OFF -DZELVOR_1_PROGRAM="$program" -DZELVOR_1_EMULATOR="$emulator" \
         >"$tree/configure.log" 2>&1; then
    cat "$tree/configure.log"
    echo "with $entry_version atop debian/changelog, the tree does not configure"
    status=1
  elif ! ctest --test-dir "$tree/build" --label-regex '^documents$' --output-on-failure \
           --no-tests=error >"$tree/test.log" 2>&1; then
    cat "$tree/test.log"
    echo "with $entry_version atop debian/changelog, a test of the package build fails"
    status=1
  else
    echo "with $entry_version atop debian/changelog: $(grep -E '^[0-9]+% tests passed' "$tree/test.log")"
  fi
done
exit "$status"
