#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Every shell script of the tree at SOURCE, found by its name (*.sh) or by
# its first line (a shebang of sh or bash), checked by shellcheck at warning
# level with the files it sources. Where a finding is wrong, the script
# disables it on that line and says why.
set -euo pipefail
cd "$1"
scripts=()
while IFS= read -r -d '' file; do
  if [[ $file == *.sh ]] || head -n 1 "$file" | grep -Eq '^#!(/usr)?/bin/(env )?(ba)?sh( |$)'; then
    scripts+=("$file")
  fi
done < <(find . \( -path ./build -o -path ./.git -o -path ./dist -o -path ./buildinfo \) -prune \
  -o -type f -print0 | sort -z)
shellcheck -x -S warning "${scripts[@]}"
echo "shellcheck found nothing at warning level in ${#scripts[@]} scripts"
