#!/usr/bin/env bash
# Builds the release's source package DSC in a clean Debian RELEASE with
# sbuild, as a user without root, as the release builds its packages (see
# packaging/release), for this machine's architecture and with its tests.
# Then holds the build's log to lintian of that release and to blhc. Exits
# 77 (skipped) when there is no user to build as, saying why.
set -euo pipefail
release=$1 dsc=$2 out=$3
here=$(dirname "$0")
source "$here/../../packaging/debian_systems.sh"
skip_without_build_user

rm -rf "$out"
release_build "$release" "$dsc" "$out" >/dev/null ||
  { cat "$out"/*.build 2>/dev/null | tail -n 80; echo "the package did not build on $release"; exit 1; }
log=$(find "$out" -maxdepth 1 -name '*.build' -type l)
"$here/check_build_log.sh" "$log"
echo "built on a clean Debian $release: $(cd "$out" && ls ./*.deb)"
