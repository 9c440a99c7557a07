# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Run in the fresh system by check_apt_repository.sh, as its root: the
# repository in /srv/apt, the key and the .sources file beside it. Each
# finding is a line that starts with "check: ".
# shellcheck shell=sh
set -eu
export DEBIAN_FRONTEND=noninteractive
# shellcheck source=tests/expected_output.sh
. /srv/expected_output.sh
line=$expected_line
say() { echo "check: $*"; }

mkdir -p /etc/apt/keyrings
install -m 644 /srv/zelvor-1-archive-keyring.asc /etc/apt/keyrings/zelvor-1.asc
cp /srv/zelvor-1.sources /etc/apt/sources.list.d/zelvor-1.sources
apt-get update -q
for package in zelvor-1 zelvor-1:i386; do
  apt-get install -y -q --no-install-recommends "$package"
  [ "$(zelvor_1)" = "$line" ] || { say "$package: zelvor_1 wrote [$(zelvor_1)]"; exit 1; }
  say "$package $(dpkg-query -W -f '${Version}' "$package") installed from the repository and ran"
  apt-get purge -y -q "$package"
  ! command -v zelvor_1 >/dev/null || { say "$package: zelvor_1 is left after purge"; exit 1; }
done

# Points the .sources file at a copy of the repository, with fresh lists.
use_copy() {  # NAME
  rm -rf "/srv/$1"
  cp -a /srv/apt "/srv/$1"
  sed "s|^URIs: .*|URIs: file:/srv/$1|" /srv/zelvor-1.sources >/etc/apt/sources.list.d/zelvor-1.sources
  rm -rf /var/lib/apt/lists/*
}

# A client or mirror that reads only Release and its detached signature:
# with InRelease gone, apt must take Release.gpg and install from it.
use_copy detached-signature
rm /srv/detached-signature/dists/*/InRelease
if ! apt-get update -q >/srv/update.log 2>&1 || grep -E "^(W|E): " /srv/update.log; then
  cat /srv/update.log
  say "apt did not take Release with its detached signature alone"
  exit 1
fi
apt-get install -y -q --no-install-recommends zelvor-1
[ "$(zelvor_1)" = "$line" ] || { say "zelvor-1 from Release.gpg: zelvor_1 wrote [$(zelvor_1)]"; exit 1; }
apt-get purge -y -q zelvor-1
say "zelvor-1 installed from the repository with InRelease removed, by Release and Release.gpg"

# A Release altered after signing: apt keeps none of the suite's lists.
use_copy altered-release
for index in /srv/altered-release/dists/*/InRelease /srv/altered-release/dists/*/Release; do
  sed -i 's/^Label: zelvor_1$/Label: zelvor_one/' "$index"
done
if apt-get update -q >/srv/update.log 2>&1; then
  cat /srv/update.log
  say "apt took a Release altered after signing"
  exit 1
fi
grep -E "^(W|E): .*(not signed|BADSIG|NOSPLIT|invalid signature)" /srv/update.log | head -n 2 |
  sed 's/^/check: refused: /'
if apt-cache policy zelvor-1 2>/dev/null | grep -q 'Candidate: [^(]'; then
  apt-cache policy zelvor-1
  say "apt offers a package from the altered suite"
  exit 1
fi

# A package whose bytes were changed after the index was signed.
use_copy altered-package
for package in /srv/altered-package/pool/main/z/zelvor-1/*_amd64.deb; do
  printf 'changed' | dd of="$package" bs=1 seek=200 conv=notrunc status=none
done
apt-get update -q
if apt-get install -y -q --no-install-recommends zelvor-1 >/srv/install.log 2>&1; then
  say "apt installed a package whose bytes were changed"
  exit 1
fi
grep -E -i "hash sum mismatch|size mismatch|Hashes of expected file" /srv/install.log | head -n 1 |
  sed 's/^/check: refused: /'
! command -v zelvor_1 >/dev/null || { say "the changed package was installed"; exit 1; }
say "apt refused an altered Release and a changed package"
