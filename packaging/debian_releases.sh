# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by the scripts that read the table of Debian releases,
# packaging/debian-releases.txt.
#   debian_releases [ROLE]        the code names of the releases with ROLE,
#                                 or of all of them
#   debian_release_number NAME    the number of the release NAME
#   debian_release_architectures NAME   the architectures of NAME, one a line
#   debian_package_builds         each package built: its architecture and
#                                 the release it is built on, a line each
#   debian_suite_packages NAME    the same, for the packages the suite of the
#                                 offered release NAME serves
# shellcheck shell=bash
debian_releases_table=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/debian-releases.txt

debian_releases() {  # [ROLE]
  awk -v role="${1:-}" '!/^#/ && NF == 4 && (role == "" || index("," $3 ",", "," role ",")) { print $1 }' \
    "$debian_releases_table"
}

debian_release_number() {  # NAME
  awk -v name="$1" '!/^#/ && $1 == name { print $2 }' "$debian_releases_table"
}

debian_release_architectures() {  # NAME
  awk -v name="$1" '!/^#/ && $1 == name && $4 != "-" { gsub(",", "\n", $4); print $4 }' \
    "$debian_releases_table"
}

# Each architecture's package is built on the oldest release with the role
# build that has the architecture (the table runs oldest first).
debian_package_builds() {
  awk '!/^#/ && NF == 4 && index("," $3 ",", ",build,") {
         n = split($4, architectures, ",")
         for (i = 1; i <= n; i++)
           if (!(architectures[i] in built)) { built[architectures[i]] = 1; print architectures[i], $1 }
       }' "$debian_releases_table"
}

debian_suite_packages() {  # NAME
  debian_package_builds | grep -E "^($(debian_release_architectures "$1" | paste -sd '|')) "
}
