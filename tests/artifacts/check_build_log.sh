#!/usr/bin/env bash
# A clean package build's log, as sbuild leaves it: lintian of the release
# built for, run on the .changes at every level (errors to pedantic and
# experimental tags), gave no tag but the ALLOWED ones, and blhc finds no
# compile or link in it without Debian's build flags. One exception: a
# lintian older than the Debian policy the package follows cannot judge it,
# says so with newer-standards-version, and is then held to everything else.
set -euo pipefail
log=$1
shift
allowed=("$@")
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
  echo "$name: lintian gave:"
  echo "$tags"
  exit 1
fi
for tag in "${allowed[@]}"; do
  if grep -E -q "$(tagged "$tag")" <<<"$lintian"; then
    echo "$name: lintian gave $tag, which a person's step ends"
  fi
done
grep -qx 'I: Lintian run was successful.' <<<"$lintian" ||
  { echo "$name: lintian did not run, or did not run to its end"; exit 1; }
if grep -q ' newer-standards-version ' <<<"$lintian"; then
  echo "$name: this release's lintian predates the package's Standards-Version"
fi
# blhc expects the flags of its own release's dpkg. Debian 13's adds
# -fstack-clash-protection and -fcf-protection to hardening=+all, which a
# build on Debian 12 never had: the blhc of a newer release than the
# build's is not held to them there.
source "$(dirname "$0")/../../packaging/debian_releases.sh"
built_on=$(debian_release_number "$(sed -n 's/^Distribution: //p' "$log" | head -n 1)")
here=$(. /etc/os-release && echo "${VERSION_ID:-}")
ignore=()
if [ -n "$built_on" ] && [ -n "$here" ] && ((built_on < here)); then
  ignore=(--ignore-flag=-fstack-clash-protection --ignore-flag=-fcf-protection)
fi
blhc --all --debian "${ignore[@]}" "$log"
echo "$name: lintian gave no other tag at any level, and blhc found nothing"
