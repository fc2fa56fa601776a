#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, from Debian's source packages, into a prefix
# outside the clone, and prints that prefix as the only line on standard output:
#   deps="$(bash scripts/windows-deps.sh)"
# The prefix is cached under a key of this script, the toolchain file and the versions it builds,
# so a second run only checks. Installs what it needs with apt; uses sudo when not root.
set -euo pipefail
shopt -s nullglob

# Standard output carries the prefix alone; everything else, the tools' output too, goes to stderr.
exec 3>&1 1>&2

log() { printf 'windows-deps: %s\n' "$*" >&2; }
die() { log "$*"; exit 1; }

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
self="$here/$(basename "${BASH_SOURCE[0]}")"
toolchain="$(dirname "$here")/cmake/windows-toolchain.cmake"
[ -f "$toolchain" ] || die "the toolchain file is missing: $toolchain"
triplet=x86_64-w64-mingw32
sysroot=/usr/$triplet
started=$SECONDS

# Source packages, the release each comes from and, after a third colon, "unpatched" to leave
# Debian's patches out. Bookworm's openal-soft is not on the mirror. zlib is there for minizip,
# which Debian's assimp tarball lacks; its security update is not on the mirror either. Debian's
# patches to assimp only switch it to Debian's own libraries, and draco is not built here.
sources=(
  libsdl2:bookworm
  libsdl2-image:bookworm
  freetype:bookworm
  openal-soft:trixie
  libepoxy:bookworm
  fmtlib:bookworm
  googletest:bookworm
  zlib:bookworm
  assimp:bookworm:unpatched
)
# Headers Debian's assimp tarball lacks, from binary packages.
debs=(libutfcpp-dev libstb-dev)

packages=(
  dpkg-dev cmake ninja-build pkg-config meson python3 xz-utils bzip2
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  libz-mingw-w64-dev
)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# As root apt would hand the download to its _apt user, who cannot write into a home folder.
apt_get=(apt-get -qq -o APT::Sandbox::User="$(id -un)")

# --- Debian's sources and packages -----------------------------------------------------------------

machine_sources=/etc/apt/sources.list.d/debian.sources
src_list=/etc/apt/sources.list.d/pibo-windows-deps-src.sources
[ -f "$machine_sources" ] || die "expected the machine's Debian sources in $machine_sources (deb822 form)"

# Each deb stanza of the machine's sources again as deb-src, then trixie from bookworm's archive.
# Only source indexes come from trixie, so no trixie binary can be installed through this file.
wanted_list="$(
  printf '# Written by scripts/windows-deps.sh: the sources of the Windows build'"'"'s libraries.\n\n'
  awk '
    BEGIN { RS = ""; FS = "\n" }
    {
      types = ""; out = ""; uris = ""; signed = ""; field = ""; main = 0; enabled = 1
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^#/) continue
        if (line ~ /^[ \t]/) {
          out = out line "\n"
          if (field == "Signed-By") signed = signed "\n" line
          continue
        }
        field = line; sub(/:.*/, "", field)
        if (field == "Types") { types = line; continue }
        if (field == "Enabled" && line ~ /no/) enabled = 0
        if (field == "URIs") uris = line
        if (field == "Signed-By") signed = line
        if (field == "Suites") {
          suites = line; sub(/^Suites:/, "", suites)
          if ((" " suites " ") ~ /[ \t]bookworm[ \t]/) main = 1
        }
        out = out line "\n"
      }
      if (!enabled || types !~ /[ \t]deb([ \t]|$)/) next
      if (main && trixie_uris == "") { trixie_uris = uris; trixie_signed = signed }
      if (types !~ /deb-src/) printf "Types: deb-src\n%s\n", out
    }
    END {
      if (trixie_uris == "") exit 1
      printf "Types: deb-src\n%s\nSuites: trixie\nComponents: main\n", trixie_uris
      if (trixie_signed != "") print trixie_signed
    }
  ' "$machine_sources"
)" || die "found no bookworm archive in $machine_sources"

updated=0
apt_update() {
  [ "$updated" -eq 0 ] || return 0
  log "updating apt's package lists"
  "${SUDO[@]}" apt-get update -qq
  updated=1
}

