#!/usr/bin/env bash
# An author's first five minutes: sorivane-build --new writes a game,
# sorivane-build makes it playable, and it plays to its end with the mouse:
# start, the story's messages, saving, the choice, the ending and back to
# the title; the load screen brings the saved place back; quit ends the
# player (played by --game from another folder). Then, in author mode, an edited message comes on screen with F5.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 new-game

SRC="$WORK/my-game"
GAME="$WORK/my-game-built"
"$BUILD_DIR/tools/sorivane-build" --new "$SRC" >/dev/null
"$BUILD_DIR/tools/sorivane-build" "$SRC" "$GAME" --player "$BUILD_DIR/play/sorivane" >"$WORK/build.log" ||
  { cat "$WORK/build.log"; fail "the new game did not build clean"; }
grep -qx "no problems found" "$WORK/build.log" || { cat "$WORK/build.log"; fail "the new game has findings"; }

# The title's column: start 285, load 355, quit 425; idle navy.
title_idle_here() {
  xdotool mousemove --window "$WINDOW" 700 580
  is "$1" 310 285 "$BUTTON_IDLE" && is "$1" 310 355 "$BUTTON_IDLE" && is "$1" 310 425 "$BUTTON_IDLE"
}
choice_shown() { is "$1" 260 275 "$BUTTON_IDLE" && is "$1" 260 345 "$BUTTON_IDLE"; }
save_shown() { is "$1" 695 28 "$BUTTON_IDLE"; }
slot_shown() { is "$1" 260 275 "$BUTTON_IDLE"; }

# One installed player serves many games: the build's own player plays
# this one by --game, and its save goes to this game's folder.
(cd "$WORK" && exec "$BUILD_DIR/play/sorivane" --game "$GAME" >"$WORK/player.log" 2>&1) &
PLAYER_PID=$!
current_window
until_shot title 40 title_idle_here || fail "the title did not show its three buttons" title
keep title

press 400 285 310
until_shot story 40 save_shown || fail "the story did not begin with its save button" story
keep story
# Save at the first message, then read on to the choice.
press 740 28 695
for _ in $(seq 50); do [ -s "$GAME/savedata/save1.dat" ] && break; sleep 0.1; done
[ -s "$GAME/savedata/save1.dat" ] || fail "the save button wrote no save1" story
click_until choice 40 400 200 choice_shown || fail "the story did not reach its choice" choice
keep choice
press 400 275 260
click_until ending 40 400 200 title_idle_here || fail "the story did not end on the title" ending

# The load screen's slot brings the saved place back: the story with its save button.
press 400 355 310
until_shot load 20 slot_shown || fail "the load screen shows no slot" load
keep load
press 400 275 260
until_shot loaded 40 save_shown || fail "loading the slot did not bring the story back" loaded
keep loaded
click_until back 40 400 200 choice_shown || fail "the loaded story did not reach its choice" back
press 400 345 260
click_until again 40 400 200 title_idle_here || fail "the other answer did not end on the title" again
press 400 425 310
player_ends 20
ended_well "the quit button"

# Author mode: an edited message, built again, comes on screen with F5.
(cd "$GAME" && exec ./sorivane --dev >"$WORK/player.log" 2>&1) &
PLAYER_PID=$!
current_window
until_shot title-dev 40 title_idle_here || fail "the title did not show in author mode" title-dev
press 400 285 310
until_shot story-dev 40 save_shown || fail "the story did not begin in author mode" story-dev
sleep 2
shot before
keep before
sed -i 's/Hello! This is your first game./Changed, then F5 pressed: here./' "$SRC/chapter/story/story.seq"
"$BUILD_DIR/tools/sorivane-build" "$SRC" "$GAME" >"$WORK/build.log" || { cat "$WORK/build.log"; fail "the edit broke the build"; }
xdotool key --window "$WINDOW" F5
text_changed() { [ "$(differing "$1" before 800x160+0+440)" -gt 200 ]; }
until_shot reloaded 20 text_changed || fail "F5 did not show the edited message" reloaded
keep reloaded
grep -q "scripts read again" "$WORK/player.log" || { cat "$WORK/player.log"; fail "the player did not say it read the scripts"; }
close_player 20
ended_well "closing the author's window"
echo "new game: built, played to its end, saved, loaded, quit; F5 showed the edited message"
