#!/usr/bin/env bash
# Fails, naming each offending line, when a source folder includes a header of a higher layer or
# climbs out of its folder with a relative include.
#   layers-look-down.sh <source root> <layer>...   (the layers from the bottom)
set -u
root="$1"
shift
layers=("$@")
found=0
for ((i = 0; i < ${#layers[@]}; ++i)); do
  lower="$root/${layers[i]}"
  [ -d "$lower" ] || { echo "no folder $lower" >&2; exit 2; }
  for ((j = i + 1; j < ${#layers[@]}; ++j)); do
    grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]${layers[j]}/" "$lower" && found=1
  done
  grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"\.\./" "$lower" && found=1
done
[ "$found" = 0 ] && echo "${#layers[@]} layers, none includes a higher one"
exit "$found"
