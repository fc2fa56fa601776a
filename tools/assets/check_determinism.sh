#!/usr/bin/env bash
# Builds the generated assets twice from scratch and compares every byte.
# Usage: tools/assets/check_determinism.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
files() { (cd "$build" && find bin/resources generated/font -type f -print0 | sort -z | xargs -0 sha256sum); }
rebuild() {
  rm -rf "$build/bin/resources" "$build/generated/font"
  cmake --build "$build" --target pibo_assets pibo_fonts -j2 >/dev/null
}
first="$(mktemp)"
second="$(mktemp)"
trap 'rm -f "$first" "$second"' EXIT
# One step a line: set -e does not stop at a failure on the left of &&.
rebuild
files >"$first"
rebuild
files >"$second"
if diff "$first" "$second"; then
  echo "deterministic: $(wc -l <"$first") files identical in two builds"
else
  echo "generated files differ between two builds" >&2
  exit 1
fi
