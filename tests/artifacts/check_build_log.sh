#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# A clean package build's log, as sbuild leaves it from a clean Debian
# RELEASE: lintian of that release, run on the .changes at every level
# (errors to pedantic, info and experimental tags), gave no tag but those
# that README (packaging/README.md) lets through, each with its reason,
# and blhc finds no compile or link in it without Debian's build flags.
# One exception: a lintian older than the Debian policy the package follows
# cannot judge it, says so with newer-standards-version, and is then held to
# everything else.
set -euo pipefail
release=$1 log=$2 readme=$3
readme_name=$(basename "$(dirname "$readme")")/${readme##*/}
# The tags of README's tables of what lintian may still say.
mapfile -t allowed < <(sed -n '/^### What lintian still says/,/^## /p' "$readme" |
  sed -n 's/^| `\([a-z0-9-]*\)`.*/\1/p')
((${#allowed[@]})) || { echo "$readme lists no tag that lintian may still say"; exit 1; }
name=${log##*/}
# lintian's part of the log: from sbuild's word that it starts to the next
# section's frame.
lintian=$(sed -n '/^Running lintian\.\.\.$/,/^+---/p' "$log")
# A tag's line: "W: zelvor-1 source: TAG ...", or without the kind of
# package for a tag of the upload as a whole.
tagged() {  # TAG
  echo "^[EWIPXO]: [^ ]*( [a-z]+)?: $1( |$)"
}
ignored=(-e ' newer-standards-version ' -e '^I: Lintian run was successful\.$' -e '^E: Lintian run failed')
for tag in "${allowed[@]}"; do
  ignored+=(-e "$(tagged "$tag")")
done
tags=$(grep -E '^[EWIPXO]: ' <<<"$lintian" | grep -E -v "${ignored[@]}" || true)
if [ -n "$tags" ]; then
  echo "$name: the lintian of $release gave what $readme_name does not let through:"
  echo "$tags"
  exit 1
fi
for tag in "${allowed[@]}"; do
  if grep -E -q "$(tagged "$tag")" <<<"$lintian"; then
    echo "$name: the lintian of $release gave $tag, which $readme_name lets through"
  fi
done
grep -qx 'I: Lintian run was successful.' <<<"$lintian" ||
  { echo "$name: lintian did not run, or did not run to its end"; exit 1; }
if grep -q ' newer-standards-version ' <<<"$lintian"; then
  echo "$name: this release's lintian predates the package's Standards-Version"
fi
# blhc expects the flags of its own release's dpkg. Debian 13's adds
# -fstack-clash-protection and -fcf-protection to hardening=+all, and
# -mbranch-protection=standard on arm64, which a build on Debian 12 never
# had: the blhc of a newer release than the build's is not held to them
# there.
# (A release in the making has no number, and is newer than any.)
source "$(dirname "$0")/../../packaging/debian_releases.sh"
built_on=$(debian_release_number "$release")
here=$(. /etc/os-release && echo "${VERSION_ID:-}")
ignore=()
if [[ $built_on =~ ^[0-9]+$ ]] && [ -n "$here" ] && ((built_on < here)); then
  ignore=(--ignore-flag=-fstack-clash-protection --ignore-flag=-fcf-protection
          --ignore-flag=-mbranch-protection=standard)
fi
# A cross-build's flags are those of the architecture it builds for, which
# blhc would otherwise take to be the machine's (Debian 13's then wants
# x86's -fcf-protection of a riscv64 build).
blhc --all --debian --arch="$(sed -n 's/^Host Architecture: //p' "$log" | head -n 1)" "${ignore[@]}" "$log"
echo "$name: the lintian of $release gave no other tag at any level, and blhc found nothing"
