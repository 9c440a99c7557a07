#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Builds the release artifacts of this commit twice, from two clones at
# different paths, at different times, under different time zones and
# umasks, signed with a throwaway OpenPGP key and a throwaway code-signing
# certificate made for this run, and requires the same bytes of both but for
# the OpenPGP signatures, which must each verify against the key, and the
# package builds' records (.buildinfo), which hold their dates. Leaves one
# dist/ in OUT, its build logs in OUT-buildinfo, and the certificate's
# authority, to verify the Windows programs against, in OUT-codesigning.
set -euo pipefail
source=$1 out=$2
commit=$(git -C "$source" rev-parse HEAD)
scratch=$(mktemp -d)
trap 'gpgconf --kill gpg-agent 2>/dev/null || true; rm -rf "$scratch"' EXIT

export GNUPGHOME=$scratch/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' \
  --quick-generate-key "zelvor_1 test release <test@zelvor-1.invalid>" ed25519 sign 1d 2>/dev/null
ZELVOR_1_SIGNING_KEY=$(gpg --list-keys --with-colons | awk -F: '$1 == "fpr" { print $10; exit }')
export ZELVOR_1_SIGNING_KEY
"$(dirname "$0")/make_code_signing_certificate.sh" "$scratch/codesigning"
export ZELVOR_1_CODESIGN_CERT=$scratch/codesigning/chain.pem ZELVOR_1_CODESIGN_KEY=$scratch/codesigning/key.pem

build() {  # DIRECTORY TZ UMASK
  git clone -q "$source" "$1"
  git -C "$1" checkout -q --detach "$commit"
  (cd "$1" && umask "$3" && TZ=$2 packaging/release)
}
build "$scratch/first" UTC 022
sleep 1  # the second build starts at another second of the clock
build "$scratch/second/at/a/longer/path" America/St_Johns 077

first=$scratch/first/dist second=$scratch/second/at/a/longer/path/dist
signatures='(^|/)(InRelease|Release\.gpg|SHA256SUMS\.asc)$'
diff <(cd "$first" && find . -type f | sort) <(cd "$second" && find . -type f | sort)
gpg --dearmor <"$first/zelvor-1-archive-keyring.asc" >"$scratch/keyring.gpg"
while read -r artifact; do
  if [[ $artifact =~ $signatures ]]; then
    signed=${artifact%.gpg}
    signed=${signed%.asc}
    for dist in "$first" "$second"; do
      if [[ $artifact == */InRelease ]]; then
        gpgv --keyring "$scratch/keyring.gpg" "$dist/$artifact" 2>/dev/null
      else
        gpgv --keyring "$scratch/keyring.gpg" "$dist/$artifact" "$dist/$signed" 2>/dev/null
        # apt refuses a detached signature in gpg's binary format.
        [ "$(head -n 1 "$dist/$artifact")" = "-----BEGIN PGP SIGNATURE-----" ] ||
          { echo "not an armoured signature: $artifact"; exit 1; }
      fi
    done
    echo "signed by the key, in both: $artifact"
  elif [[ $artifact == *.buildinfo ]]; then
    echo "a record of its build, in both: $artifact"
  else
    cmp "$first/$artifact" "$second/$artifact"
    echo "same bytes: $artifact"
  fi
done < <(cd "$first" && find . -type f | sed 's|^\./||' | sort)
rm -rf "$out" "$out-buildinfo" "$out-codesigning"
cp -r "$first" "$out"
cp -r "$scratch/first/buildinfo" "$out-buildinfo"
mkdir "$out-codesigning"
cp "$scratch/codesigning/ca.pem" "$out-codesigning/"
