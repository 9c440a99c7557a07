# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by the checks that work on a copy of the source tree as a clone
# has it, never on a build that other tests are writing into.
#   copy_tree SOURCE DESTINATION   copies the tree's own files
# shellcheck shell=bash

# The tree's own files at SOURCE, NUL-separated, relative to it: git's
# tracked files where SOURCE is the top of a checkout, else every file less
# the build folders (each holds a CMakeCache.txt), .git and a release's
# output (dist/, buildinfo/).
tree_files() {  # SOURCE
  local source=$1 top builds build prune=(-path ./.git -o -path ./dist -o -path ./buildinfo)
  top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) || true
  if [ -n "$top" ] && [ "$top" = "$(cd "$source" && pwd -P)" ]; then
    # Tracked and still there: a file deleted but not yet committed is gone
    # from a clone made after the commit.
    git -C "$source" ls-files -z --cached | while IFS= read -r -d '' file; do
      [ ! -e "$source/$file" ] || printf '%s\0' "$file"
    done
  else
    mapfile -d '' builds < <(cd "$source" && find . -name CMakeCache.txt -printf '%h\0')
    for build in "${builds[@]}"; do prune+=(-o -path "$build"); done
    (cd "$source" && find . \( "${prune[@]}" \) -prune -o \( -type f -o -type l \) -print0)
  fi
}

copy_tree() {  # SOURCE DESTINATION
  mkdir -p "$2"
  tree_files "$1" | tar -C "$1" --null -T - -cf - | tar -xf - -C "$2"
}
