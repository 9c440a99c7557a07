#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The release's signed apt repository, in a fresh Debian RELEASE that
# mmdebstrap makes as a user without root and throws away: added as the
# README shows (the key in /etc/apt/keyrings, a deb822 .sources file with
# Signed-By), zelvor-1 installs with apt for amd64 and, through multiarch,
# for i386, runs and purges; with InRelease removed, it installs from
# Release and its detached signature alone. With fresh lists, apt then
# refuses the suite once a Release has been altered after signing, and
# refuses a package whose bytes were changed. Exits 77 (skipped) when there is no user to
# make the system as, saying why.
set -euo pipefail
release=$1 dist=$2 readme=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../packaging/debian_systems.sh"
skip_without_build_user
work=$(build_user_scratch)
trap 'rm -rf "$work"' EXIT

# The README's .sources file, for this release and the repository as it
# lies in the system.
sed -n '/^ *cat >\/etc\/apt\/sources.list.d\/zelvor-1.sources <<EOF$/,/^ *EOF$/p' "$readme" |
  sed '1d;$d; s/^ *//' | sed "s|^URIs: .*|URIs: file:/srv/apt|; s|^Suites: .*|Suites: $release|" \
  >"$work/zelvor-1.sources"
grep -q '^Signed-By: /etc/apt/keyrings/zelvor-1.asc$' "$work/zelvor-1.sources" ||
  { echo "the README shows no .sources file with Signed-By"; cat "$work/zelvor-1.sources"; exit 1; }
mkdir "$work/srv"
cp -r "$dist/apt" "$work/srv/apt"
cp "$dist/zelvor-1-archive-keyring.asc" "$work/zelvor-1.sources" "$here/apt_repository_in_system.sh" \
  "$here/../expected_output.sh" "$work/srv/"
[ "$(id -u)" != 0 ] || chown -R "$(build_user)" "$work"

status=0
clean_system "$release" apt /dev/null "$work/log" --quiet \
  --architectures="$(dpkg --print-architecture),i386" \
  --customize-hook="sync-in $work/srv /srv" \
  --customize-hook='chroot "$1" sh /srv/apt_repository_in_system.sh' || status=$?
[ -z "${ZELVOR_1_KEEP_LOG:-}" ] || cp "$work/log" "$ZELVOR_1_KEEP_LOG"
[ "$status" = 0 ] || { echo "the repository check failed on $release"; exit 1; }