if ! cmp -s <(printf '%s\n' "$wanted_list") "$src_list"; then
  log "writing $src_list"
  printf '%s\n' "$wanted_list" | "${SUDO[@]}" tee "$src_list" >/dev/null
  apt_update
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt_update
  log "installing ${missing[*]}"
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The files of each source package as "name size hash" lines, read from the indexes without
# downloading; the key and the checks after the download both use them. Each apt call rereads
# every list (there is no package cache here), so they are asked all at once.
declare -A files_of deb_files_of
print_uris() { # apt-get command words...
  local out
  out="$("${apt_get[@]}" --print-uris "$@" 2>/dev/null)" || return 1
  out="$(printf '%s\n' "$out" | awk '/^\x27/ { print $2, $3, $4 }')"
  [ -n "$out" ] || return 1
  printf '%s\n' "$out"
}
wanted=()
for entry in "${sources[@]}"; do
  IFS=: read -r name release _ <<<"$entry"
  wanted+=("$name/$release")
done
if ! all="$(print_uris source "${wanted[@]}")"; then
  # The lists may have been cleaned since the deb-src entries were written.
  apt_update
  if ! all="$(print_uris source "${wanted[@]}")"; then
    for pkg in "${wanted[@]}"; do
      print_uris source "$pkg" >/dev/null ||
        die "could not fetch the source of ${pkg%/*} from ${pkg#*/} (not in apt's lists)"
    done
    die "could not list the sources of ${wanted[*]}"
  fi
