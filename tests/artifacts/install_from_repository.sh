#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# A package of the release as a user of its architecture gets it: in a
# fresh Debian RELEASE that mmdebstrap makes as a user without root, with
# the package's architecture added, the signed repository of DIST added and
# the package installed with apt, which takes its dependencies from the
# archive. What its program needs is copied into ROOT: the program, its
# manual page, and that architecture's libraries and dynamic loader, for
# qemu-user to run it with (-L ROOT). Exits 77 (skipped) when there is no
# user to make the system as, saying why.
set -euo pipefail
release=$1 dist=$2 package=$3 root=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../packaging/debian_systems.sh"
skip_without_build_user
# zelvor-1_VERSION_ARCH.deb
architecture=${package%.deb}
architecture=${architecture##*_}
version=${package#zelvor-1_}
version=${version%_*}
multiarch=$(dpkg-architecture -a "$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
work=$(build_user_scratch)
trap 'rm -rf "$work"' EXIT

mkdir "$work/srv"
cp -r "$dist/apt" "$work/srv/apt"
cp "$dist/zelvor-1-archive-keyring.asc" "$work/srv/"
printf '%s\n' 'Types: deb' 'URIs: file:/srv/apt' "Suites: $release" 'Components: main' \
  'Signed-By: /etc/apt/keyrings/zelvor-1.asc' >"$work/srv/zelvor-1.sources"
cat >"$work/srv/install.sh" <<SCRIPT
set -eu
install -D -m 644 /srv/zelvor-1-archive-keyring.asc /etc/apt/keyrings/zelvor-1.asc
cp /srv/zelvor-1.sources /etc/apt/sources.list.d/
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends zelvor-1:$architecture
installed=\$(dpkg-query -W -f '\${Version}' zelvor-1:$architecture)
[ "\$installed" = "$version" ] || { echo "check: apt installed zelvor-1:$architecture \$installed, not $version"; exit 1; }
echo "check: zelvor-1:$architecture \$installed installed from the repository, with \$(dpkg-query -W -f '\${Depends}' zelvor-1:$architecture)"
SCRIPT
# The program, its page, and its architecture's libraries and loader (the
# loader's path in the program is under /lib, a link into /usr/lib),
# gathered in the system, where its root may write, for mmdebstrap to
# bring out.
cat >"$work/srv/gather.sh" <<SCRIPT
set -eu
mkdir /gathered
cd /
tar -cf - usr/bin/zelvor_1 usr/share/man/man1/zelvor_1.1.gz "usr/lib/$multiarch" \
  \$(ls -d usr/lib/ld-* usr/lib64 lib lib64 2>/dev/null) | tar -xf - -C /gathered
SCRIPT
[ "$(id -u)" != 0 ] || chown -R "$(build_user)" "$work"

status=0
clean_system "$release" apt /dev/null "$work/log" --quiet \
  --architectures="$(dpkg --print-architecture),$architecture" \
  --customize-hook="sync-in $work/srv /srv" \
  --customize-hook='chroot "$1" sh /srv/install.sh' \
  --customize-hook='chroot "$1" sh /srv/gather.sh' \
  --customize-hook="tar-out /gathered $work/root.tar" || status=$?
[ "$status" = 0 ] || { echo "$package did not install from the repository on Debian $release"; exit 1; }
rm -rf "$root"
mkdir -p "$root"
tar -xf "$work/root.tar" -C "$root" --strip-components=1  # gathered/...
echo "$package: installed in a fresh Debian $release with $architecture added; its program and libraries are in $root"
