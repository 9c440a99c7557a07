# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Sourced by the shell scripts that read cmake/targets.txt, its one reader
# in shell; fields are taken by name, whatever the columns' order.
#   targets SYSTEM FIELD...   each SYSTEM target's FIELDs, tab-separated, a
#                             line each (SYSTEM: linux or windows)
#   target SYSTEM CPU FIELD   one target's FIELD
#   target_runner SYSTEM CPU  what runs that target's programs here: its
#                             runner, or - for a host that runs them itself
#   native_linux_cpu          the Linux target whose cpu is this machine's,
#                             if any (ZELVOR_1_HOST_CPU stands for uname -m)
#   linux_target_preset CPU   the configure preset that builds CPU's Linux
#                             program here: release for this machine's, else
#                             the target's own
# shellcheck shell=bash
targets_table=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/targets.txt

targets() {  # SYSTEM FIELD...
  local system=$1
  shift
  awk -v kind="$system" -v wanted="$*" '
    /^# system / { for (i = 2; i <= NF; i++) column[$i] = i - 1; next }
    /^#/ || NF == 0 { next }
    $column["system"] != kind { next }
    { n = split(wanted, names, " "); line = ""
      for (i = 1; i <= n; i++) {
        if (!(names[i] in column)) { print "no field " names[i] " in " FILENAME > "/dev/stderr"; exit 1 }
        line = line (i > 1 ? "\t" : "") $column[names[i]]
      }
      print line }' "$targets_table"
}

target() {  # SYSTEM CPU FIELD
  local cpu value
  while IFS=$'\t' read -r cpu value; do
    [ "$cpu" != "$2" ] || { echo "$value"; return 0; }
  done < <(targets "$1" cpu "$3")
  echo "no $1 target $2 in $targets_table" >&2
  return 1
}

target_runner() {  # SYSTEM CPU
  local host=${ZELVOR_1_HOST_CPU:-$(uname -m)} native
  native=$(target "$1" "$2" native-on) || return 1
  if { [ "$1" = linux ] && [ "$2" = "$host" ]; } || [[ ",$native," == *",$host,"* ]]; then
    echo -
  else
    target "$1" "$2" runner
  fi
}

native_linux_cpu() {
  local machine=${ZELVOR_1_HOST_CPU:-$(uname -m)} cpu
  while read -r cpu; do
    [ "$cpu" != "$machine" ] || echo "$cpu"
  done < <(targets linux cpu)
}

linux_target_preset() {  # CPU
  local preset
  preset=$(target linux "$1" preset) || return 1
  if [ "$1" = "$(native_linux_cpu)" ]; then echo release; else echo "$preset"; fi
}
