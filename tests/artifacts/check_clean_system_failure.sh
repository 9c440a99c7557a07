#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# A clean system that cannot be made says why: mmdebstrap, asked for a
# release the archive does not have, fails, and what is shown ends with its
# own last lines, not only a word that it failed. Exits 77 (skipped) when
# there is no user to make the system as, saying why.
set -euo pipefail
source "$(dirname "$0")/../../packaging/debian_systems.sh"
skip_without_build_user
work=$(build_user_scratch)
trap 'rm -rf "$work"' EXIT

status=0
clean_system no-such-release minbase /dev/null "$work/log" >"$work/shown" 2>&1 || status=$?
cat "$work/shown"
[ "$status" != 0 ] || { echo "mmdebstrap made a release that does not exist"; exit 1; }
grep -q '^mmdebstrap could not make a clean Debian no-such-release (minbase); the end of what it said:$' \
  "$work/shown" || { echo "the failure was not said"; exit 1; }
# mmdebstrap's own last line, as the log has it, is the last line shown.
[ "$(tail -n 1 "$work/shown")" = "  $(tail -n 1 "$work/log")" ] ||
  { echo "mmdebstrap's last line is not shown"; exit 1; }
grep -q '^  .*no-such-release' "$work/shown" || { echo "mmdebstrap's reason is not shown"; exit 1; }
