#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# piuparts on a clean Debian RELEASE, as the archive runs it: PACKAGE
# installs with its dependencies, and purging it leaves nothing behind.
# piuparts works in a chroot, which needs root; exits 77 (skipped) without.
set -euo pipefail
release=$1 package=$2
source "$(dirname "$0")/../../packaging/debian_systems.sh"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: piuparts enters its system with chroot, which needs root"
  exit 77
fi
# Debian 13's debconf leaves its own scratch folder behind on every purge;
# an earlier one makes none, so that ignoring it there changes nothing.
ignore=(--ignore=/var/cache/debconf/tmp.ci/)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! piuparts --distribution="$release" --mirror="$(debian_archive) main" \
     --basetgz="$(release_tarball "$release" minbase)" --no-eatmydata "${ignore[@]}" \
     "$package" >"$log" 2>&1; then
  grep -E 'ERROR|FAIL' -A5 "$log" | head -n 60
  exit 1
fi
grep -E 'INFO: PASS' "$log" | sed 's/^[0-9.ms]* INFO: //'
