#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Installs what the suites and packaging/release need: the packages of
# gate/packages.txt, for the targets of cmake/targets.txt, with
# apt-get (as root, or through sudo), after saying what it installs; and,
# as root, the user who builds the packages in clean systems. Without root
# or sudo it prints the commands to run as root and stops. It runs on
# Debian or a derivative; gate/run calls it first.
#   --missing-packages  only list the packages that are not installed
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v dpkg-query >/dev/null; then
  echo "set_up.sh: the suites run on Debian or a derivative, with apt-get and dpkg" >&2
  exit 1
fi

# The packages of the table, each placeholder expanded: the common ones
# into packages, and each foreign architecture's runtimes, which are
# installed apart, into runtimes[ARCH].
# shellcheck source=cmake/targets.sh
source cmake/targets.sh
source packaging/debian_systems.sh
machine=$(native_linux_cpu) native=$(dpkg --print-architecture)
oldest_build=$(debian_releases build | head -n 1)
triples=() architectures=()
while IFS=$'\t' read -r cpu triple package; do
  [ "$cpu" = "$machine" ] || triples+=("$triple")
  [ "$package" = - ] || [ "$package" = "$native" ] ||
    ! debian_package_builds | grep -qx "$package $oldest_build" || architectures+=("$package")
done < <(targets linux cpu triple package)
# The backports of this machine's release, where it is older than the
# newest release that builds packages, or none.
host_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
host_number=$(debian_release_number "$host_release")
backports=""
if [[ $host_number =~ ^[0-9]+$ ]] &&
   ((host_number < $(debian_release_number "$(debian_releases build | tail -n 1)"))); then
  backports=$host_release-backports
fi
packages=()
declare -A runtimes
while read -r _ package; do
  case $package in
    *:ARCH)
      for architecture in "${architectures[@]}"; do
        runtimes[$architecture]+="${runtimes[$architecture]:+ }${package/ARCH/$architecture}"
      done ;;
    *TRIPLE*)
      for triple in "${triples[@]}"; do packages+=("${package/TRIPLE/$triple}"); done ;;
    *ARCH*)
      for architecture in "${architectures[@]}"; do packages+=("${package/ARCH/$architecture}"); done ;;
    */BACKPORTS) packages+=("${package%/BACKPORTS}${backports:+/$backports}") ;;
    *) packages+=("$package") ;;
  esac
done < <(grep -v '^#' gate/packages.txt)
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')

# Whether PACKAGE is installed; as NAME/SUITE, at a version that SUITE
# gives (apt-cache madison names the suite of each version it knows).
installed() {  # PACKAGE
  local name=${1%/*} version
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null)" = installed ] || return 1
  [[ $1 == */* ]] || return 0
  version=$(dpkg-query -W -f='${Version}' "$name")
  apt-cache madison "$name" 2>/dev/null |
    awk -F' *[|] *' -v version="$version" -v suite="${1#*/}" \
      '$2 == version && index($3, " " suite "/") { found = 1 } END { exit !found }'
}

# Whether apt knows the suite SUITE of this machine's Debian archive.
suite_known() {  # SUITE
  apt-get indextargets --format '$(RELEASE)' 'Created-By: Packages' 2>/dev/null | grep -qx "$1"
}

# Whether dpkg already knows ARCH as a foreign architecture (root's set-up
# adds each one it needs).
architecture_known() {  # ARCH
  grep -qx "$1" < <(dpkg --print-foreign-architectures)
}

# A foreign architecture's runtimes install only at the version of this
# machine's own C library, whose build they share. Once apt knows the
# architecture, an archive (or a mirror of it) that has no such build of
# them cannot give them: that architecture's package is left out, with a
# word, and its runtimes are not asked for again.
obtainable() {  # ARCH
  architecture_known "$1" || return 0  # not known yet: try
  local version candidate
  version=$(dpkg-query -W -f='${Version}' "libc6:$native" 2>/dev/null)
  candidate=$(apt-cache policy "libc6:$1" 2>/dev/null | sed -n 's/^ *Candidate: //p')
  [ "$candidate" = "$version" ]
}

# Whether this run can install what is missing: as root, or through sudo.
can_install() {
  [ "$(id -u)" = 0 ] || command -v sudo >/dev/null
}

