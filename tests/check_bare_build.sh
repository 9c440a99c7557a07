#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The README's first command on a machine with nothing but a C++ compiler,
# CMake and Ninja: in a private mount namespace GoogleTest, strace,
# valgrind, groff, clang-format, clang-tidy, shellcheck, pyflakes3 and reuse
# are hidden, and the command must still build and run the program, each
# missing tool named in one line at configure. It runs in a copy of the tree's own files, as a
# clone has them (git's tracked files; without git, the tree less every
# build folder in it), never of a build that other tests write into. Hiding
# the tools takes a mount namespace: without one (not root, or a root that
# is no mount point, as in a plain chroot) it exits 77 (skipped), saying
# why.
set -euo pipefail
source=$1
# shellcheck source=tests/expected_output.sh
source "$(dirname "$0")/expected_output.sh"
# shellcheck source=tests/tree_files.sh
source "$(dirname "$0")/tree_files.sh"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: hiding the tools takes a mount namespace, which needs root"
  exit 77
fi
if ! why=$(unshare --mount --propagation private true 2>&1); then
  echo "skipped: no mount namespace to hide the tools in: $why"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy_tree "$source" "$scratch/tree"
first_command=$(sed -n '/^```sh$/{n;p;q}' "$scratch/tree/README.md")

hide() {
  mkdir -p "$scratch/empty"
  # Over the file itself, so that every name of a tool (clang-format-19 and
  # clang-format alike) is hidden.
  for tool in strace valgrind groff clang-format clang-tidy shellcheck pyflakes3 reuse; do
    path=$(command -v "$tool") && mount --bind /dev/null "$(readlink -f "$path")"
  done
  for folder in /usr/include/gtest /usr/include/gmock /usr/lib/*/cmake/GTest /usr/src/googletest; do
    [ ! -d "$folder" ] || mount --bind "$scratch/empty" "$folder"
  done
}
export -f hide
export scratch first_command
status=0
unshare --mount --propagation private env -u CI -u ZELVOR_1_REQUIRE_TOOLS bash -c \
  'set -e; hide; cd "$scratch/tree"; sh -c "$first_command"' >"$scratch/output" 2>&1 || status=$?

cat "$scratch/output"
[ "$status" = 0 ] || { echo "the first command failed with status $status"; exit 1; }
[ "$(tail -n 1 "$scratch/output")" = "$expected_line" ] ||
  { echo "the first command did not end with the program's line"; exit 1; }
for tool in GoogleTest strace groff clang-format clang-tidy shellcheck pyflakes3 reuse; do
  grep -q "^-- $tool not found: .* left out (Debian: apt-get install " "$scratch/output" ||
    { echo "configure did not say that $tool is missing"; exit 1; }
done
