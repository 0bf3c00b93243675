#!/usr/bin/env bash
# The sample game played through as a player would, with the real mouse in
# a real window: every option changed (each live value checked on screen,
# the screen mode switched both ways), the story played to its end on one
# branch with the backlog opened on the way, the cleared badge on the title,
# the title's backlog and quit button; then a second start, where the read
# text is skipped, the other branch is taken and the story is played to its
# end again. Afterwards the player's files hold what was set.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp (sorivane-play-*.png).
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24

PLAYED_BADGE=230,180,40
CLEARED_BADGE=200,70,110
RIGHT_CARD=40,180,80
HALL_FLOOR=20,80,75
HALL_LAMP=240,220,150
MOON=255,246,214
SORA_COAT=36,52,104
STAR=255,226,90
DAWN_SKY=110,150,210
PANEL_AREA="700x320+50+50"
MESSAGE_AREA="760x150+20+435"

SHOT_PREFIX=play
stage() { echo "[${SECONDS}s] $1"; }
is() { colour_near "$(pixel "$WORK/$1.png" "$2" "$3")" "$4" "${5:-12}"; }
crop() { convert "$WORK/$1.png" -crop "$2" +repage "$WORK/$3.png"; }
differing() { compare -metric AE -fuzz 8% "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 | awk '{print int($1)}'; }
same() { [ "$(differing "$1" "$2")" -lt 10 ]; }
white() { convert "$WORK/$1.png" -colorspace Gray -threshold 90% -format "%[fx:int(mean*w*h+0.5)]" info:; }

# click_until NAME TRIES X Y CONDITION...: clicks at (X, Y) until the
# condition holds on a screenshot taken before each click.
click_until() {
  local name="$1" tries="$2" x="$3" y="$4"
  shift 4
  for _ in $(seq "$tries"); do
    shot "$name"
    "$@" "$name" && return 0
    click "$x" "$y"
    sleep 0.4
  done
  return 1
}
title_idle() { xdotool mousemove --window "$WINDOW" 700 580; title_shown "$WORK/$1.png"; }
setting() { tr -d '\r' <"$GAME/setting.ini" | awk -F= -v k="$1" '$1 == k {print $2}'; }

# --- Option screen: its value boxes. box-NAME.png holds what the box NAME
# shows now; a press of an option button must change it.
BOXES=(se:96x36+452+122 bgm:96x36+452+192 wait:96x36+452+262 skip:96x36+452+402)
box_area() { local box; for box in "${BOXES[@]}"; do [ "${box%%:*}" = "$1" ] && echo "${box#*:}"; done; }
options_shown() {
  is "$1" 500 127 16,18,30 || return 1
  local box
  for box in se bgm wait skip; do
    crop "$1" "$(box_area "$box")" "$1-$box"
    [ "$(white "$1-$box")" -gt 20 ] || return 1
  done
}
keep_boxes() { local box; for box in se bgm wait skip; do cp "$WORK/$1-$box.png" "$WORK/box-$box.png"; done; }
# press X Y BOX: points at an option button, waits for its hover effect,
# clicks, and waits until BOX shows something new (clicking once more if
# the first press came before the button noticed the pointer).
CHANGES=0
press() {
  local x="$1" y="$2" box="$3" name
  CHANGES=$((CHANGES + 1))
  name="opt$CHANGES"
  xdotool mousemove --window "$WINDOW" "$x" "$y"
  box_changed() { crop "$1" "$(box_area "$box")" "$1-$box" && ! same "$1-$box" "box-$box"; }
  for _ in 1 2 3; do
    sleep 0.5
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
    if until_shot "$name" 10 box_changed; then
      cp "$WORK/$name-$box.png" "$WORK/box-$box.png"
      LAST="$name"
      return 0
    fi
  done
  fail "the $box box did not change after the button at $x,$y" "$name"
}
is_hovered() { is "$3" $(($1 - 25)) $(($2 - 15)) "$BUTTON_HOVER"; }

start_player
current_window
until_shot title 40 title_idle || fail "the title did not show" title
is title 680 45 "$CLEARED_BADGE" && fail "the cleared badge shows before the story was ever finished" title

stage "title shown"
click 400 425
until_shot options 30 options_shown || fail "the options button did not open the option screen with its values" options
keep_boxes options
INITIAL=options
same options-se options-bgm || fail "sound-effect and music volume start alike (50) but look different" options
press 410 140 se          # sound effects 50 -> 40
same box-bgm options-bgm || fail "the music box changed with the sound-effect button" "$LAST"
press 410 210 bgm         # music 50 -> 40: reads like the sound effects now
same box-bgm box-se || fail "music at 40 does not read like sound effects at 40" "$LAST"
press 590 210 bgm         # 50
same box-bgm options-bgm || fail "music back at 50 does not read as it did" "$LAST"
press 590 210 bgm         # 60
press 590 280 wait        # slower: 2 -> 3
press 410 280 wait        # 2 again
same box-wait options-wait || fail "message wait back at 2 does not read as it did" "$LAST"
press 410 280 wait        # faster: 1
press 410 280 wait        # 0: whole messages at once for the rest of the test
press 410 420 skip        # auto-skip on
cp "$WORK/box-skip.png" "$WORK/skip-on.png"
press 590 420 skip        # off
same box-skip options-skip || fail "auto-skip off does not read as it did" "$LAST"
press 410 420 skip        # on again, kept for the second play
same box-skip skip-on || fail "auto-skip on does not read as before" "$LAST"
shot options-set
[ "$(setting SEVolume)" = 40 ] && [ "$(setting BGMVolume)" = 60 ] && [ "$(setting MesWait)" = 0 ] ||
  { cat "$GAME/setting.ini"; fail "setting.ini does not hold the options as set" "$LAST"; }

stage "options changed"
# Full screen and back: the picture scaled by 1.6 between bars of 32, the
# values still in their boxes.
xdotool mousemove --window "$WINDOW" 625 350
until_shot hover 20 is_hovered 625 350 || fail "the full-screen button did not show its hover picture" hover
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
for _ in $(seq 30); do sleep 0.3; [ "$(setting WindowMode)" = 0 ] && break; done
[ "$(setting WindowMode)" = 0 ] || fail "the full-screen button did not switch" hover
current_window
cover_screen
full_shown() { screenshot "$WORK/$1.png" && is "$1" 640 10 0,0,0 && is "$1" 730 240 16,18,30 20; }
until_shot full 30 full_shown || fail "the option screen is not shown scaled in full screen" full
xdotool mousemove --window "$WINDOW" 728 592
sleep 0.5
click 728 592
for _ in $(seq 30); do sleep 0.3; [ "$(setting WindowMode)" = 1 ] && break; done
[ "$(setting WindowMode)" = 1 ] || fail "the window button did not switch back" full
current_window
geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}')"
[ "$geometry" = 800x600 ] || fail "back in a window of $geometry, not 800x600" full
until_shot windowed 30 options_shown || fail "the option screen did not come back in a window" windowed
for box in se bgm wait skip; do
  same "windowed-$box" "box-$box" || fail "the $box box lost its value over the screen-mode switch" windowed