missing_packages() {
  local package architecture absent
  for package in "${packages[@]}"; do
    installed "$package" || echo "$package"
  done
  for architecture in "${!runtimes[@]}"; do
    absent=()
    for package in ${runtimes[$architecture]}; do
      installed "$package" || absent+=("$package")
    done
    ((${#absent[@]})) || continue
    if ! obtainable "$architecture"; then
      echo "set_up.sh: left out: the archive gives no libc6:$architecture at this machine's libc6 version; its package is not checked here" >&2
      continue
    fi
    # Once root's set-up has added the architecture, runtimes still absent
    # are ones it could not have (a mirror may list a build it does not
    # hold); a user who cannot install goes on without them.
    if architecture_known "$architecture" && ! can_install; then
      echo "set_up.sh: left out: ${absent[*]} not installed, and only root can install them; the $architecture package is not checked here" >&2
      continue
    fi
    printf '%s\n' "${absent[@]}"
  done
}

if [ "${1:-}" = --missing-packages ]; then
  missing_packages
  exit 0
fi

# Installs MISSING: the foreign architectures first, so that apt knows their
# packages, then one apt-get install, then each foreign architecture's
# runtimes apart, which may fail where the archive lacks them.
set_up() {  # MISSING...
  local as_root=() steps=() architecture install common=() package
  install="DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends"
  for architecture in $(printf '%s\n' "$@" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
    architecture_known "$architecture" || steps+=("dpkg --add-architecture $architecture")
  done
  for package in "$@"; do
    [[ " ${runtimes[*]} " == *" $package "* ]] || common+=("$package")
  done
  # A package from backports: apt is given the suite, from this machine's
  # archive, signed by Debian's archive key, where it has none.
  if [[ " $* " == *"/$backports "* ]] && [ -n "$backports" ] && ! suite_known "$backports"; then
    steps+=("printf '%s\\n' 'Types: deb' 'URIs: $(debian_archive)' 'Suites: $backports' 'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' >/etc/apt/sources.list.d/zelvor-1-backports.sources")
  fi
  steps+=("apt-get update")
  ((${#common[@]} == 0)) || steps+=("$install ${common[*]}")
  for architecture in "${!runtimes[@]}"; do
    [[ " $* " != *":$architecture "* ]] || steps+=("$install ${runtimes[$architecture]}")
  done
  if [ "$(id -u)" != 0 ]; then
    if ! can_install; then
      echo "set_up.sh: the suites need packages that are not installed; as root, run:" >&2
      printf '  %s\n' "${steps[@]}" >&2
      echo "then run this again (an architecture whose C library the archive" >&2
      echo "lacks is left out of the release; the rest runs)" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "set_up.sh: installing what the suites need: $*"
  local step
  for step in "${steps[@]}"; do
    echo "+ ${as_root[*]}${as_root:+ }$step"
    if ! "${as_root[@]}" sh -c "$step"; then
      [[ $step == *libc6:* ]] || exit 1
      echo "set_up.sh: left out: the archive cannot give the runtimes of ${step##*:}; its package is not built or checked here"
    fi
  done
}

# The clean package builds run as a user without root, whose subordinate
# IDs unshare maps onto the system it builds in. As root, they run as the
# user zelvor-1-build, made here once (userdel -r zelvor-1-build undoes it);
# another user needs subordinate IDs of their own.
build_user=zelvor-1-build
set_up_build_user() {
  [ "$(id -u)" = 0 ] || return 0
  id "$build_user" >/dev/null 2>&1 && grep -q "^$build_user:" /etc/subuid 2>/dev/null && return 0
  echo "set_up.sh: making the user $build_user, who builds the packages in clean systems"
  id "$build_user" >/dev/null 2>&1 ||
    useradd --system --create-home --home-dir "/var/lib/$build_user" --shell /usr/sbin/nologin \
      --comment "zelvor_1 clean package builds" "$build_user"
  # The next 65536 IDs above every range given out so far.
  local first
  first=$(cat /etc/subuid /etc/subgid 2>/dev/null |
    awk -F: 'BEGIN { end = 100000 } $2 + $3 > end { end = $2 + $3 } END { print end }')
  usermod --add-subuids "$first-$((first + 65535))" --add-subgids "$first-$((first + 65535))" "$build_user"
}

# The releases the suites are checked on are those of the table.
[ -n "$host_number" ] ||
  echo "set_up.sh: this machine runs ${host_release:-a release with no code name}, which packaging/debian-releases.txt does not list; the suites are checked on those it lists" >&2
mapfile -t missing < <(missing_packages)
if ((${#missing[@]})); then
  set_up "${missing[@]}"
fi
set_up_build_user

