#!/usr/bin/env bash
# lintian on one package, at every level it has (errors to pedantic and
# experimental tags): any tag at all fails. One exception: a lintian older
# than the Debian policy the package follows cannot judge it, says so with
# newer-standards-version, and is then held to everything else.
set -euo pipefail
package=$1
output=$(lintian --info --pedantic --display-experimental "$package" 2>&1 |
  grep -v '^running with root privileges is not recommended!$' || true)
tags=$(grep -E '^[EWIPXO]: ' <<<"$output" | grep -v ' newer-standards-version ' || true)
if grep -q ' newer-standards-version ' <<<"$output"; then
  echo "this lintian ($(lintian --version)) predates the package's Standards-Version"
fi
if [ -n "$tags" ]; then
  echo "$output"
  exit 1
fi
echo "lintian $(lintian --version | sed 's/^Lintian v//'): no tag on ${package##*/}"
