# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by packaging/release: the release's apt repository, signed with
# the key ZELVOR_1_SIGNING_KEY names, dated SOURCE_DATE_EPOCH.
#   apt_repository DIST SUITES ARCHITECTURES   DIST/apt, from DIST's packages
#   release_sign GPG-OPTION...                 gpg, signing with that key
# shellcheck shell=bash

# One suite for each of SUITES (space-separated), each with every package
# of DIST for ARCHITECTURES, its index signed inline (InRelease) and apart
# (Release.gpg, armoured: apt refuses a binary detached signature, and a
# client or mirror that reads Release and Release.gpg alone needs it).
apt_repository() {  # DIST SUITES ARCHITECTURES
  local dist=$1 suite architecture repo=$1/apt suites architectures
  read -r -a suites <<<"$2"
  read -r -a architectures <<<"$3"
  mkdir -p "$repo/pool/main/z/zelvor-1"
  cp "$dist"/*.deb "$repo/pool/main/z/zelvor-1/"
  for suite in "${suites[@]}"; do
    for architecture in "${architectures[@]}"; do
      mkdir -p "$repo/dists/$suite/main/binary-$architecture"
      (cd "$repo" && apt-ftparchive --arch "$architecture" packages pool) \
        >"$repo/dists/$suite/main/binary-$architecture/Packages"
      xz -6 -T1 -k "$repo/dists/$suite/main/binary-$architecture/Packages"
    done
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
