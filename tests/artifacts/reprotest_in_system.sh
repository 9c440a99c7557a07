# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Run in the fresh system by run_reprotest.sh, as its root, with the source
# package in /srv. Each finding is a line that starts with "check: ".
# shellcheck shell=sh
set -eu
export DEBIAN_FRONTEND=noninteractive
say() { echo "check: $*"; }

apt-get build-dep -y -q /srv/*.dsc
cd /srv
dpkg-source -x ./*.dsc source >/dev/null

# reprotest's default variations but those this system cannot give:
# - fileordering: disorderfs is a FUSE file system, and a system made
#   without root has no /dev/fuse;
# - user_group: it builds as other users through sudo, and would need
#   them made and given to it; the build runs as root here.
# domain_host runs the build in a namespace of its own, made here through
# sudo, as a process in a chroot may make no user namespace.
for variation in fileordering user_group; do
  say "left out: $variation"
done
cd source
# The system's root runs it, whoever made the system: reprotest builds as
# the user that USER or LOGNAME names, and a caller without root hands in
# a user this system does not have.
export USER=root LOGNAME=root
reprotest --vary=-fileordering,-user_group,domain_host.use_sudo=1 . '../*.deb' -- null
