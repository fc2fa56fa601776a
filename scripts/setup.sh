#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests and the game's package need;
# with --windows also what the Windows build needs beyond the libraries scripts/windows-deps.sh
# builds: the cross-compiler, Wine and NSIS. Safe to run again; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-image-dev libx11-dev libepoxy-dev libgl-dev libassimp-dev libfreetype-dev
  libopenal-dev libopenal1 libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil python3-numpy python3-fonttools
  fonts-noto-cjk-extra fonts-dejavu-core
  xvfb xauth xdotool imagemagick x11-utils mesa-utils libgl1-mesa-dri
  gettext dpkg-dev desktop-file-utils appstream lintian man-db file
)
if [ "${1:-}" = --windows ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
    wine wine64 libwine nsis unzip
  )
fi

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