fi
for pkg in "${wanted[@]}"; do
  files_of[${pkg%/*}]="$(awk -v p="${pkg%/*}_" 'index($1, p) == 1' <<<"$all")"
done
all="$(print_uris download "${debs[@]}")" || die "could not fetch the packages ${debs[*]}"
for name in "${debs[@]}"; do
  deb_files_of[$name]="$(awk -v p="${name}_" 'index($1, p) == 1' <<<"$all")"
  [ -n "${deb_files_of[$name]}" ] || die "could not fetch the package $name"
done

key="$(
  {
    sha256sum <"$self"
    sha256sum <"$toolchain"
    for entry in "${sources[@]}"; do printf '%s\n%s\n' "$entry" "${files_of[${entry%%:*}]}"; done
    for name in "${debs[@]}"; do printf '%s\n' "${deb_files_of[$name]}"; done
    dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
      binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev libz-mingw-w64-dev libz-mingw-w64 cmake meson
  } | sha256sum | cut -c1-16
)"

# --- The cache ---------------------------------------------------------------------------------------

base="${PIBO_WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pibo/windows-deps}"
mkdir -p "$base"
base="$(cd "$base" && pwd -P)"
final="$base/$key"

exec 9>"$base/.lock"
if ! flock -n 9; then
  log "waiting for another run to finish"
  flock 9
fi
if [ -d "$final" ]; then
  log "up to date: $final"
  printf '%s\n' "$final" >&3
  exit 0
fi

# Scratch folders left by killed runs; none can be in use while this run holds the lock.
rm -rf "$base"/.build-*
# Built beside the cache and renamed into place at the end, so a failed run leaves nothing a later
# run would take.
work="$(mktemp -d "$base/.build-$key.XXXXXX")"
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
prefix="$work/prefix"
mkdir -p "$prefix"/{bin,lib/pkgconfig,include,share/licenses} "$work"/{dl,src,build}
jobs="$(nproc)"
# Keeps the scratch folder's random name out of the binaries.
map_flags="-ffile-prefix-map=$work/="
record="$prefix/share/windows-deps/sources.txt"
mkdir -p "$(dirname "$record")"

log "building into $final"

hash_ok() { # file algo:hex
  [ -f "$1" ] || return 1
  local tool
  case "${2%%:*}" in
    SHA256) tool=sha256sum ;;
    SHA512) tool=sha512sum ;;
    *) die "unexpected checksum ${2%%:*} for $(basename "$1")" ;;
  esac
  [ "$("$tool" <"$1" | cut -d' ' -f1)" = "${2#*:}" ]
}

unpack() { # tarball destination: the tarball's single top folder becomes the destination
  local tmp top
  tmp="$(mktemp -d "$work/unpack.XXXXXX")"
  tar -xf "$1" -C "$tmp"
  top=("$tmp"/*)
  if [ ${#top[@]} -eq 1 ] && [ -d "${top[0]}" ]; then
    mv "${top[0]}" "$2"
    rmdir "$tmp"
  else
    mv "$tmp" "$2"
  fi
}

# The copyright file of a binary package built from the same source version, for a source whose
# own debian/ folder could not be fetched.
binary_copyright() { # source version-without-epoch destination
  local bins="" full="" bin tmp
  read -r full bins < <(apt-cache showsrc --only-source "$1" | awk -v want="$2" '
    /^Binary:/ { b = $0; sub(/^Binary: */, "", b); gsub(/,/, "", b) }
    /^Version:/ { v = $2; sub(/^[0-9]+:/, "", v); if (v == want) { print $2, b; exit } }') || true
  for bin in $bins; do
    case "$bin" in *-udeb) continue ;; esac
    tmp="$(mktemp -d "$work/deb.XXXXXX")"
    if (cd "$tmp" && "${apt_get[@]}" download "$bin=$full" 2>/dev/null) &&
      dpkg-deb -x "$tmp"/*.deb "$tmp/root" && [ -f "$tmp/root/usr/share/doc/$bin/copyright" ] &&
      [ ! -L "$tmp/root/usr/share/doc/$bin/copyright" ]; then
      cp "$tmp/root/usr/share/doc/$bin/copyright" "$3"
      log "$1: took debian/copyright from $bin $full"
      return 0
    fi
  done
  return 1
}

fetch() { # name release [unpatched]: the source, hash-checked, unpacked into $work/src/<name>
  local name=$1 release=$2 how=${3:-} dl="$work/dl/$1" dir="$work/src/$1" skip=()
  [ "$how" != unpatched ] || skip=(--skip-patches)
  local fname sum version="" lost_upstream=() lost_debian=()
  mkdir -p "$dl"
  # apt fails the whole call for one missing file; what it did fetch is checked below.
  (cd "$dl" && "${apt_get[@]}" source --download-only "$name/$release") || true
  while read -r fname _ sum; do
    case "$fname" in *.dsc) version=${fname#"${name}_"} version=${version%.dsc} ;; esac
    hash_ok "$dl/$fname" "$sum" && continue
    case "$fname" in
      *.dsc | *.debian.tar.* | *.diff.gz | *.asc) lost_debian+=("$fname") ;;
      *) lost_upstream+=("$fname") ;;
    esac
  done <<<"${files_of[$name]}"
  if [ ${#lost_upstream[@]} -gt 0 ]; then
    die "could not fetch the source of $name from $release (${lost_upstream[*]})"
  fi
  if [ ${#lost_debian[@]} -eq 0 ]; then
    # Every file already matched the signed index's checksum.
    dpkg-source --no-check "${skip[@]}" -x "$dl/${name}_$version.dsc" "$dir"
    printf '%s %s (%s)%s\n' "$name" "$version" "$release" "${how:+ $how}" >>"$record"
    return
  fi
  # The mirror lacks Debian's packaging but has the upstream tarballs, checked above: build
  # those as dpkg-source would lay them out, without Debian's patches.
  log "warning: could not fetch ${lost_debian[*]} of $name from $release;" \
    "building its upstream tarball without Debian's patches"
  local tarball component
  for tarball in "$dl"/*.orig.tar.*; do
    case "$tarball" in *.asc) continue ;; esac
    unpack "$tarball" "$dir"
  done
  for tarball in "$dl"/*.orig-*.tar.*; do
    case "$tarball" in *.asc) continue ;; esac
    component=${tarball##*.orig-} component=${component%%.tar.*}
    unpack "$tarball" "$dir/$component"
  done
  [ -d "$dir" ] || die "could not fetch the source of $name from $release (no upstream tarball)"
  mkdir -p "$dir/debian"
  binary_copyright "$name" "$version" "$dir/debian/copyright" ||
    log "warning: no debian/copyright for $name $version; only upstream's licence files are kept"
  printf '%s %s (%s) upstream tarball only, without Debian'"'"'s patches\n' \
    "$name" "$version" "$release" >>"$record"
}

fetch_deb() { # name: the package unpacked into $work/debs
  local dl="$work/dl/debs" fname sum
  mkdir -p "$dl"
  (cd "$dl" && "${apt_get[@]}" download "$1") || true
  read -r fname _ sum <<<"${deb_files_of[$1]}"
  hash_ok "$dl/$fname" "$sum" || die "could not fetch the package $1 ($fname)"
  dpkg-deb -x "$dl/$fname" "$work/debs"
  printf '%s %s (binary)\n' "$1" "$(dpkg-deb -f "$dl/$fname" Version)" >>"$record"
}

# Copies licence texts into share/licenses/<package>, with the Debian licences they refer to,
# since the Windows zip has no /usr/share/common-licenses.
licences() { # package folder files-or-globs...
  local package=$1 dir=$2 pattern f dest="$prefix/share/licenses/$1"
  shift 2
  mkdir -p "$dest"
  for pattern in "$@"; do
    local found=0
    for f in "$dir"/$pattern; do
      [ -f "$f" ] || continue
      cp "$f" "$dest/"
      found=1
    done
    [ "$found" -eq 1 ] || die "$package: no licence file $pattern in $dir"
  done
}
debian_copyright() { # package copyright-file [name in the licence folder]
  local dest="$prefix/share/licenses/$1" ref
  mkdir -p "$dest"
  cp "$2" "$dest/${3:-copyright}"
  { grep -o '/usr/share/common-licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9]' "$2" || true; } | sort -u |
    while read -r ref; do
      if [ -e "$ref" ]; then cp -L "$ref" "$dest/"; fi
    done
}
source_licences() { # package upstream-files...: those and debian/copyright, when there is one
  local package=$1
  shift
  licences "$package" "$work/src/$package" "$@"
  if [ -f "$work/src/$package/debian/copyright" ]; then
    debian_copyright "$package" "$work/src/$package/debian/copyright"
  fi
}

cmake_build() { # package, then its CMake options
  local name=$1
  shift
  log "building $name"
  cmake -S "$work/src/$name" -B "$work/build/$name" -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPIBO_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_BINDIR=bin -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include \
    -DCMAKE_C_FLAGS="$map_flags" -DCMAKE_CXX_FLAGS="$map_flags" "$@"
  cmake --build "$work/build/$name" -j "$jobs"
  cmake --install "$work/build/$name" --strip
}

# --- Fetching ----------------------------------------------------------------------------------------

for entry in "${sources[@]}"; do
  IFS=: read -r name release how <<<"$entry"
  log "fetching $name from $release"
  fetch "$name" "$release" "$how"
done
for name in "${debs[@]}"; do
  log "fetching $name"
  fetch_deb "$name"
done

# --- Building ----------------------------------------------------------------------------------------

# SDL and SDL_image install their licence under their own names; it is kept once, with Debian's
# copyright, under the package's name like the others.
cmake_build libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
rm -rf "$prefix/share/licenses/SDL2"
source_licences libsdl2 LICENSE.txt

cmake_build libsdl2-image -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
rm -rf "$prefix/share/licenses/SDL2_image"
source_licences libsdl2-image LICENSE.txt
# With stb_image decoding PNG and JPEG, SDL2_image links neither libpng nor libjpeg, but its
# installed config still asks for them.
image_config="$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
[ -f "$image_config" ] || die "SDL2_image installed no $image_config"
sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT (SDL2IMAGE_BACKEND_STB OR SDL2IMAGE_BACKEND_WIC OR SDL2IMAGE_BACKEND_IMAGEIO) AND NOT SDL2IMAGE_VENDORED/' \
  "$image_config"
[ "$(grep -c '^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT (SDL2IMAGE_BACKEND_STB' "$image_config")" -eq 2 ] ||
  die "SDL2_imageConfig.cmake no longer looks for libpng and libjpeg where expected"

cmake_build freetype -DBUILD_SHARED_LIBS=ON -DFT_REQUIRE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
source_licences freetype LICENSE.TXT docs/FTL.TXT docs/GPLv2.TXT

cmake_build openal-soft -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
  -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF
source_licences openal-soft COPYING BSD-3Clause LICENSE-pffft 'fmt-*/LICENSE'

