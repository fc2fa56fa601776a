#!/usr/bin/env bash
# Fails, naming each offending line, when a source folder includes a header of a layer it does not
# use or climbs out of its folder with a relative include.
#   layers-look-down.sh <source root> <layer>:<used>,<used>...   (every layer once, from the bottom)
set -u
root="$1"
shift
layer_uses=("$@")
layers=()
for entry in "${layer_uses[@]}"; do
  layers+=("${entry%%:*}")
done
found=0
for entry in "${layer_uses[@]}"; do
  layer="${entry%%:*}"
  uses=",${entry#*:},"
  folder="$root/$layer"
  [ -d "$folder" ] || { echo "no folder $folder" >&2; exit 2; }
  for other in "${layers[@]}"; do
    if [ "$other" = "$layer" ] || [[ "$uses" == *",$other,"* ]]; then
      continue
    fi
    grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]${other}/" "$folder" && found=1
  done
  grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"\.\./" "$folder" && found=1
done
[ "$found" = 0 ] && echo "${#layers[@]} layers, each includes only the layers it uses"
exit "$found"
