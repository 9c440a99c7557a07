# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by every script that makes a clean Debian system: the package
# builds and checks, the apt checks and the fresh system. Where the Debian
# archive is, who builds, and the systems themselves.
#   debian_archive            the archive's address, as this machine's apt has it
#   debian_sources RELEASE    the lines of apt's sources.list for RELEASE
#   as_build_user COMMAND...  runs COMMAND as a user without root
#   clean_system RELEASE VARIANT TARGET LOG [OPTION...]  mmdebstrap, as the
#                             build user
#   release_tarball RELEASE VARIANT [ARCH,...]  prints the path of a tarball
#                             of RELEASE, made with mmdebstrap if need be
#   installed_system RELEASE VARIANT FOLDER LOG  a system made as a new
#                             installation is, with debootstrap, as root
#   copy_source_package DSC FOLDER
#   clean_build RELEASE DSC OUT [SBUILD OPTION...]  sbuild in unshare mode
#   release_build RELEASE DSC OUT [ARCH]  the release's package
#   c_library_obtainable RELEASE ARCH STATE  whether the archive gives
#                             RELEASE's C library for ARCH
#   debian_source_package NAME VERSION OUT STATE  a source package of this
#                             machine's archive, as apt fetches it
# shellcheck shell=bash

# The address of the Debian archive, as this machine's apt has it configured.
debian_archive() {
  apt-get indextargets --format '$(REPO_URI)' "Label: Debian" "Created-By: Packages" |
    sort -u | head -n 1
}

source "$(dirname "${BASH_SOURCE[0]}")/debian_releases.sh"

# Whether RELEASE is a release in the making (unstable), which has no
# number in the table of releases.
in_the_making() {  # RELEASE
  [ "$(debian_release_number "$1")" = - ]
}

# Every clean system gets the release and its updates (a release in the
# making has none). Not the security archive: a mirror of it may lack a
# foreign architecture's build of an update, and a package that is the same
# on every architecture, as the C library is, must then be had at one
# version for all.
debian_sources() {  # RELEASE
  local archive
  archive=$(debian_archive)
  [ -n "$archive" ] || { echo "apt has no Debian archive configured here" >&2; return 1; }
  echo "deb $archive $1 main"
  in_the_making "$1" || echo "deb $archive $1-updates main"
}

# Clean builds run as a user without root, as the archive's build daemons
# run them: sbuild and mmdebstrap in unshare mode map that user's
# subordinate IDs onto the system they build in. Root hands them to the
# user ZELVOR_1_BUILD_USER (zelvor-1-build unless set; gate/set_up.sh
# creates it when run as root).
build_user() {
  if [ "$(id -u)" != 0 ]; then
    id -un
  else
    echo "${ZELVOR_1_BUILD_USER:-zelvor-1-build}"
  fi
}

# Says why USER cannot build in unshare mode, if it cannot.
build_user_problem() {  # USER
  if ! id "$1" >/dev/null 2>&1; then
    echo "there is no user $1 to build as: as root, gate/set_up.sh creates it, or set ZELVOR_1_BUILD_USER to a user with subordinate IDs"
  elif ! grep -qE "^($1|$(id -u "$1")):" /etc/subuid 2>/dev/null ||
       ! grep -qE "^($1|$(id -u "$1")):" /etc/subgid 2>/dev/null; then
    echo "the user $1 has no subordinate IDs for unshare mode: as root, usermod --add-subuids 1000000-1065535 --add-subgids 1000000-1065535 $1"
  fi
}

# For a check that needs the build user: exits 77 (skipped), saying why,
# when there is none to be had.
skip_without_build_user() {
  local problem
  problem=$(build_user_problem "$(build_user)")
  [ -z "$problem" ] || { echo "skipped: $problem"; exit 77; }
}

