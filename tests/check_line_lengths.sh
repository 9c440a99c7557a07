#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# No line of the tree at SOURCE is longer than 512 characters, which
# lintian flags in a source package (very-long-line-length-in-source-file)
# and the release's own lint then refuses.
set -euo pipefail
source=$1
# shellcheck source=tests/tree_files.sh
source "$(dirname "$0")/tree_files.sh"
long=$(cd "$source" && tree_files "$source" | xargs -0 -r awk 'length > 512 { print FILENAME ":" FNR ": " length " characters" }')
[ -z "$long" ] || { echo "$long"; exit 1; }
echo "no line of the tree is longer than 512 characters"
