#!/usr/bin/env bash
# Sets up what the suites need and runs every one of them: the release build
# (with formatting, clang-tidy, the documents and an install), the
# sanitizers, the program under memcheck, the aarch64 program under qemu,
# the Windows program under Wine, the release artifacts, and a fresh Debian
# 13 system that runs the README's two commands. On Debian it first says
# what it will install and installs it with apt-get (as root, or through
# sudo); elsewhere it prints the commands that would and stops. Every suite
# runs even when an earlier one fails; the status says whether all passed.
#   --missing-packages  only list the packages that are not installed
set -euo pipefail
cd "$(dirname "$0")/.."

# The Debian packages the suites use. build-essential is what
# dpkg-buildpackage itself asks for; the :arm64 ones are the arm64 C and C++
# runtimes that the arm64 package's program runs against under qemu.
packages="
cmake ninja-build g++ build-essential git python3
libgtest-dev libgmock-dev strace valgrind groff-base man-db
clang-format clang-tidy
g++-mingw-w64-x86-64 wine64
crossbuild-essential-arm64 qemu-user
libc6:arm64 libstdc++6:arm64 libgcc-s1:arm64
dpkg-dev debhelper lintian autopkgtest zip unzip
debootstrap
"

installed() {  # PACKAGE
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

missing_packages() {
  local package
  for package in $packages; do
    installed "$package" || echo "$package"
  done
}

if [ "${1:-}" = --missing-packages ]; then
  missing_packages
  exit 0
fi

# Installs MISSING: the foreign architectures first, so that apt knows their
# packages, then one apt-get install.
set_up() {  # MISSING...
  local as_root=() commands=() architecture
  for architecture in $(printf '%s\n' "$@" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$architecture" ||
      commands+=("dpkg --add-architecture $architecture")
  done
  commands+=("apt-get update"
    "DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $*")
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "run_all.sh: the suites need packages that are not installed; as root, run:" >&2
      printf '  %s\n' "${commands[@]}" >&2
      echo "then run tests/run_all.sh again" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "run_all.sh: installing what the suites need: $*"
  local command
  for command in "${commands[@]}"; do
    echo "+ ${as_root[*]}${as_root:+ }$command"
    "${as_root[@]}" sh -c "$command"
  done
}

if ! command -v dpkg-query >/dev/null; then
  echo "run_all.sh: the suites run on Debian or a derivative, with apt-get and dpkg" >&2
  exit 1
fi
mapfile -t missing < <(missing_packages)
if ((${#missing[@]})); then
  set_up "${missing[@]}"
fi

# Every configure below must find every tool it uses.
export ZELVOR_1_REQUIRE_TOOLS=ON

# The fresh system runs this very script as its second README command; there
# it does not make a fresh system again.
suites=(release sanitize memcheck linux-aarch64 linux-aarch64-tests windows artifacts)
if [ -z "${ZELVOR_1_IN_FRESH_SYSTEM:-}" ]; then
  suites+=(fresh-system)
fi

passed=() failed=()
for suite in "${suites[@]}"; do
  start=$SECONDS
  if cmake --workflow --preset "$suite"; then
    passed+=("$suite")
  else
    failed+=("$suite")
  fi
  echo "run_all.sh: suite $suite took $((SECONDS - start)) s"
done

echo
echo "run_all.sh: passed: ${passed[*]:-none}"
echo "run_all.sh: failed: ${failed[*]:-none}"
echo "suites: ${#passed[@]} passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
