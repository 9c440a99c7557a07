#!/usr/bin/env bash
# Builds the source package DSC as a sponsor builds it before an upload: in
# a clean Debian RELEASE with sbuild, as a user without root, source and
# binaries together, with the upstream tests and none of the release's own
# version suffix. Then holds the build's log to lintian of that release at
# every level, overrides shown, and to blhc. The only tags allowed are
# those that a person's step ends, which packaging/README.md lists (README).
# Exits 77 (skipped) when there is no user to build as, saying why.
set -euo pipefail
release=$1 dsc=$2 out=$3 readme=$4
here=$(dirname "$0")
source "$here/../../packaging/debian_systems.sh"
skip_without_build_user

mapfile -t allowed < <(sed -n '/^### What lintian still says/,/^##/p' "$readme" |
  sed -n 's/^| `\([a-z0-9-]*\)`.*/\1/p')
((${#allowed[@]})) || { echo "$readme lists no tag that a person ends"; exit 1; }

rm -rf "$out"
# The upload goes to unstable, as its changelog says, built in RELEASE.
clean_build "$release" "$dsc" "$out" --source --dist=unstable --lintian-opt=--show-overrides >/dev/null ||
  { cat "$out"/*.build 2>/dev/null | tail -n 80; echo "the source package did not build on $release"; exit 1; }
log=$(find "$out" -maxdepth 1 -name '*.build' -type l)
"$here/check_build_log.sh" "$log" "${allowed[@]}"
echo "built as a sponsor builds it, on a clean Debian $release:" "$(cd "$out" && echo ./*.dsc ./*.deb)"
