#!/usr/bin/env bash
# Builds the release artifacts of this commit twice, from two clones at
# different paths, at different times, under different time zones and
# umasks, and requires the same bytes of both; leaves one dist/ in OUT.
set -euo pipefail
source=$1 out=$2
commit=$(git -C "$source" rev-parse HEAD)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build() {  # DIRECTORY TZ UMASK
  git clone -q "$source" "$1"
  git -C "$1" checkout -q --detach "$commit"
  (cd "$1" && umask "$3" && TZ=$2 packaging/release)
}
build "$scratch/first" UTC 022
sleep 1  # the second build starts at another second of the clock
build "$scratch/second/at/a/longer/path" America/St_Johns 077

first=$scratch/first/dist second=$scratch/second/at/a/longer/path/dist
diff <(cd "$first" && ls) <(cd "$second" && ls)
for artifact in "$first"/*; do
  cmp "$artifact" "$second/${artifact##*/}"
  echo "same bytes: ${artifact##*/}"
done
rm -rf "$out"
cp -r "$first" "$out"
