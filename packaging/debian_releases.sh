# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by the scripts that read the table of Debian releases,
# packaging/debian-releases.txt.
#   debian_releases ROLE          the code names of the releases with ROLE
#   debian_release_number NAME    the number of the release NAME
# shellcheck shell=bash
debian_releases_table=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/debian-releases.txt

debian_releases() {  # ROLE
  awk -v role="$1" '!/^#/ && NF == 3 && index("," $3 ",", "," role ",") { print $1 }' \
    "$debian_releases_table"
}

debian_release_number() {  # NAME
  awk -v name="$1" '!/^#/ && $1 == name { print $2 }' "$debian_releases_table"
}