# The command gets only the standard streams: mmdebstrap hands apt a
# descriptor of its own by number, in a shell redirection that dash reads
# only for the numbers 0 to 9, and descriptors that a caller (a test runner,
# say) left open push that number past 9. Its temporary files go in a
# folder of its own, removed after it: Debian 13's mmdebstrap leaves its
# keyring folders behind in /tmp.
as_build_user() {  # COMMAND...
  local user problem temporary status=0
  user=$(build_user)
  problem=$(build_user_problem "$user")
  [ -z "$problem" ] || { echo "$problem" >&2; return 1; }
  temporary=$(build_user_scratch)
  (
    # No redirection on the loop: bash would keep the standard error it
    # restores afterwards in a descriptor above 9, which the loop closes,
    # and every word of the command would be lost. The descriptor that
    # read the folder is closed by the time the loop runs, so the test
    # skips it.
    pid=$BASHPID
    for fd in /proc/"$pid"/fd/*; do
      fd=${fd##*/}
      ((fd <= 2)) || [ ! -L "/proc/$pid/fd/$fd" ] || eval "exec $fd>&-"
    done
    if [ "$(id -u)" = 0 ]; then
      exec runuser -u "$user" -- env -i HOME="$(getent passwd "$user" | cut -d: -f6)" LANG=C.UTF-8 \
        PATH=/usr/local/bin:/usr/bin:/bin TMPDIR="$temporary" "$@"
    fi
    TMPDIR=$temporary exec "$@"
  ) || status=$?
  rm -rf "$temporary"
  return "$status"
}

# Makes a clean Debian RELEASE of VARIANT (mmdebstrap's: buildd for
# building, minbase or apt for installing) into TARGET (a tarball, or
# /dev/null for a system that lives only as long as its hooks) with
# mmdebstrap in unshare mode, as the build user, with any further mmdebstrap
# OPTIONs. A clean system is thrown away after its one build or check, so
# its dpkg does without fsync (force-unsafe-io, kept in the system for the
# builds' own installs), which no package's bytes or check depends on.
# Its whole output goes to LOG; the lines there that a hook gave
# as "check: ..." are shown, and on a failure, the last lines of the rest,
# which say why.
clean_system() {  # RELEASE VARIANT TARGET LOG [OPTION...]
  local release=$1 variant=$2 target=$3 log=$4 sources status=0 options=()
  shift 4
  sources=$(debian_sources "$release") || return 1
  mapfile -t sources <<<"$sources"
  # A release in the making signs a Release that is valid for a week, and a
  # mirror or cache that lags behind the archive serves it expired. A
  # system that checks a package, and is then thrown away, takes it all
  # the same (its apt keeps the setting, for the builds' own updates); the
  # signature is still checked.
  if in_the_making "$release"; then options+=(--aptopt='Acquire::Check-Valid-Until "false"'); fi
  as_build_user mmdebstrap --mode=unshare --variant="$variant" --dpkgopt=force-unsafe-io \
    "${options[@]}" "$@" "$release" "$target" \
    "${sources[@]}" >"$log" 2>&1 || status=$?
  grep "^check: " "$log" || true
  if [ "$status" != 0 ]; then
    echo "mmdebstrap could not make a clean Debian $release ($variant); the end of what it said:"
    grep -v "^check: " "$log" | tail -n 40 | sed 's/^/  /'
  fi
  return "$status"
}

