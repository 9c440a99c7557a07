#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Unpacks one release artifact into UNPACKED, checks its layout, and runs
# the program in it where it runs (natively, or under RUNNER: qemu-user's
# program for its processor, or Wine): the whole line and status 0, then
# onto a full device one diagnostic and status 1. The program tests then run
# against what is left in UNPACKED. A package built on a newer release than
# this machine's, RELEASE, is instead installed from the release's signed
# repository in a fresh system of RELEASE (install_from_repository.sh), and
# its program runs under RUNNER with that system's libraries, copied into
# UNPACKED.
set -euo pipefail
# shellcheck source=tests/expected_output.sh
source "$(dirname "$0")/../expected_output.sh"
# shellcheck source=cmake/targets.sh
source "$(dirname "$0")/../../cmake/targets.sh"
artifact=$1 unpacked=$2 runner=${3:-} release=${4:-}
name=${artifact##*/}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$unpacked"
mkdir -p "$unpacked"
run=()
line_end=$'\n'
reason="No space left on device"

# The folder an archive unpacks into and the entries it must hold, no more,
# but for the copyright and licence files beside its NOTICE, which depend on
# the libraries its program contains (check_notices.sh checks them).
expect_layout() {  # FOLDER ENTRY...
  local folder=$1
  shift
  [ "$(ls "$unpacked")" = "$folder" ] || { echo "$name unpacks into: $(ls "$unpacked")"; exit 1; }
  diff <(printf '%s\n' "$@" | sort) <(cd "$unpacked/$folder" && find . -type f |
    grep -v -E '^\./(share/doc/zelvor_1|notices)/(copyright|licenses)/[^/]+$' | sort)
}

# The ELF class, byte order and machine of the program PROGRAM, as
# cmake/targets.txt writes them: CLASS-ORDER-MACHINE.
elf_of() {  # PROGRAM
  local bytes
  read -r -a bytes < <(od -An -tu1 -N20 -w20 "$1")
  [ "${bytes[0]:-}" = 127 ] && [ "${bytes[1]}" = 69 ] || { echo "not ELF"; return; }
  local class=$((bytes[4] == 2 ? 64 : 32)) order=LSB machine=$((bytes[18] + 256 * bytes[19]))
  if [ "${bytes[5]}" = 2 ]; then order=MSB machine=$((256 * bytes[18] + bytes[19])); fi
  echo "$class-$order-$machine"
}

# The program is for the CPU its artifact is named for: the ELF that its row
# of cmake/targets.txt gives, the row of the tarball's CPU or the
# package's architecture.
expect_elf() {  # PROGRAM
  local cpu package elf wanted=""
  while IFS=$'\t' read -r cpu package elf; do
    case $name in
      zelvor_1-*-"$cpu"-linux.tar.gz | zelvor-1_*_"$package".deb) wanted=$elf ;;
    esac
  done < <(targets linux cpu package elf)
  [ -n "$wanted" ] || { echo "$name names no target of cmake/targets.txt"; exit 1; }
  [ "$(elf_of "$1")" = "$wanted" ] ||
    { echo "$name: ${1##*/} is $(elf_of "$1") (class, byte order, machine), not $wanted"; exit 1; }
}

# A fully static program asks for no program interpreter.
expect_static() {
  if readelf -lW "$1" | grep -q INTERP; then
    echo "$name: ${1##*/} is not fully static"
    exit 1
  fi
}

case $name in
  *.deb)
    if [ -n "$release" ]; then
      "$(dirname "$0")/install_from_repository.sh" "$release" "$(dirname "$artifact")" "$name" "$unpacked"
      run=("$runner" -L "$unpacked")
    else
      dpkg-deb -x "$artifact" "$unpacked"
    fi
    program=$unpacked/usr/bin/zelvor_1
    [ -f "$unpacked/usr/share/man/man1/zelvor_1.1.gz" ] || { echo "$name has no manual page"; exit 1; }
    expect_elf "$program"
    ;;
  *-linux.tar.gz)
    tar -xzf "$artifact" -C "$unpacked"
    folder=${name%.tar.gz}
    expect_layout "$folder" ./bin/zelvor_1 ./share/man/man1/zelvor_1.1 ./share/doc/zelvor_1/NOTICE \
      ./LICENSE ./README.md
    program=$unpacked/$folder/bin/zelvor_1
    expect_elf "$program"
    expect_static "$program"
    ;;
  *-windows.zip)
    unzip -q "$artifact" -d "$unpacked"
    folder=${name%.zip}
    expect_layout "$folder" ./zelvor_1.exe ./notices/NOTICE ./LICENSE ./README.md
    program=$unpacked/$folder/zelvor_1.exe
    # Wine 10 also wants a private runtime folder, and says so when there is
    # none. The prefix and its server's folder go when the check ends.
    mkdir -m 700 "$work/wine-runtime"
    export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    export XDG_RUNTIME_DIR=$work/wine-runtime
    trap '"$(dirname "$0")/../windows/remove_wine_prefix.sh" "$runner"; rm -rf "$work"' EXIT
    "$runner" wineboot --init >/dev/null 2>&1
    line_end=$'\r\n'
    reason="Disk full"  # the system's own words, as the Windows program reports them
    ;;
  *)
    echo "not an artifact: $name"
    exit 1
    ;;
esac

[ -z "$runner" ] || ((${#run[@]})) || run=("$runner")

# The whole of a file, trailing line ends and all, into the variable VAR.
read_whole() {  # FILE VAR
  local text
  text=$(cat "$1" && printf x)
  printf -v "$2" '%s' "${text%x}"
}

status=0
"${run[@]}" "$program" </dev/null >"$work/output" 2>"$work/error" || status=$?
read_whole "$work/output" output
read_whole "$work/error" error
# shellcheck disable=SC2154  # read_whole sets output by its name
if [ "$status" != 0 ] || [ "$output" != "$expected_line$line_end" ] ||
   [ -n "$error" ]; then
  echo "$name: complete run: status $status, output [$output], error [$error]"
  exit 1
fi

status=0
"${run[@]}" "$program" </dev/null >/dev/full 2>"$work/error" || status=$?
read_whole "$work/error" error
line_number_as_n <"$work/error" >"$work/diagnostic"
read_whole "$work/diagnostic" shown
# shellcheck disable=SC2154  # read_whole sets shown by its name
if [ "$status" != 1 ] ||
   [ "$shown" != "$line_end$(diagnostic TEXT_CHANNELS.DEVICE_ERROR "$reason")$line_end" ]; then
  echo "$name: onto a full device: status $status, error [$error]"
  exit 1
fi
echo "$name: the whole line with status 0; onto a full device: $error"
