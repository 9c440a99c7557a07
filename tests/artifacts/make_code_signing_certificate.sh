#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Makes a throwaway certificate authority and a code-signing certificate it
# issued, valid for two days, in FOLDER: ca.pem (the authority, to verify
# against), chain.pem (the signing certificate, then the authority's, as
# ZELVOR_1_CODESIGN_CERT takes them) and key.pem (its RSA key, for
# ZELVOR_1_CODESIGN_KEY). Nothing of it is kept beyond the run.
set -euo pipefail
folder=$1
mkdir -p "$folder"
cd "$folder"
openssl req -x509 -newkey rsa:3072 -nodes -keyout ca-key.pem -out ca.pem -days 2 \
  -subj "/CN=zelvor_1 throwaway test CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
openssl req -new -newkey rsa:3072 -nodes -keyout key.pem -out request.pem \
  -subj "/CN=zelvor_1 throwaway test signer" 2>/dev/null
printf '%s\n' basicConstraints=critical,CA:FALSE keyUsage=critical,digitalSignature \
  extendedKeyUsage=codeSigning >extensions.cnf
openssl x509 -req -in request.pem -CA ca.pem -CAkey ca-key.pem -set_serial 1 -days 2 \
  -extfile extensions.cnf -out signer.pem 2>/dev/null
cat signer.pem ca.pem >chain.pem
rm ca-key.pem request.pem extensions.cnf signer.pem
