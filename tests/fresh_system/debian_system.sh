# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by the fresh-system checks: makes a fresh Debian system in a
# folder as a new installation is made (packaging/debian_systems.sh), from
# the archive this machine's apt already uses, and runs commands in it.
# Needs root; without, the check exits 77 (skipped). The folder and
# everything mounted in it go when the calling script exits.
# shellcheck shell=bash

if [ "$(id -u)" != 0 ]; then
  echo "skipped: making a system with debootstrap and entering it with chroot needs root"
  exit 77
fi

# shellcheck source=packaging/debian_systems.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../packaging/debian_systems.sh"

# Makes RELEASE (a Debian code name) in a new folder, sets SYSTEM to it and
# mounts what programs in it expect: /proc, /sys and /dev. Files beside it
# named after it (SYSTEM.log and the like) go with it. VARIANT is
# debootstrap's (minbase, or buildd for build-essential too).
make_system() {  # RELEASE VARIANT
  local release=$1 variant=$2
  SYSTEM=$(mktemp -d "${TMPDIR:-/tmp}/zelvor_1-$release-XXXXXX")
  trap remove_system EXIT
  # mktemp's folder is private; a user other than root could run nothing in it.
  chmod 0755 "$SYSTEM"
  echo "making a fresh Debian $release ($variant) from $(debian_archive)"
  installed_system "$release" "$variant" "$SYSTEM" "$SYSTEM.log"
  # Its root a mount point of its own, so that unshare --mount works inside.
  mount --bind "$SYSTEM" "$SYSTEM"
  mount --make-private "$SYSTEM"
  mount -t proc proc "$SYSTEM/proc"
  mount --rbind /sys "$SYSTEM/sys"
  mount --make-rslave "$SYSTEM/sys"
  mount --rbind /dev "$SYSTEM/dev"
  mount --make-rslave "$SYSTEM/dev"
}

# Runs a shell COMMAND in the system as root, with a plain environment, and
# any further NAME=VALUE settings; once the caller's DEADLINE (a value of
# SECONDS) has passed, what still runs is killed and the status is 124. The
# system is made the root of a mount namespace of its own (pivot_root), not
# merely entered with chroot, so that the tools in it that build in user
# namespaces (sbuild, mmdebstrap, autopkgtest), which the kernel refuses to
# a chrooted process, work there as on a machine of its own.
in_system() {  # COMMAND [NAME=VALUE...]
  local command=$1 limit=()
  shift
  [ -z "${DEADLINE:-}" ] || limit=(timeout --kill-after=30 "$((DEADLINE > SECONDS ? DEADLINE - SECONDS : 1))")
  "${limit[@]}" unshare --mount --propagation private -- sh -c '
    cd "$1" && mkdir -p .host && pivot_root . .host && shift &&
    exec chroot . sh -c "umount -l /.host && rmdir /.host && exec \"\$@\"" sh "$@"' \
    sh "$SYSTEM" env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" bash -c "$command"
}

# Ends what still runs in the system (Wine leaves its server behind), then
# unmounts it and removes it; with a mount left it removes nothing.
remove_system() {
  [ -n "${SYSTEM:-}" ] && [ -d "$SYSTEM" ] || return 0
  local process
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" != "$SYSTEM" ] || kill -KILL "${process#/proc/}" 2>/dev/null || true
  done
  sleep 1
  umount -R "$SYSTEM" 2>/dev/null || umount -R -l "$SYSTEM" || true
  if findmnt -rn -o TARGET | grep -q "^$SYSTEM"; then
    echo "left in place, still mounted: $SYSTEM" >&2
    return 1
  fi
  rm -rf "$SYSTEM" "$SYSTEM".*
}
