#!/usr/bin/env bash
# Saving and loading in the sample game with the real mouse: the story's
# save button opens the save screen over the scene; saving into slot 1 shows
# the scene's thumbnail, the date and the last message on the slot; the quit
# button there ends the player with exit code 0. Started again, the title's
# load button shows the same slot, and loading it shows the saved scene
# again after the loading screen; a click goes on with the story, and the
# save button, a system button saved with the game, still opens the save
# screen.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24

SHOT_PREFIX=save
# differing A B [AREA]: how many pixels of AREA (default: all) differ.
differing() {
  local area="${3:-800x600+0+0}"
  convert "$1" -crop "$area" +repage "$WORK/a.png"
  convert "$2" -crop "$area" +repage "$WORK/b.png"
  compare -metric AE -fuzz 8% "$WORK/a.png" "$WORK/b.png" null: 2>&1 | awk '{print int($1)}'
}
# bright NAME AREA: the share (0-1) of light pixels in AREA: drawn text.
bright() { convert "$WORK/$1.png" -crop "$2" +repage -colorspace gray -threshold 60% -format "%[fx:mean]" info:; }
has_text() { awk -v m="$(bright "$1" "$2")" 'BEGIN { exit !(m > 0.02) }'; }
# press X Y LEFT: points at a button, waits for its hover picture (checked
# at LEFT, Y) and clicks it.
press() {
  local x="$1" y="$2" left="$3"
  xdotool mousemove --window "$WINDOW" "$x" "$y"
  for _ in $(seq 40); do
    sleep 0.25
    xdotool mousemove --window "$WINDOW" "$((x + 1))" "$y"
    shot press
    if colour_near "$(at press "$left" "$y")" "$BUTTON_HOVER"; then
      xdotool mousedown 1
      sleep 0.1
      xdotool mouseup 1
      return 0
    fi
  done
  fail "the button at $x,$y never showed its hover picture" press
}

ROOM=219,201,165
MINA=192,64,96
SAVE_BUTTON="660 25 625"
SLOT1_SAVE="690 155 635"
SLOT1_LOAD="$SLOT1_SAVE"
SLOT1_AREA="560x90+60+110"
SLOT1_THUMB="95x70+70+120"
SLOT1_DATE="400x22+180+124"
SLOT1_MESSAGE="400x22+180+154"
SLOT2_BUTTON_AT="700 265"
SLOT2_EMPTY_TEXT="400x22+180+254"
SLOT_BUTTON=40,90,70
QUIT="535 505 440"
BACK="315 505 220"
PANEL=12,14,32

# The story: the room, Mina faded in, the first message.
start_player
current_window
xdotool mousemove --window "$WINDOW" 700 580
press_start
scene() { colour_near "$(at "$1" 100 100)" "$ROOM" && colour_near "$(at "$1" 400 260)" "$MINA" && has_text "$1" 700x100+50+470; }
until_shot scene 40 scene || fail "the story's first scene did not show" scene
sleep 1.5
shot scene

# The save screen over the scene, with empty slots.
press $SAVE_BUTTON
save_screen() { colour_near "$(at "$1" 600 190)" "$PANEL" && ! colour_near "$(at "$1" 100 100)" "$ROOM"; }
until_shot save-screen 30 save_screen || fail "the save button did not open the save screen" save-screen
sleep 0.5
shot save-screen
colour_near "$(at save-screen 117 155)" "$PANEL" || fail "slot 1 shows a thumbnail before any save" save-screen
has_text save-screen "$SLOT1_DATE" && fail "slot 1 shows a date before any save" save-screen
[ -e "$GAME/savedata/save1.dat" ] && fail "slot 1 exists before any save" save-screen

# Saving into slot 1: its thumbnail is the scene, shrunk; date and message show.
press $SLOT1_SAVE
saved() { [ -s "$GAME/savedata/save1.dat" ] && colour_near "$(at "$1" 75 125)" "$ROOM" 20; }
until_shot saved 30 saved || fail "saving did not show the scene's thumbnail on slot 1" saved
sleep 0.5
shot saved
# Mina stands in the middle of the thumbnail (her dress at 400,260 of the scene).
colour_near "$(at saved $((70 + 400 * 95 / 800)) $((120 + 260 * 70 / 600)))" "$MINA" 40 ||
  fail "the thumbnail does not show Mina" saved
has_text saved "$SLOT1_DATE" || fail "slot 1 shows no date" saved
has_text saved "$SLOT1_MESSAGE" || fail "slot 1 shows no last message" saved
has_text saved 400x22+180+344 && fail "slot 3 shows a date though only slot 1 was saved" saved
ls "$GAME/savedata" | grep -v -e '^save1\.dat$' -e '^system\.dat$' -e '^skip\.dat$' &&
  fail "a stray file is left in savedata" saved

# The quit button on the save screen ends the player with exit code 0.
press $QUIT
player_ends 5
[ "$PLAYER_CODE" = "0" ] || { echo "exit code $PLAYER_CODE after quitting"; cat "$WORK/player.log"; exit 1; }

# Again: the title's load button shows the same slot, and only its load button.
start_player
current_window
xdotool mousemove --window "$WINDOW" 700 580
title() { colour_near "$(at "$1" 310 355)" "$BUTTON_IDLE"; }
until_shot title 40 title || fail "the title did not show after the restart" title
press 400 355 310
load_screen() { colour_near "$(at "$1" 600 190)" "$PANEL" && [ "$(differing "$WORK/$1.png" "$WORK/saved.png" "$SLOT1_AREA")" -lt 600 ]; }
until_shot load-screen 30 load_screen || fail "the load screen does not show slot 1 as it was saved" load-screen
read -r x y <<<"$SLOT2_BUTTON_AT"
colour_near "$(at load-screen "$x" "$y")" "$SLOT_BUTTON" 30 && fail "empty slot 2 offers a load button" load-screen
has_text load-screen "$SLOT2_EMPTY_TEXT" || fail "empty slot 2 does not say it is empty" load-screen

# Loading: the loading screen, then the saved scene as it was.
press $SLOT1_LOAD
loading() { colour_near "$(at "$1" 100 100)" 0,0,0 && colour_near "$(at "$1" 400 300)" 0,0,0; }
until_shot loading 20 loading || fail "no loading screen showed" loading
restored() { [ "$(differing "$WORK/$1.png" "$WORK/scene.png")" -lt 2000 ]; }
until_shot restored 30 restored || fail "the loaded scene differs from the saved one" restored
sleep 1
shot restored
restored restored || fail "the loaded scene changed after it showed" restored

# The save button came back with the game and opens the save screen; back
# returns to the scene.
press $SAVE_BUTTON
until_shot save-again 30 save_screen || fail "the save button does not work after the load" save-again
press $BACK
until_shot back 30 restored || fail "back did not return to the loaded scene" back

# A click goes on with the story: the next message replaces the first.
xdotool mousemove --window "$WINDOW" 400 300
click 400 300
next_message() { [ "$(differing "$WORK/$1.png" "$WORK/scene.png" 700x120+50+470)" -gt 300 ] && colour_near "$(at "$1" 100 100)" "$ROOM"; }
until_shot next 30 next_message || fail "a click did not go on with the story after the load" next
if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then
  for name in scene save-screen saved load-screen loading restored save-again back next; do keep "$name"; done
fi
close_player 10
echo "save and load test passed"
