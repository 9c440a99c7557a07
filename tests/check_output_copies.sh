#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Every copy of what the program writes, held to what PROGRAM (run under
# EMULATOR, if given) really writes: the shell checks' line and diagnostic
# (tests/expected_output.sh, which the autopkgtest reads too), the Windows
# checks' (tests/windows/check_windows_run.cmake) and the manual page's
# synopsis of the diagnostic. So a change to the program's words fails here,
# in the everyday loop, at each copy that was not changed with it.
set -euo pipefail
source=$1 program=$2
shift 2
# shellcheck source=tests/expected_output.sh
source "$source/tests/expected_output.sh"
status=0
fail() { echo "$*"; status=1; }

line=$("$@" "$program" </dev/null) || fail "a complete run failed"
run_status=0
diagnostic=$("$@" "$program" </dev/null 2>&1 >/dev/full) || run_status=$?
[ "$run_status" = 1 ] || fail "onto a full device the program ended with $run_status"
diagnostic=$(line_number_as_n <<<"$diagnostic" | sed '/^$/d')
reason="No space left on device"

[ "$expected_line" = "$line" ] ||
  fail "tests/expected_output.sh has the line [$expected_line], the program writes [$line]"
[ "$(diagnostic TEXT_CHANNELS.DEVICE_ERROR "$reason")" = "$diagnostic" ] ||
  fail "tests/expected_output.sh has the diagnostic [$(diagnostic TEXT_CHANNELS.DEVICE_ERROR "$reason")], the program writes [$diagnostic]"

# The Windows checks': the line in hexadecimal, and the diagnostic's text
# before and after its source line.
windows=$source/tests/windows/check_windows_run.cmake
windows_line=$(printf '%b' "$(sed -n 's/^set(line "\([0-9a-f]*\)")$/\1/p' "$windows" | sed 's/../\\x&/g')")
[ "$windows_line" = "$line" ] || fail "$windows has the line [$windows_line], the program writes [$line]"
head=$(sed -n 's/^ *string(HEX "\(.*\)" head)$/\1/p' "$windows")
tail=$(sed -n 's/^ *string(HEX "\(.*\)\${reason}" tail)$/\1/p' "$windows")
[[ $diagnostic == "${head}N${tail}$reason" ]] ||
  fail "$windows has the diagnostic [${head}N${tail}REASON], the program writes [$diagnostic]"

# The page's synopsis: raised NAME : file:line: standard output: reason.
page=$source/doc/zelvor_1.1.in
synopsis=$(sed -n 's/^\.BI "raised " "NAME" " : " "file" : "line" \(".*"\) "reason"$/\1/p' "$page" | tr -d '"')
[[ $diagnostic == "raised TEXT_CHANNELS.DEVICE_ERROR : src/text_channels.cpp:N$synopsis$reason" ]] ||
  fail "$page's synopsis has [raised NAME : file:line${synopsis}reason], the program writes [$diagnostic]"
[ "$status" = 0 ] || exit 1
echo "the shell checks', the Windows checks' and the page's copies are what the program writes"
