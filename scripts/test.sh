#!/usr/bin/env bash
# Sets up the machine, builds the release and the sanitizer trees and runs every test in both, then
# builds the Windows game and its packages and tests them under Wine (scripts/windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows
# The Windows libraries build meanwhile at the lowest priority, on the time the Linux tests leave
# idle; scripts/windows.sh then finds them in their cache.
mkdir -p build
nice -n 19 bash scripts/windows-deps.sh >/dev/null 2>build/windows-deps.log &
deps=$!
jobs="$(nproc)"
for preset in release asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
if ! wait "$deps"; then
  cat build/windows-deps.log >&2
  exit 1
fi
bash scripts/windows.sh
