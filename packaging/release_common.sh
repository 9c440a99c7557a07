# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by packaging/release and packaging/verify_release, from the top of
# the tree: the project's version, and the environment every release is
# made in, so that the same commit gives the same bytes.
#   version   the project's version, from CMakeLists.txt
# shellcheck shell=bash
version=$(sed -n 's/^project(zelvor_1 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }
export TZ=UTC0 LC_ALL=C.UTF-8
umask 022
