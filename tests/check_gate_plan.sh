#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The gate, asked what it would run as another host (ZELVOR_1_HOST_CPU
# standing for uname -m), runs a suite for every Linux target but that
# host's own, and skips the Windows suites and the artifacts, which need
# Wine, on a host other than x86_64.
set -euo pipefail
# shellcheck source=cmake/targets.sh
source "$(dirname "$0")/../cmake/targets.sh"
status=0
mapfile -t cpus < <(targets linux cpu)
# What the gate runs, as HOST: "SUITE" for each it would run, "-SUITE" for
# each it would skip, in its order.
gate_plan() {  # HOST
  ZELVOR_1_HOST_CPU=$1 "$(dirname "$0")/../gate/run" --list |
    sed -E 's/^skip ([^:]*):.*/-\1/; s/^[a-z]+ ([^:]*):.*/\1/' | sort | tr '\n' ' '
}
for host in x86_64 aarch64 vax; do
  plan=$(gate_plan "$host")
  for cpu in "${cpus[@]}"; do
    wanted=" linux-$cpu "
    [ "$cpu" != "$host" ] || wanted=""
    if [ -n "$wanted" ] && [[ " $plan" != *"$wanted"* ]]; then
      echo "as $host, the gate runs no suite for the $cpu target: $plan"; status=1
    elif [ -z "$wanted" ] && [[ " $plan" == *" linux-$cpu "* ]]; then
      echo "as $host, the gate cross-builds the host's own target: $plan"; status=1
    fi
  done
  for suite in windows windows-i686 artifacts; do
    wanted=" $suite "
    [ "$host" = x86_64 ] || wanted=" -$suite "
    [[ " $plan" == *"$wanted"* ]] || { echo "as $host, the gate's plan lacks [$wanted]: $plan"; status=1; }
  done
done
[ "$status" = 0 ] || exit 1
echo "as x86_64, aarch64 and a host the table lacks, the gate runs every other target's suite,"
echo "and Wine's suites on x86_64 alone"