done

stage "screen mode switched both ways"
click 400 505
until_shot title2 30 title_idle || fail "the back button did not return to the title" title2

# --- First play: the counting branch, the backlog on the way, the end.
press_start
counting() { is "$1" 200 310 "$RIGHT_CARD"; }
click_until story 60 400 300 counting || fail "the choice did not lead to the counting scene" story
sleep 0.5
shot before-log
crop before-log "$PANEL_AREA" under-panel
click 750 25
# The backlog panel over what was shown before (under-panel).
log_open() { crop "$1" "$PANEL_AREA" "$1-panel" && [ "$(differing "$1-panel" under-panel)" -gt 20000 ]; }
until_shot backlog 20 log_open || fail "the log button did not open the backlog" backlog
cp "$WORK/backlog-panel.png" "$WORK/open-panel.png"
click 400 200
# Closed: the panel is gone (the scene under it may have gone on meanwhile).
log_closed() { crop "$1" "$PANEL_AREA" "$1-panel" && [ "$(differing "$1-panel" open-panel)" -gt 20000 ]; }
until_shot log-closed 20 log_closed || fail "the backlog did not close on a click" log-closed

stage "first play: counting branch, backlog opened and closed"
in_hall() { is "$1" 100 540 "$HALL_FLOOR" && is "$1" 120 100 "$HALL_LAMP"; }
click_until hall 60 700 300 in_hall || fail "the story did not call the hall scene" hall
stage "hall called"
night() { is "$1" 640 110 "$MOON" 20; }
until_shot night 60 night || fail "the night scene did not follow the hall" night
with_sora() { is "$1" 560 330 "$SORA_COAT" && crop "$1" "$MESSAGE_AREA" "$1-text" && [ "$(white "$1-text")" -gt 300 ]; }
click_until scene 40 700 300 with_sora || fail "Sora did not come with a message" scene
third_star() { is "$1" 480 70 "$STAR" 20; }
click_until stars 60 700 300 third_star || fail "the falling star did not reach its third place" stars
stage "night scene with Sora and the falling star"
dawn() { is "$1" 400 20 "$DAWN_SKY" 30; }
click_until dawn 60 700 300 dawn || fail "the dawn scene did not come" dawn
end_card() { is "$1" 400 20 "$DAWN_SKY" 30 && is "$1" 220 350 49,43,60 20; }
click_until end 60 700 300 end_card || fail "the end card did not show" end
click_to_title 60 || fail "the end did not return to the title" end
until_shot title3 20 title_idle || fail "the title buttons did not settle" title3
is title3 680 45 "$CLEARED_BADGE" || fail "no cleared badge on the title after the end" title3
is title3 120 45 "$PLAYED_BADGE" || fail "no played badge on the title after the end" title3

