#!/usr/bin/env bash
# The unit tests built for Windows (scripts/windows.sh puts their DLLs
# beside them), run under Wine with SDL's dummy video and audio drivers.
# Tests of Linux-only things are not built into this program; see
# tests/windows/CMakeLists.txt. Extra arguments go to the test program
# (for example --gtest_filter='Sjis*').
# Usage: wine_unit_tests.sh BUILD_WINDOWS_DIR [GTEST ARGUMENTS...]
set -euo pipefail
build="$1"
shift
export WINEPREFIX="${SORIVANE_WINDOWS_CACHE:-$HOME/.cache/sorivane-windows}/wine"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi
cd "$build/tests/windows"
exec wine sorivane_tests.exe --gtest_brief=1 "$@"
