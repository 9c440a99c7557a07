#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Makes, once, the tarballs of clean Debian systems that the release and the
# checks build and test in (packaging/debian_systems.sh), so that the checks
# that run side by side find them made. Exits 77 (skipped) when there is no
# user to make them as, saying why.
set -euo pipefail
source "$(dirname "$0")/../../packaging/debian_systems.sh"
source "$(dirname "$0")/../../packaging/debian_releases.sh"
skip_without_build_user
# Each release a package is built or checked in (packaging/debian-releases.txt),
# and the one an upload goes to, where it is only built.
for release in $(cat <(debian_releases build) <(debian_releases check) <(debian_releases newest) | sort -u); do
  for variant in buildd minbase; do
    tarball=$(release_tarball "$release" "$variant")
    echo "made: $tarball"
  done
done
for release in $(debian_releases upload); do
  echo "made: $(release_tarball "$release" buildd)"
done
