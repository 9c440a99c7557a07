# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by packaging/release: the release's apt repository, signed with
# the key ZELVOR_1_SIGNING_KEY names, dated SOURCE_DATE_EPOCH.
#   apt_repository DIST SUITE...   DIST/apt, from DIST's packages
#   release_sign GPG-OPTION...     gpg, signing with that key
# shellcheck shell=bash

# One suite for each offered release of SUITEs, with the package of each of
# that release's architectures that DIST holds, as
# packaging/debian-releases.txt says which release's build serves it; the
# suite's index signed inline (InRelease) and apart (Release.gpg, armoured:
# apt refuses a binary detached signature, and a client or mirror that
# reads Release and Release.gpg alone needs it). One pool holds every
# package: the builds of two releases never share a version.
apt_repository() {  # DIST SUITE...
  local dist=$1 suite architecture release repo=$1/apt pool=pool/main/z/zelvor-1 package architectures
  shift
  mkdir -p "$repo/$pool"
  cp "$dist"/*.deb "$repo/$pool/"
  for suite in "$@"; do
    architectures=()
    while read -r architecture release; do
      package=$(cd "$repo" && ls "$pool"/zelvor-1_*"+deb$(debian_release_number "$release")_$architecture.deb" 2>/dev/null) ||
        continue  # not built here
      architectures+=("$architecture")
      mkdir -p "$repo/dists/$suite/main/binary-$architecture"
      (cd "$repo" && apt-ftparchive packages "$package") >"$repo/dists/$suite/main/binary-$architecture/Packages"
      xz -6 -T1 -k "$repo/dists/$suite/main/binary-$architecture/Packages"
    done < <(debian_suite_packages "$suite")
    apt-ftparchive -o APT::FTPArchive::Release::Origin=zelvor_1 \
      -o APT::FTPArchive::Release::Label=zelvor_1 \
      -o APT::FTPArchive::Release::Suite="$suite" -o APT::FTPArchive::Release::Codename="$suite" \
      -o APT::FTPArchive::Release::Architectures="${architectures[*]}" \
      -o APT::FTPArchive::Release::Components=main \
      -o APT::FTPArchive::Release::Date="$(date -u -R -d "@$SOURCE_DATE_EPOCH")" \
      release "$repo/dists/$suite" >"$repo/dists/$suite/Release.new"
    mv "$repo/dists/$suite/Release.new" "$repo/dists/$suite/Release"
    release_sign --clearsign -o "$repo/dists/$suite/InRelease" "$repo/dists/$suite/Release"
    release_sign --armor --detach-sign -o "$repo/dists/$suite/Release.gpg" "$repo/dists/$suite/Release"
  done
}

release_sign() {  # GPG-OPTION...
  gpg --batch --yes --local-user "$ZELVOR_1_SIGNING_KEY" "$@"
}
