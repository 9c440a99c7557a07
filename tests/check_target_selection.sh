#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The Linux target that a machine builds natively is the one of its own
# CPU, asked of the machine, not assumed: as each host of
# cmake/targets.txt would (ZELVOR_1_HOST_CPU standing for uname -m),
# and as a host that the table lacks, exactly the target of that CPU is
# built with the release preset and every other is cross-compiled.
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

[ "$status" = 0 ] || exit 1
echo "as each of ${#cpus[@]} hosts and one the table lacks, only the host's own CPU builds natively"
