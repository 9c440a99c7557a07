# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by the shell scripts that read cmake/linux-targets.txt, its one
# reader in shell; fields are taken by name, whatever the columns' order.
#   linux_targets FIELD...    each target's FIELDs, tab-separated, a line each
#   linux_target CPU FIELD    one target's FIELD
#   native_linux_cpu          the target whose cpu is this machine's, if any
#                             (ZELVOR_1_HOST_CPU stands for uname -m)
#   linux_target_preset CPU   the configure preset that builds CPU's program
#                             here: release for this machine's, else linux-cross
# shellcheck shell=bash
linux_targets_table=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/linux-targets.txt

linux_targets() {  # FIELD...
  awk -v wanted="$*" '
    /^# cpu / { for (i = 2; i <= NF; i++) column[$i] = i - 1; next }
    /^#/ || NF == 0 { next }
    { n = split(wanted, names, " "); line = ""
      for (i = 1; i <= n; i++) {
        if (!(names[i] in column)) { print "no field " names[i] " in " FILENAME > "/dev/stderr"; exit 1 }
        line = line (i > 1 ? "\t" : "") $column[names[i]]
      }
      print line }' "$linux_targets_table"
}

linux_target() {  # CPU FIELD
  local cpu value
  while IFS=$'\t' read -r cpu value; do
    [ "$cpu" != "$1" ] || { echo "$value"; return 0; }
  done < <(linux_targets cpu "$2")
  echo "no Linux target $1 in $linux_targets_table" >&2
  return 1
}

native_linux_cpu() {
  local machine=${ZELVOR_1_HOST_CPU:-$(uname -m)} cpu
  while read -r cpu; do
    [ "$cpu" != "$machine" ] || echo "$cpu"
  done < <(linux_targets cpu)
}

linux_target_preset() {  # CPU
  linux_target "$1" cpu >/dev/null || return 1
  if [ "$1" = "$(native_linux_cpu)" ]; then echo release; else echo linux-cross; fi
}
