#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The architectures of each numbered release in packaging/debian-releases.txt
# are those that the Release file of its security suite lists (but "all"),
# as the archive serves it now: its InRelease, checked with Debian's archive
# keyring. The security archive is the one this machine's apt has; without
# one, it is the Debian archive's sibling named debian-security, as Debian's
# own mirrors lay them out.
set -euo pipefail
source "$(dirname "$0")/../../packaging/debian_systems.sh"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

security=$(apt-get indextargets --format '$(REPO_URI)' "Label: Debian-Security" "Created-By: Packages" |
  sort -u | head -n 1)
if [ -z "$security" ]; then
  archive=$(debian_archive)
  security=${archive%/}-security/
fi
status=0
for name in $(debian_releases); do
  number=$(debian_release_number "$name")
  [ "$number" != - ] || continue
  listed=$(debian_release_architectures "$name" | sort | paste -sd ,)
  suite=$name-security
  /usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file \
    "${security%/}/dists/$suite/InRelease" "$work/$suite" >"$work/log" 2>&1 ||
    { cat "$work/log"; echo "no InRelease of $suite at $security"; exit 1; }
  gpgv --keyring "$keyring" "$work/$suite" 2>"$work/gpgv" ||
    { cat "$work/gpgv"; echo "the InRelease of $suite is not signed by Debian's archive key"; exit 1; }
  released=$(sed -n 's/^Architectures: //p' "$work/$suite" | tr ' ' '\n' | grep -vx all | sort | paste -sd ,)
  if [ "$released" = "$listed" ]; then
    echo "Debian $number: $listed, as $suite's Release lists them"
  else
    echo "Debian $number: packaging/debian-releases.txt lists $listed; $suite's Release lists $released"
    status=1
  fi
done
exit "$status"
