#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# reprotest on the source package DSC, in a fresh Debian RELEASE that
# mmdebstrap makes as a user without root and throws away: the package is
# built twice, the second time under every variation reprotest makes by
# default but those that a system made this way cannot give, and the
# .debs must be the same. Exits 77 (skipped) when there is no user to make
# the system as, saying why.
set -euo pipefail
release=$1 dsc=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../packaging/debian_systems.sh"
skip_without_build_user
work=$(build_user_scratch)
trap 'rm -rf "$work"' EXIT

copy_source_package "$dsc" "$work/srv"
cp "$here/reprotest_in_system.sh" "$work/srv/"
[ "$(id -u)" != 0 ] || chown -R "$(build_user)" "$work"

# reprotest unmounts the namespace it made for domain_host, and Debian 13's
# mmdebstrap no longer brings mount into a buildd system.
clean_system "$release" buildd /dev/null "$work/log" --quiet \
  --include=reprotest,faketime,locales-all,sudo,mount,diffoscope-minimal \
  --customize-hook="sync-in $work/srv /srv" \
  --customize-hook='chroot "$1" sh /srv/reprotest_in_system.sh' ||
  { echo "reprotest did not reproduce the package on $release"; exit 1; }
if ! grep -q "^Reproduction successful" "$work/log"; then
  grep -v '^check: ' "$work/log" | tail -n 80
  echo "reprotest did not reproduce the package on $release"
  exit 1
fi
grep "^Reproduction successful" "$work/log"
