#!/usr/bin/env bash
# The unit tests built for Windows (scripts/windows.sh --with-tests puts
# their DLLs beside them), run under Wine with SDL's dummy video and audio
# drivers. Test files of Linux-only things are not built into this
# program; it reports each as a skipped test (LeftOutOnWindows.*) and
# prints its reason, as it does for every test skipped at run time.
# Extra arguments go to the test program (for example
# --gtest_filter='Sjis*').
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
# Every Windows has a Japanese font in its fonts folder, which the player
# falls back on when a game names a face it lacks; a new Wine prefix has
# none there (Wine keeps its own fonts elsewhere). The machine's Japanese
# font (Debian's fonts-vlgothic, which the Linux tests use too) is
# copied into the prefix's fonts folder.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
japanese=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
if [ -f "$japanese" ] && [ ! -f "$fonts/$(basename "$japanese")" ]; then
  mkdir -p "$fonts"
  cp "$japanese" "$fonts/"
fi
cd "$build/tests/windows"
status=0
wine sorivane_tests.exe --gtest_brief=1 "$@" || status=$?
# The prefix's Wine session ends with this run: a Windows player started
# next in the same prefix (the Wine end-to-end test) would otherwise join a
# session begun without a display and find no window system.
wineserver --wait
exit "$status"
