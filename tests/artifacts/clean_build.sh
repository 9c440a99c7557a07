#!/usr/bin/env bash
# Builds the release's source package DSC in a clean Debian RELEASE with
# sbuild, as a user without root, for this machine's architecture (its
# tests run in the build) or cross-built for ARCH, into OUT; then holds its
# log to lintian of that release and to blhc. Exits 77 (skipped) when there
# is no user to build as, saying why.
set -euo pipefail
release=$1 dsc=$2 out=$3 architecture=${4:-}
here=$(dirname "$0")
source "$here/../../packaging/debian_systems.sh"
problem=$(build_user_problem "$(build_user)")
[ -z "$problem" ] || { echo "skipped: $problem"; exit 77; }

host=()
[ -z "$architecture" ] || host=(--host="$architecture")
rm -rf "$out"
clean_build "$release" "$dsc" "$out" "${host[@]}" >/dev/null ||
  { cat "$out"/*.build 2>/dev/null | tail -n 80; echo "the package did not build on $release"; exit 1; }
log=$(find "$out" -maxdepth 1 -name '*.build' -type l)
"$here/check_build_log.sh" "$log"
echo "built on a clean Debian $release${architecture:+ for $architecture}: $(cd "$out" && ls ./*.deb)"