# A gzipped tarball (which every tool that builds or tests in one reads) of
# a clean Debian RELEASE of VARIANT with the foreign ARCHITECTURES (a
# comma-separated list) added. Made in ZELVOR_1_TARBALLS (or a folder of
# the caller's, TARBALLS) and kept there for the next build.
release_tarball() {  # RELEASE VARIANT [ARCHITECTURES]
  local release=$1 variant=$2 architectures=${3:-} folder=${ZELVOR_1_TARBALLS:-$TARBALLS}
  local name=$release-$variant${architectures:+-${architectures//,/-}}.tar.gz scratch try
  local tarball=$folder/$name
  if [ ! -s "$tarball" ]; then
    mkdir -p "$folder"
    scratch=$(build_user_scratch)
    # A download that fails is tried once more: an archive's mirror may drop
    # a connection now and then.
    for try in first second; do
      ! (cd "$scratch" && clean_system "$release" "$variant" "$scratch/$name" "$scratch/log" \
        ${architectures:+--architectures="$(dpkg --print-architecture),$architectures"}) >&2 ||
        break
      [ "$try" = first ] || { rm -rf "$scratch"; return 1; }
      echo "making $name failed; once more" >&2
    done
    mv "$scratch/$name" "$folder/new-$name"
    mv "$folder/new-$name" "$tarball"  # whole, or not there at all
    rm -rf "$scratch"
  fi
  echo "$tarball"
}

# Makes a Debian RELEASE of VARIANT (debootstrap's: minbase, or buildd for
# build-essential too) in FOLDER as a new installation is made: with
# debootstrap, which the Debian installer runs, as root. Its apt has the
# same sources as every clean system, and its dpkg does without fsync as
# theirs does. Its whole output goes to LOG; on a failure, its last lines
# are shown.
installed_system() {  # RELEASE VARIANT FOLDER LOG
  local release=$1 variant=$2 folder=$3 log=$4 sources
  sources=$(debian_sources "$release") || return 1
  if ! debootstrap --variant="$variant" "$release" "$folder" "$(debian_archive)" >"$log" 2>&1; then
    echo "debootstrap could not make a Debian $release ($variant); the end of what it said:"
    tail -n 40 "$log" | sed 's/^/  /'
    return 1
  fi
  echo "$sources" >"$folder/etc/apt/sources.list"
  echo force-unsafe-io >"$folder/etc/dpkg/dpkg.cfg.d/zelvor-1-unsafe-io"
}

# A new folder that the build user owns, in which it works: the caller's
# folders (a root's home, say) may be closed to it. The caller removes it.
build_user_scratch() {
  local scratch
  scratch=$(mktemp -d)
  chmod 755 "$scratch"
  [ "$(id -u)" != 0 ] || chown "$(build_user)" "$scratch"
  echo "$scratch"
}

# TARBALL, where the build user can read it (in its scratch folder SCRATCH):
# a second name of the same file where it can be had, else a copy.
tarball_for_build_user() {  # TARBALL SCRATCH
  ln "$1" "$2/${1##*/}" 2>/dev/null || cp "$1" "$2/${1##*/}"
  echo "$2/${1##*/}"
}

# Copies the source package DSC and the files it names into FOLDER, made
# for the build user, who reads and writes there.
copy_source_package() {  # DSC FOLDER
  local file
  mkdir -p "$2"
  cp "$1" "$2/"
  for file in $(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$1"); do
    cp "$(dirname "$1")/$file" "$2/"
  done
  [ "$(id -u)" != 0 ] || chown -R "$(build_user)" "$2"
}

# Builds the Debian source package DSC in a clean Debian RELEASE with
# sbuild, as the build user, into the folder OUT: the packages, the
# .changes, the .buildinfo and the log, in which lintian of that release
# has judged the .changes at every level. Further arguments are sbuild's:
# --host=ARCH cross-builds, with the profiles sbuild gives it (cross and
# nocheck) unless --profiles says otherwise. No configuration of the
# caller's is read.
clean_build() {  # RELEASE DSC OUT [SBUILD OPTION...]
  local release=$1 dsc=$2 out=$3 tarball scratch status=0
  shift 3
  tarball=$(release_tarball "$release" buildd) || return 1
  scratch=$(build_user_scratch)
  tarball=$(tarball_for_build_user "$tarball" "$scratch")
  copy_source_package "$dsc" "$scratch/build"
  cp "$(dirname "${BASH_SOURCE[0]}")/sbuild.conf" "$scratch/"
  (cd "$scratch/build" && as_build_user env SBUILD_CONFIG="$scratch/sbuild.conf" \
    sbuild --chroot-mode=unshare --chroot="$tarball" --dist="$release" \
    --no-run-piuparts --no-run-autopkgtest \
    --run-lintian --lintian-opts="--display-info --pedantic --display-experimental" \
    "$@" "${dsc##*/}") || status=$?
  mkdir -p "$out"
  cp -P "$scratch/build"/* "$out/"
  rm -rf "$scratch"
  # sbuild says only that the build failed; its log says why, on standard
  # error, where a caller that hides sbuild's chatter still shows it.
  if [ "$status" != 0 ]; then
    find "$out" -maxdepth 1 -name '*.build' -type f -exec tail -n 80 {} + >&2
  fi
  return "$status"
}

# The release's package for ARCH (this machine's unless given) from the
# source package DSC, built in a clean Debian RELEASE into OUT: a
# binary-only build whose version is the source's with the suffix of
# packaging/package-version-suffix and +debN (RELEASE's number) appended,
# in a changelog entry of the source's own maintainer, dated one second
# after the source's newest entry (lintian wants each entry newer than the
# one before), so that the same source gives the same bytes. A cross-build takes the nocheck profile
# alone: Debian 13's sbuild turns the cross profile into apt's
# BarbarianArchitectures, under which Debian 12's apt no longer finds the
# package of the build's dependencies that sbuild makes for ARCH ("Unable to
# locate package sbuild-build-depends-main-dummy"); the package's build
# looks at no profile but nocheck.
release_package_suffix=$(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/package-version-suffix")
release_package_suffix() {  # RELEASE
  echo "$release_package_suffix+deb$(debian_release_number "$1")"
}
release_build() {  # RELEASE DSC OUT [ARCH]
  local changelog host=()
  changelog=$(tar -xOf "${2%.dsc}.debian.tar.xz" debian/changelog)
  [ -z "${4:-}" ] || [ "$4" = "$(dpkg --print-architecture)" ] || host=(--host="$4" --profiles=nocheck)
  clean_build "$1" "$2" "$3" "${host[@]}" --append-to-version="$(release_package_suffix "$1")" \
    --binNMU-timestamp="$(($(dpkg-parsechangelog -l - -S Timestamp <<<"$changelog") + 1))" \
    --maintainer="$(dpkg-parsechangelog -l - -S Maintainer <<<"$changelog")"
}

# Downloads the Debian source package NAME at VERSION into OUT from the
# archive this machine's apt uses (each of its Debian sources, the security
# archive's too, as deb-src), each file checked by apt against the
# archive's index. apt keeps its lists in STATE, apart from the machine's
# own, which need no deb-src. A file that the archive does not give is
# named in OUT/VERSION.missing with its size and checksum, so that it can be
# fetched from any mirror and checked; the package's other files are still
# published. Where the source package is not whole, the binary package
# NAME-source of that version, which holds the same patched source, is
# fetched in its place if the archive has it.
debian_source_package() {  # NAME VERSION OUT STATE
  local name=$1 version=$2 out=$3 state=$4 uri file size checksum options
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
  apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' \
    'Origin: Debian' | sort -u >"$state/sources.list"
  options=(-o Dir::Etc::sourcelist="$state/sources.list" -o Dir::Etc::sourceparts=-
           -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache"
           -o APT::Sandbox::User="$(id -un)")
  [ -e "$state/updated" ] || { apt-get -q "${options[@]}" update >"$state/update.log" 2>&1 && touch "$state/updated"; } ||
    { cat "$state/update.log"; echo "apt could not read the archive's source indices"; return 1; }
  : >"$out/$version.missing"
  apt-get -q "${options[@]}" source --download-only --print-uris "$name=$version" >"$state/uris" 2>&1 ||
    { cat "$state/uris"; echo "the archive has no source of $name $version"; return 1; }
  while read -r uri file size checksum; do
    /usr/lib/apt/apt-helper "${options[@]}" download-file "${uri//\'/}" "$out/$file" "$checksum" \
      >"$state/download.log" 2>&1 || echo "${name}_$version: $file, $size bytes, $checksum" >>"$out/$version.missing"
  done < <(grep "^'" "$state/uris")
  if [ -s "$out/$version.missing" ]; then
    (cd "$out" && apt-get -q "${options[@]}" download "$name-source=$version") >"$state/download.log" 2>&1 ||
      echo "${name}_$version: the archive has no $name-source $version in its place either" >>"$out/$version.missing"
  fi
}

# Whether the archive this machine's apt uses gives RELEASE's C library
# (libc6-dev) for ARCH, which every build for ARCH installs: a mirror may
# list in its index a build that it does not hold. apt reads RELEASE's
# index for ARCH into a folder in STATE, apart from this machine's own
# lists, and the file it names is fetched and checked against it; the
# folder is removed after.
c_library_obtainable() {  # RELEASE ARCH STATE
  local state=$3/$1-$2 status=0
  c_library_fetched "$1" "$2" "$state" || status=$?
  rm -rf "$state"
  return "$status"
}
c_library_fetched() {  # RELEASE ARCH FOLDER
  local release=$1 architecture=$2 state=$3 options uri file checksum
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
  debian_sources "$release" >"$state/sources.list" || return 1
  : >"$state/status"
  options=(-o Dir::Etc::sourcelist="$state/sources.list" -o Dir::Etc::sourceparts=-
           -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache"
           -o Dir::State::status="$state/status" -o APT::Architectures::="$architecture"
           -o Acquire::GzipIndexes=true -o APT::Sandbox::User="$(id -un)")
  apt-get -q "${options[@]}" update >"$state/update.log" 2>&1 ||
    { cat "$state/update.log" >&2; echo "apt could not read Debian $release's index for $architecture" >&2; return 1; }
  read -r uri file _ checksum < <(apt-get -q "${options[@]}" download --print-uris "libc6-dev:$architecture" 2>/dev/null |
    grep "^'") || return 1
  /usr/lib/apt/apt-helper "${options[@]}" download-file "${uri//\'/}" "$state/$file" "$checksum" \
    >"$state/download.log" 2>&1
}
