#!/usr/bin/env bash
# The Windows game, built and tested on this Debian machine: the libraries cross-built from Debian's
# sources (or taken from their cache), the game cross-built, its headless tests run under Wine, then
# the zip and the installer packed into build/windows/packages/ and played under Wine and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows
PIBO_WINDOWS_DEPS="$(bash scripts/windows-deps.sh)"
export PIBO_WINDOWS_DEPS
jobs="$(nproc)"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"