stage "end of the story, badges on the title"
# The title's backlog holds the story.
crop title3 "$PANEL_AREA" under-panel
click 400 565
until_shot title-log 20 log_open || fail "the title's backlog button did not open the backlog" title-log
click 400 200
until_shot title4 20 title_idle || fail "the backlog did not close over the title" title4

stage "title backlog"
# Quit from the title.
xdotool mousemove --window "$WINDOW" 400 495
until_shot quit 20 is_hovered 425 510 || fail "the quit button did not show its hover picture" quit
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
for _ in $(seq 50); do kill -0 "$PLAYER_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PLAYER_PID" 2>/dev/null && fail "the quit button did not end the player" quit
PLAYER_CODE=0
wait "$PLAYER_PID" || PLAYER_CODE=$?
PLAYER_PID=""
[ "$PLAYER_CODE" = 0 ] || { cat "$WORK/player.log"; fail "exit code $PLAYER_CODE after quitting" quit; }
for file in system.dat skip.dat; do
  [ -s "$GAME/savedata/$file" ] || fail "no savedata/$file after the first play" quit
done

stage "quit from the title"
# --- Second start: the badges come back from system.dat; with auto-skip
# kept on, the read opening passes by itself up to the choice.
start_player
current_window
until_shot title5 40 title_idle || fail "the title did not show on the second start" title5
is title5 680 45 "$CLEARED_BADGE" || fail "the cleared badge did not come back after a restart" title5
press_start
choice_shown() { is "$1" 310 215 "$BUTTON_IDLE" && is "$1" 310 295 "$BUTTON_IDLE"; }
until_shot skipped 60 choice_shown || fail "auto-skip did not pass the read opening up to the choice" skipped
stage "second start: read opening skipped to the choice"
# One click ends auto-skip; the next takes the hall branch.
click 700 300
hall_branch() { ! is "$1" 310 215 "$BUTTON_IDLE" && ! is "$1" 310 295 "$BUTTON_IDLE"; }
click_until branch2 20 400 215 hall_branch || fail "the hall choice was not taken" branch2
is branch2 200 310 "$RIGHT_CARD" && fail "the hall branch shows the counting card" branch2
stage "hall branch taken"
click_until hall2 60 700 300 in_hall || fail "the hall branch did not call the hall scene" hall2
# The night scene without a click: auto-skip, switched on again as the scene
# begins, passes every message read in the first play and the loop, and
# stops at the scene's last message, the one that marks how far it was read.
stage "hall called; no more clicks"
until_shot night2 60 night || fail "the night scene did not follow the hall" night2
until_shot stars2 120 third_star || fail "auto-skip did not pass the read night scene" stars2
click_until dawn2 40 700 300 dawn || fail "the dawn scene did not follow the night" dawn2
click_to_title 100 || fail "the second play did not return to the title" dawn2
stage "second play ended on the title"
close_player 10
[ "$PLAYER_CODE" = 0 ] || { cat "$WORK/player.log"; fail "exit code $PLAYER_CODE after the second play" hall2; }

if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then
  for name in title options-set full story backlog scene stars end title3 title-log skipped branch2 stars2 title5; do keep "$name"; done
fi
echo "playthrough test passed"
