#!/usr/bin/env bash
# Builds and runs every suite: the release build (with formatting,
# clang-tidy, the documents and an install), the sanitizers, the program
# under memcheck, the aarch64 program under qemu, the Windows program under
# Wine, and last the release artifacts, built twice and checked. None is
# skipped: a missing tool stops the run at once, naming the packages that
# bring what is missing. With --missing-packages it only lists them.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the suites need: a command on PATH or a file, and its Debian package.
requirements="
cmake cmake
ninja ninja-build
g++ g++
/usr/include/gtest/gtest.h libgtest-dev
/usr/include/gmock/gmock.h libgmock-dev
strace strace
valgrind valgrind
groff groff-base
man man-db
clang-format clang-format
clang-tidy clang-tidy
python3 python3
git git
x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64
/usr/lib/wine/wine64 wine64
aarch64-linux-gnu-g++ crossbuild-essential-arm64
qemu-aarch64 qemu-user
/usr/lib/aarch64-linux-gnu/libc.so.6 libc6:arm64
/usr/lib/aarch64-linux-gnu/libstdc++.so.6 libstdc++6:arm64
/usr/lib/aarch64-linux-gnu/libgcc_s.so.1 libgcc-s1:arm64
dpkg-buildpackage dpkg-dev
dh debhelper
lintian lintian
zip zip
unzip unzip
"

missing_packages() {
  while read -r thing package; do
    [ -n "$thing" ] || continue
    if [[ $thing == /* ]]; then
      [ -e "$thing" ] || echo "$package"
    else
      command -v "$thing" >/dev/null || echo "$package"
    fi
  done <<<"$requirements" | sort -u
}

if [ "${1:-}" = --missing-packages ]; then
  missing_packages
  exit 0
fi
missing=$(missing_packages | tr '\n' ' ')
if [ -n "$missing" ]; then
  echo "run_all.sh: missing, so not every suite could run; on Debian:" >&2
  echo "  apt-get install $missing" >&2
  echo "(the :arm64 packages after: dpkg --add-architecture arm64 && apt-get update)" >&2
  exit 1
fi

# Every configure below must find every tool it uses.
export ZELVOR_1_REQUIRE_TOOLS=ON

cmake --workflow --preset release
cmake --workflow --preset sanitize
cmake --workflow --preset memcheck
cmake --workflow --preset linux-aarch64
cmake --workflow --preset linux-aarch64-tests
cmake --workflow --preset windows
cmake --workflow --preset artifacts