log "building libepoxy"
cat >"$work/meson-cross.ini" <<EOF
[binaries]
c = '$triplet-gcc-posix'
cpp = '$triplet-g++-posix'
ar = '$triplet-ar'
strip = '$triplet-strip'
windres = '$triplet-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = ['$prefix/lib/pkgconfig']
# Nothing built here runs on the host; plain wine as the wrapper would create ~/.wine.
needs_exe_wrapper = true

[built-in options]
c_args = ['$map_flags']

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
meson setup "$work/build/libepoxy" "$work/src/libepoxy" --cross-file "$work/meson-cross.ini" \
  --prefix "$prefix" --bindir bin --libdir lib --includedir include --buildtype release --strip \
  -Ddefault_library=shared -Degl=no -Dglx=no -Dx11=false -Dtests=false -Ddocs=false
meson compile -C "$work/build/libepoxy" -j "$jobs"
meson install -C "$work/build/libepoxy" --no-rebuild
source_licences libepoxy COPYING

cmake_build fmtlib -DBUILD_SHARED_LIBS=OFF -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON
source_licences fmtlib LICENSE.rst

# Only the tests link GoogleTest, so the Windows zip carries neither it nor its licence.
cmake_build googletest -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# Debian's assimp tarball lacks minizip, stb_image.h, utf8cpp and the DLL's resource script.
assimp_src="$work/src/assimp"
mkdir -p "$assimp_src"/contrib/{unzip,stb,utf8cpp/source} "$assimp_src/code/res"
cp "$work/src/zlib/contrib/minizip/"{crypt.h,ioapi.c,ioapi.h,unzip.c,unzip.h} "$assimp_src/contrib/unzip/"
# Assimp's list names a crypt.c; zlib's minizip keeps that code in crypt.h, which unzip.c includes.
printf '/* Empty: see crypt.h. */\n' >"$assimp_src/contrib/unzip/crypt.c"
cp "$work/debs/usr/include/stb/stb_image.h" "$assimp_src/contrib/stb/"
cp -R "$work/debs/usr/include/utf8cpp/." "$assimp_src/contrib/utf8cpp/source/"
cat >"$assimp_src/code/res/assimp.rc" <<'EOF'
#include <winver.h>
#include "revision.h"

