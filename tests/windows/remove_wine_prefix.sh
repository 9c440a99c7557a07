#!/bin/sh

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Ends the Wine server of the prefix in WINEPREFIX, run by WINE, and removes
# the prefix and the folder in /tmp where that server kept its socket: a
# prefix is over a gigabyte of copied Windows libraries, made again in a few
# seconds by the next run. Wine names that folder after the prefix's device
# and inode, in hexadecimal, inside a wine-XXXXXX folder of its own.
set -u
wine=$1
[ -d "$WINEPREFIX" ] || exit 0
server=server-$(stat -c '%D' "$WINEPREFIX")-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX")")
"${wine%/*}/wineserver" -k 2>/dev/null
"${wine%/*}/wineserver" -w 2>/dev/null
rm -rf "$WINEPREFIX"
for folder in "${TMPDIR:-/tmp}"/wine-*/"$server" "${TMPDIR:-/tmp}"/.wine-"$(id -u)"/"$server"; do
  [ -d "$folder" ] || continue
  rm -rf "$folder"
  rmdir "${folder%/*}" 2>/dev/null
done
exit 0
