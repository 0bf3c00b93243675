#!/usr/bin/env bash
# The Windows player, cross-built here, and the sample game ready to ship:
#   build-windows/                       the player (sorivane.exe) and its
#                                        unit tests, built with MinGW-w64
#   build-windows/player/                the Windows player's folder:
#                                        sorivane.exe and the DLLs it needs
#   build-windows/sorivane-sample/       the game folder: that player,
#                                        chapter/, resource/, font/
#   build-windows/sorivane-sample-windows.zip   the same folder, zipped
# The libraries come from scripts/windows-deps.sh (built once into its cache
# outside the checkout). The game folder is made by the Linux tree's
# sorivane-build from the sample's sources with --windows build-windows/player,
# as an author makes a Windows game folder of their own.
# A second run rebuilds only what changed in the player, and copies only
# what changed into the game folder.
# Usage: scripts/windows.sh [--with-tests]   (--with-tests: also the unit
# tests, build-windows/tests/windows/sorivane_tests.exe, with their DLLs)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${SORIVANE_WINDOWS_JOBS:-2}"
targets=(sorivane)
if [ "${1:-}" = --with-tests ]; then targets+=(sorivane_tests); fi

# Its progress goes to standard error, so a log the caller keeps is never
# reopened (and emptied) by a tee; its standard output is the prefix alone.
prefix="$(scripts/windows-deps.sh)"

# quietly LOG COMMAND...: runs a build step with its output in LOG, shown
# (its end) only when the step fails.
quietly() {
  local log="$1"
  shift
  mkdir -p "$(dirname "$log")"
  "$@" >"$log" 2>&1 || { tail -n 40 "$log"; echo "failed; the whole log: $log"; return 1; }
}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The authoring tools run here, from the Linux tree.
if [ ! -f build/CMakeCache.txt ]; then
  quietly build/configure.log cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORIVANE_WERROR=ON \
    "${launcher[@]}"
fi
quietly build/windows-sample.log nice -n 10 cmake --build build -j "$jobs" --target sorivane-build

if [ ! -f build-windows/CMakeCache.txt ]; then
  quietly build-windows/configure.log cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DSORIVANE_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORIVANE_WERROR=ON "${launcher[@]}"
fi
quietly build-windows/build.log nice -n 10 cmake --build build-windows -j "$jobs" --target "${targets[@]}"

# Where the DLLs a Windows program imports are found: the cross-built
# libraries, then MinGW-w64's own runtime. Anything else is Windows' own.
dll_folders=("$prefix/bin" /usr/x86_64-w64-mingw32/lib)
for folder in /usr/lib/gcc/x86_64-w64-mingw32/*-posix; do dll_folders+=("$folder"); done

# copy_imports FILE FOLDER: copies every DLL FILE needs, and what those need,
# into FOLDER, with their times kept: a copy of an unchanged DLL looks
# unchanged to sorivane-build.
copy_imports() {
  local dll folder
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print $3}'); do
    [ -f "$2/$dll" ] && continue
    for folder in "${dll_folders[@]}"; do
      if [ -f "$folder/$dll" ]; then
        cp -p "$folder/$dll" "$2/$dll"
        copy_imports "$2/$dll" "$2"
        break
      fi
    done
  done
}

# The player's folder, made afresh (a DLL the player no longer needs goes),
# the stripped program keeping the time of the one the build linked.
player=build-windows/player
rm -rf "$player"
mkdir -p "$player"
x86_64-w64-mingw32-strip -p -o "$player/sorivane.exe" build-windows/src/sorivane.exe
copy_imports "$player/sorivane.exe" "$player"
# The unit tests run from the build tree, with the same DLLs beside them.
if [ -f build-windows/tests/windows/sorivane_tests.exe ]; then
  copy_imports build-windows/tests/windows/sorivane_tests.exe build-windows/tests/windows
fi

game=build-windows/sorivane-sample
quietly build-windows/sample.log build/tools/sorivane-build examples/demo "$game" --windows "$player"
# The build's notes stay out, and so would saves of a game played in place.
rm -f build-windows/sorivane-sample-windows.zip
(cd build-windows && zip -qr sorivane-sample-windows.zip sorivane-sample \
  -x 'sorivane-sample/.sorivane-build' 'sorivane-sample/savedata/*')
echo "Windows game folder: $game ($(ls "$game" | tr '\n' ' '))"
echo "zipped: build-windows/sorivane-sample-windows.zip ($(du -h build-windows/sorivane-sample-windows.zip | cut -f1))"
