#!/usr/bin/env bash
# Everything the Windows build needs that is not in the repository:
#   - Debian's MinGW-w64 cross compilers and Wine (apt-get);
#   - a deb-src entry for the archive the machine already uses;
#   - SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, FreeType, libogg and libvorbis,
#     cross-built from Debian's source packages (with Debian's
#     patches) into a cache outside the checkout:
#       ${SORIVANE_WINDOWS_CACHE:-$HOME/.cache/sorivane-windows}/prefix
# Each library keeps a stamp of its source version, build options and the
# stamps of the libraries it links; a later run skips the ones whose stamp
# still matches, so only a new source version (or new options) builds
# again, and with it what is built on top of it.
# Nothing is downloaded from anywhere but the machine's Debian archive.
#
# Only what the player decodes is built in: PNG, JPEG, BMP and GIF pictures
# (PNG and JPEG through the stb decoder Debian ships inside SDL2_image, PNG
# screenshots through its miniz), WAV, Ogg Vorbis (libvorbis) and MP3
# (dr_mp3, inside SDL2_mixer) sounds, TrueType fonts without HarfBuzz and
# without compressed font files (so neither libpng nor zlib is needed).
#
# Prints the prefix on standard output, and nothing else there: what it does
# goes to standard error. Uses two cores at low priority: the machine is
# shared.
set -euo pipefail
exec 3>&1 1>&2
cd "$(dirname "$0")/.."
repo="$PWD"
cache="${SORIVANE_WINDOWS_CACHE:-$HOME/.cache/sorivane-windows}"
prefix="$cache/prefix"
jobs="${SORIVANE_WINDOWS_JOBS:-2}"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

tools=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev wine64 wine dpkg-dev cmake ninja-build zip unzip xvfb xdotool imagemagick)

install_tools() {
  local missing=() package
  for package in "${tools[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# The same archive's sources, beside its binaries: a copy of each Debian
# entry with deb-src for its type (deb822 files and one-line lists alike).
add_source_entry() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^(Types:.*deb-src|deb-src )' "${lists[@]}"; then return; fi
  local file entries=""
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -q 'debian' "$file" || continue
    entries+="$(sed -E 's/^Types:.*/Types: deb-src/' "$file")"$'\n\n'
  done
  if [ -n "$entries" ]; then
    printf '%s' "$entries" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/sorivane-src.sources >/dev/null
  else
    grep -hsE '^deb .*debian' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/sorivane-src.list >/dev/null
  fi
  echo "Added the archive's sources to apt"
  "${sudo_cmd[@]}" apt-get update -q
}

# fetch PACKAGE: prints the version whose source is (now) in $cache/src,
# newest first; versions a mirror does not serve are noted and passed over.
fetch() {
  local package="$1" version upstream
  mkdir -p "$cache/src"
  while read -r version; do
    upstream="${version#*:}"
    if [ -f "$cache/src/${package}_${upstream}.dsc" ]; then echo "$version"; return; fi
    [ -f "$cache/src/${package}_${upstream}.unavailable" ] && continue
    if (cd "$cache/src" && apt-get source -q --download-only "$package=$version" >/dev/null 2>&1); then
      echo "$version"
      return
    fi
    touch "$cache/src/${package}_${upstream}.unavailable"
  done < <(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -u | sort -rV)
  echo "no source of $package could be fetched from the archive" >&2
  return 1
}

# prepare_PACKAGE SOURCE-FOLDER: what a package's source needs before
# MinGW's tools accept it (part of the package's stamp).
# The .def files name the DLLs as MSVC builds call them (ogg.dll) or not at
# all, which MinGW's linker refuses; without the LIBRARY line the DLL's
# own file name (libogg.dll) is the one its users import.
prepare_libogg() { sed -i '/^LIBRARY/d' "$1"/win32/*.def; }
prepare_libvorbis() { sed -i '/^LIBRARY/d' "$1"/win32/*.def; }
prepare() {
  if declare -F "prepare_$1" >/dev/null; then "prepare_$1" "$2"; fi
}

# library PACKAGE "LINKED PACKAGES" CMAKE-OPTIONS...: fetches, unpacks and
# cross-builds one source package unless its stamp matches.
library() {
  local package="$1" linked="$2" version stamp_file stamp work log dependency
  shift 2
  version="$(fetch "$package")"
  stamp="$version | $compiler | $* | $(declare -f "prepare_$package" || true)"
  for dependency in $linked; do
    stamp+=" | $dependency: $(sha1sum <"$cache/stamps/$dependency" | cut -d' ' -f1)"
  done
  stamp_file="$cache/stamps/$package"
  if [ -f "$stamp_file" ] && [ "$(cat "$stamp_file")" = "$stamp" ]; then
    echo "cached: $package $version"
    return
  fi
  echo "building: $package $version"
  work="$cache/work/$package"
  log="$cache/work/$package.log"
  rm -rf "$work"
  mkdir -p "$work" "$cache/stamps"
  if ! dpkg-source -x "$cache/src/${package}_${version#*:}.dsc" "$work/source" >"$log" 2>&1 ||
    ! prepare "$package" "$work/source" >>"$log" 2>&1 ||
    ! nice -n 10 cmake -S "$work/source" -B "$work/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSORIVANE_WINDOWS_PREFIX="$prefix" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF "$@" >>"$log" 2>&1 ||
    ! nice -n 10 cmake --build "$work/build" -j "$jobs" >>"$log" 2>&1 ||
    ! cmake --install "$work/build" >>"$log" 2>&1; then
    tail -n 40 "$log"
    echo "building $package failed; its log: $log" >&2
    exit 1
  fi
  echo "$stamp" >"$stamp_file"
  rm -rf "$work"
}

install_tools
add_source_entry
# Asked only now: on the run that installs it, there was none before.
compiler="$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n1 || true)"

library libogg "" -DINSTALL_DOCS=OFF
library libvorbis "libogg"
library freetype "" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
library libsdl2 "" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
library libsdl2-image "libsdl2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
library libsdl2-mixer "libsdl2 libogg libvorbis" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON
library libsdl2-ttf "libsdl2 freetype" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

echo "$prefix" >&3
