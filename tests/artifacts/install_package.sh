#!/usr/bin/env bash
# Installs the amd64 package for real, as piuparts would: the program runs
# from PATH and man finds its page; then removing and purging it leaves no
# file of it on the system. Needs root; exits 77 (skipped) without it.
set -euo pipefail
package=$1
source "$(dirname "$0")/start_clean.sh"
start_clean "$package" "installing a package"

# The package's files and the folders it would bring that are not here yet.
files=$(dpkg-deb --fsys-tarfile "$package" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$')
new=()
for path in $files; do
  [ -e "$path" ] || new+=("$path")
done
trap 'dpkg --purge "$name" >/dev/null 2>&1 || true' EXIT

dpkg -i "$package"
[ "$(command -v zelvor_1)" = /usr/bin/zelvor_1 ] || { echo "zelvor_1 is not on PATH"; exit 1; }
output=$(cd / && zelvor_1 && printf x)
[ "$output" = $'Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: \nx' ] || { echo "zelvor_1 wrote [$output]"; exit 1; }
page=$(man -w zelvor_1)
[ "$page" = /usr/share/man/man1/zelvor_1.1.gz ] || { echo "man -w found [$page]"; exit 1; }

dpkg --remove "$name"
dpkg --purge "$name"
left=()
for path in "${new[@]}"; do
  [ ! -e "$path" ] || left+=("$path")
done
if ((${#left[@]})); then
  printf 'left after purge: %s\n' "${left[@]}"
  exit 1
fi
if dpkg-query -W "$name" >/dev/null 2>&1; then
  echo "dpkg still knows $name after purge"
  exit 1
fi
echo "installed, ran from PATH, found its page, removed and purged: nothing of it is left"