VS_VERSION_INFO VERSIONINFO
FILEVERSION VER_FILEVERSION
PRODUCTVERSION VER_FILEVERSION
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_DLL
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904b0"
    BEGIN
      VALUE "FileDescription", "Open Asset Import Library"
      VALUE "FileVersion", VER_FILEVERSION_STR
      VALUE "OriginalFilename", VER_ORIGINAL_FILENAME_STR
      VALUE "ProductName", "Open Asset Import Library"
      VALUE "ProductVersion", VER_FILEVERSION_STR
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
EOF
cmake_build assimp -DBUILD_SHARED_LIBS=ON \
  -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_X_IMPORTER=ON \
  -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_ZLIB=OFF \
  -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF \
  -DASSIMP_WARNINGS_AS_ERRORS=OFF -DASSIMP_INSTALL_PDB=OFF
source_licences assimp LICENSE
debian_copyright assimp "$work/debs/usr/share/doc/libutfcpp-dev/copyright" utfcpp.copyright
debian_copyright assimp "$work/debs/usr/share/doc/libstb-dev/copyright" stb.copyright

# --- The runtime DLLs ----------------------------------------------------------------------------

# zlib: assimp's minizip comes from its source, and assimp and FreeType load zlib1.dll.
source_licences zlib LICENSE
zlib_dll="$(dpkg -L libz-mingw-w64 | grep "^$sysroot/.*/zlib1\.dll$" | head -n1)" ||
  die "libz-mingw-w64 ships no zlib1.dll under $sysroot"
cp "$zlib_dll" "$prefix/bin/"
debian_copyright libz-mingw-w64 /usr/share/doc/libz-mingw-w64/copyright

for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  path="$("$triplet-g++-posix" -print-file-name="$dll")"
  [ -f "$path" ] || die "the compiler knows no $dll"
  cp "$path" "$prefix/bin/"
  # Debian ships them with their symbols: libstdc++ alone would weigh 23 MB in the zip.
  "$triplet-strip" --strip-unneeded "$prefix/bin/$dll"
  owner="$(dpkg -S "$(readlink -f "$path")" | cut -d: -f1)"
  source_package="$(dpkg-query -W -f='${source:Package}' "$owner")"
  debian_copyright "$source_package" "/usr/share/doc/$owner/copyright"
done

# bin/ holds the DLLs alone: the Unix-only helper scripts some builds install are of no use there.
find "$prefix/bin" -type f ! -name '*.dll' -print -delete

# Every DLL in bin/ must find what it imports in bin/ or in Windows itself (a DLL mingw has an
# import library for).
declare -A in_bin
for dll in "$prefix"/bin/*.dll; do in_bin[$(basename "${dll,,}")]=1; done
unresolved=()
for dll in "$prefix"/bin/*.dll; do
  while read -r import; do
    lower=${import,,}
    [ -n "${in_bin[$lower]:-}" ] || [ -f "$sysroot/lib/lib${lower%.dll}.a" ] ||
      unresolved+=("$(basename "$dll") imports $import")
  done < <("$triplet-objdump" -p "$dll" | awk '/DLL Name:/ { print $3 }')
done
[ ${#unresolved[@]} -eq 0 ] || die "bin/ is not a complete DLL set: ${unresolved[*]}"

# --- Into place ----------------------------------------------------------------------------------

# The .pc files and CMake configs name the scratch prefix; point them where the prefix will live.
{ grep -rlIZF -- "$prefix" "$prefix" || true; } | xargs -0 -r sed -i "s|$prefix|$final|g"
if leftover="$(grep -rlF -- "$prefix" "$prefix")"; then
  die "files still name the scratch prefix: $leftover"
fi
mv "$prefix" "$final"
log "built $final in $((SECONDS - started)) s"
printf '%s\n' "$final" >&3
