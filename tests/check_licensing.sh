#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The tree at SOURCE states every file's copyright and licence as the REUSE
# rules ask (reuse lint), in the file or in .reuse/dep5, and each is what
# debian/copyright gives that file. A git checkout is read as git has it,
# its untracked files too (a new file without a licence fails here before it
# is added); any other tree as a copy less its build folders.
set -euo pipefail
source=$1
here=$(dirname "$0")
# shellcheck source=tests/tree_files.sh
source "$here/tree_files.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$source
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) || true
if [ -z "$top" ] || [ "$top" != "$(cd "$source" && pwd -P)" ]; then
  root=$scratch/tree
  copy_tree "$source" "$root"
fi
reuse --root "$root" lint >"$scratch/lint" 2>&1 || { cat "$scratch/lint"; exit 1; }
tail -n 1 "$scratch/lint"
if [ -e "$root/debian/copyright" ]; then
  reuse --root "$root" spdx | "$here/licensing_agrees.py" "$root/debian/copyright"
fi
