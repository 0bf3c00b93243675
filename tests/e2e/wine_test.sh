#!/usr/bin/env bash
# The Windows player (sorivane.exe, cross-built by scripts/windows.sh) on
# the sample game under Wine, in a window on its own Xvfb: the title shows
# (its buttons' pixels), a click on start begins the story, its first
# message shows (Japanese text drawn with the game's own font), saving
# into slot 1 writes savedata\save1.dat whole and shows the thumbnail, and
# the quit button ends the player with exit code 0. Then the same player,
# moved to a folder of its own, is started on that game with --game and
# --start, both named in Japanese, and shows the title.
# Usage: wine_test.sh LINUX_BUILD_DIR WINDOWS_GAME_FOLDER
# (the Linux tree gives the screen tools and the slot checker).
# Wine keeps its prefix in ${SORIVANE_WINDOWS_CACHE:-~/.cache/sorivane-windows}/wine;
# the first run makes it (some 30 s).
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp (sorivane-wine-*.png).
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 wine
# A folder named in several scripts: the player takes its paths through
# Windows' wide-character calls.
GAME="$WORK/ゲーム-é😀"
cp -r "$2" "$GAME"

export WINEPREFIX="${SORIVANE_WINDOWS_CACHE:-$HOME/.cache/sorivane-windows}/wine"
export WINEDEBUG=-all
# No Mono or Gecko installer prompts while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >"$WORK/wineboot.log" 2>&1 || { cat "$WORK/wineboot.log"; exit 1; }
  wineserver --wait
fi

ROOM=219,201,165
MINA=192,64,96
PANEL=12,14,32
SAVE_BUTTON="660 25 625"
SLOT1_BUTTON="690 155 635"
QUIT_BUTTON="535 505 440"
SLOT1_DATE="400x22+180+124"
SLOT1_MESSAGE="400x22+180+154"

# Wine runs the player (its process becomes the Windows program's, so its
# exit code is the player's); a new Wine prefix takes longer to start.
START_SECONDS=60 start_player wine sorivane.exe
current_window
until_shot title 100 title_idle || fail "the title did not show" title
echo "[${SECONDS}s] title shown"

press_start
first_scene() { is "$1" 100 100 "$ROOM" && is "$1" 400 260 "$MINA" && has_text "$1" 700x100+50+470; }
until_shot scene 60 first_scene || fail "a click on start did not begin the story with its first message" scene
still scene || fail "the first scene did not come to rest" scene
echo "[${SECONDS}s] the story's first message shown"

press $SAVE_BUTTON
save_screen() { is "$1" 600 190 "$PANEL" && ! is "$1" 100 100 "$ROOM"; }
until_shot save-screen 40 save_screen || fail "the save button did not open the save screen" save-screen
still save-screen || fail "the save screen did not come to rest" save-screen
press $SLOT1_BUTTON
saved() { [ -s "$GAME/savedata/save1.dat" ] && is "$1" 75 125 "$ROOM" 20; }
until_shot saved 40 saved || fail "saving did not write savedata\\save1.dat and show the thumbnail" saved
still saved || fail "the save screen did not come to rest after saving" saved
is saved $((70 + 400 * 95 / 800)) $((120 + 260 * 70 / 600)) "$MINA" 40 || fail "the thumbnail does not show Mina" saved
has_text saved "$SLOT1_DATE" || fail "slot 1 shows no date" saved
has_text saved "$SLOT1_MESSAGE" || fail "slot 1 shows no last message" saved
"$BUILD_DIR/tests/e2e/sorivane-slot-check" "$GAME/savedata/save1.dat" >"$WORK/slot-check.txt" ||
  { cat "$WORK/slot-check.txt"; fail "slot 1 is not whole" saved; }
ls -A "$GAME/savedata" | grep -v -x -e save1.dat -e system.dat -e skip.dat && fail "a stray file is left in savedata" saved
# The read marks are written under their lock as the story goes on.
for _ in $(seq 20); do [ -s "$GAME/savedata/skip.dat" ] && break; sleep 0.3; done
[ -s "$GAME/savedata/skip.dat" ] || { ls -la "$GAME/savedata"; fail "no read marks in savedata\\skip.dat" saved; }
grep -q "could not write" "$WORK/player.log" && { cat "$WORK/player.log"; fail "the player could not write a file" saved; }
echo "[${SECONDS}s] saved into slot 1"

press $QUIT_BUTTON
player_ends 30
ended_well "the quit button"

# Windows hands a program its arguments in the ANSI code page, which holds
# neither the game folder's name nor the chapter's: the player must read
# the wide command line to find either.
PLAYER_FOLDER="$WORK/プレイヤー"
mkdir "$PLAYER_FOLDER"
mv "$GAME/sorivane.exe" "$GAME"/*.dll "$PLAYER_FOLDER/"
START_SECONDS=60 start_player wine "$PLAYER_FOLDER/sorivane.exe" --game "$(winepath -w "$GAME")" --start タイトル/タイトル画面
current_window
until_shot title-by-name 100 title_idle ||
  fail "the player started with --game and --start named in Japanese did not show the title" title-by-name
echo "[${SECONDS}s] title shown from $(basename "$PLAYER_FOLDER")/ with --game $(basename "$GAME")"
close_player 30
ended_well "closing the window"

if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then
  for name in title scene save-screen saved title-by-name; do keep "$name"; done
fi
echo "wine test passed"
