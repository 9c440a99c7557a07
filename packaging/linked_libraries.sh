# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by the release and by the check of its notices: what a statically
# linked program contains of Debian's libraries, read from its link map
# (the linker's -Map output).
#   linked_files MAP       each library file the link took code from
#   linked_packages MAP    each Debian package that owns one of them:
#                          "PACKAGE VERSION SOURCE SOURCE-VERSION"
#   copyright_of PACKAGE   the path of PACKAGE's copyright file
#   licence_texts FILE     the licence texts of /usr/share/common-licenses
#                          that the copyright file FILE names, as paths
#   c_library_source PACKAGE   the version of glibc's Debian source that
#                          PACKAGE was built from, if it was
# shellcheck shell=bash

# The archives the linker took a member from, and the objects it loaded
# whole (the start files), with absolute paths: the program's own objects
# and archives lie in its build folder, named relatively.
linked_files() {  # MAP
  {
    sed -n 's|^\(/[^ (]*\.a\)(.*|\1|p' "$1"
    sed -n 's|^LOAD \(/[^ ]*\.o\)$|\1|p' "$1"
  } | xargs -r readlink -f | sort -u
}

# A file that no package owns is no library of Debian's, whose licence the
# release could take from it: the caller stops there.
linked_packages() {  # MAP
  local files owners
  mapfile -t files < <(linked_files "$1")
  ((${#files[@]})) || { echo "$1 names no library file" >&2; return 1; }
  owners=$(dpkg -S "${files[@]}" 2>&1) ||
    { echo "a file the program links is no Debian package's: $owners" >&2; return 1; }
  sed -n 's/^\([^:, ]*\)\(:[a-z0-9]*\)\{0,1\}: .*/\1\2/p' <<<"$owners" | sort -u |
    xargs dpkg-query -W -f='${binary:Package} ${Version} ${source:Package} ${source:Version}\n'
}

copyright_of() {  # PACKAGE
  readlink -f "/usr/share/doc/${1%%:*}/copyright"
}

# A copyright file names its licences by path, now and then at a sentence's
# end or by a generic name (GPL, for the latest version): each named file
# that exists, under its own name.
licence_texts() {  # FILE
  grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]' "$1" | sort -u |
    while read -r licence; do
      [ ! -e "$licence" ] || readlink -f "$licence"
    done | sort -u
}

# glibc's own packages have it as their source; a cross C library names
# it in Built-Using.
c_library_source() {  # PACKAGE
  dpkg-query -W -f='${source:Package} ${source:Version}\n${Built-Using}\n' "$1" |
    tr ',' '\n' | sed -n 's/^ *glibc (= \([^)]*\))$/\1/p; s/^glibc \(.*\)$/\1/p' | head -n 1
}
