#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Builds the source package DSC as a sponsor builds it before an upload: in
# a clean Debian RELEASE with sbuild, as a user without root, source and
# binaries together, with the upstream tests and none of the release's own
# version suffix. Then holds the build's log to lintian of that release at
# every level, overrides shown, and to blhc. The only tags allowed are
# those that packaging/README.md (README) lets through, each with its
# reason. Exits 77 (skipped) when there is no user to build as, saying why.
set -euo pipefail
release=$1 dsc=$2 out=$3 readme=$4
here=$(dirname "$0")
source "$here/../../packaging/debian_systems.sh"
skip_without_build_user

rm -rf "$out"
# The upload goes to unstable, as its changelog says, built in RELEASE.
clean_build "$release" "$dsc" "$out" --source --dist=unstable --lintian-opt=--show-overrides >/dev/null ||
  { echo "the source package did not build on $release"; exit 1; }
log=$(find "$out" -maxdepth 1 -name '*.build' -type l)
"$here/check_build_log.sh" "$release" "$log" "$readme"
echo "built as a sponsor builds it, on a clean Debian $release:" "$(cd "$out" && echo ./*.dsc ./*.deb)"
