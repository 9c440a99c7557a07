#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The Linux target that a machine builds natively is the one of its own
# CPU, asked of the machine, not assumed: as each host of
# cmake/targets.txt would (ZELVOR_1_HOST_CPU standing for uname -m),
# and as a host that the table lacks, exactly the target of that CPU is
# built with the release preset and every other is cross-compiled; and the
# gate, asked what it would run as such a host, runs a suite for every
# other Linux target and skips the Windows ones on a host Wine cannot serve.
set -euo pipefail
# shellcheck source=cmake/targets.sh
source "$(dirname "$0")/../cmake/targets.sh"
status=0
mapfile -t cpus < <(targets linux cpu)
for host in "${cpus[@]}" vax; do
  native=$(ZELVOR_1_HOST_CPU=$host native_linux_cpu)
  expected=$host
  [ "$host" != vax ] || expected=""
  [ "$native" = "$expected" ] || { echo "as $host, the native target is [$native]"; status=1; }
  for cpu in "${cpus[@]}"; do
    preset=$(ZELVOR_1_HOST_CPU=$host linux_target_preset "$cpu")
    wanted=linux-cross
    [ "$cpu" != "$host" ] || wanted=release
    [ "$preset" = "$wanted" ] || { echo "as $host, $cpu is built with $preset, not $wanted"; status=1; }
  done
done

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
echo "as each of ${#cpus[@]} hosts and one the table lacks, only the host's own CPU builds natively;"
echo "the gate runs every other target's suite, and skips Wine's off x86_64"
