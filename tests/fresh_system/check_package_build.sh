#!/usr/bin/env bash
# The Debian package as the archive's build daemons build it: on a clean
# Debian RELEASE holding build-essential and nothing more, its Build-Depends
# are installed, and a user that is not root builds the source and binary
# packages from SOURCE's commit. Then the package installs, its program runs
# right, and purging it leaves no file of it behind.
set -euo pipefail
release=$1 source=$2
source "$(dirname "$0")/debian_system.sh"
version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$source/debian/changelog")

make_system "$release" buildd
tree=/build/zelvor-1-$version
mkdir -p "$SYSTEM$tree"
git -C "$source" archive HEAD | tar -x -C "$SYSTEM$tree"
chown -R 1000:1000 "$SYSTEM/build"
in_system "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends $tree >/dev/null"

echo "building as uid 1000"
chroot --userspec=1000:1000 "$SYSTEM" env -i HOME=/build LANG=C.UTF-8 \
  PATH=/usr/local/bin:/usr/bin:/bin sh -c "cd $tree && dpkg-buildpackage -us -uc" >"$SYSTEM.build" 2>&1 ||
  { cat "$SYSTEM.build"; echo "the package did not build"; exit 1; }
ls "$SYSTEM/build"

# Every path of the system but the build's own folder and the mounts.
paths() {
  (cd "$SYSTEM" && find . -xdev -path ./build -prune -o -print | sort)
}
paths >"$SYSTEM.before"
architecture=$(in_system 'dpkg --print-architecture')
in_system "dpkg -i /build/zelvor-1_${version}_$architecture.deb"
line=$(in_system 'zelvor_1 && printf x')
[ "$line" = $'Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: \nx' ] || { echo "zelvor_1 wrote [$line]"; exit 1; }
status=0
error=$(in_system 'zelvor_1 2>&1 >/dev/full') || status=$?
[ "$status" = 1 ] &&
  [[ $error == $'\nraised TEXT_CHANNELS.DEVICE_ERROR : src/text_channels.cpp:'*': standard output: No space left on device' ]] ||
  { echo "onto a full device: status $status, [$error]"; exit 1; }
in_system 'dpkg --purge zelvor-1'
paths >"$SYSTEM.after"
# dpkg keeps a copy of its old status and a log, and man-db's trigger makes
# its index cache: those are theirs, not the package's.
left=$(comm -13 "$SYSTEM.before" "$SYSTEM.after" |
  grep -vE '^\./var/(lib/dpkg/[a-z-]+-old|log/dpkg\.log|cache/man/.*)$' || true)
gone=$(comm -23 "$SYSTEM.before" "$SYSTEM.after" || true)
if [ -n "$left" ] || [ -n "$gone" ]; then
  echo "after purge, new: [$left], missing: [$gone]"
  exit 1
fi
echo "built from its Build-Depends as a user on Debian $release, installed, ran, purged: nothing left"
