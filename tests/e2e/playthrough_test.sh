#!/usr/bin/env bash
# The sample game played through once as a player would, with the real
# mouse in a real window, over two starts of the player.
# First start: no badge on the title; every option changed (each live value
# checked on screen, the screen mode switched both ways); the story begun,
# saved into slot 1 from its save screen (thumbnail, date and last message
# on the slot, the message ending inside the slot), back to the story; the
# counting branch (a loop moves the counter three steps, the sum its
# variables give picks the green card, a random value one of two coins, a
# global flag is written) with the backlog opened on the way; the call of
# the shared hall scene, built with an imported set-up block, and the return
# to the caller's picture exactly as it was; the night and the end; both
# badges and the backlog (scrolled with the wheel) on the title; quit from
# the title.
# Second start: both badges back; the title's load button alone hovered,
# its screen and back; the load screen shows slot 1 as it was saved and
# loads it: the loading fade, then the saved scene; the save
# button, restored with the game, opens its screen and goes back; the Skip
# button passes the read text to the choice, the other branch is taken, the
# read night scene passes by itself, on to the end and the title; quit from
# the load screen. After each start the player's files hold what was done:
# setting.ini the options, savedata/ the slot (whole, as a load reads it),
# the global flags and the read marks, and nothing else.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp (sorivane-play-*.png).
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 play

MOON=255,246,214
SORA_COAT=36,52,104
STAR=255,226,90
DAWN_SKY=110,150,210
ROOM=219,201,165
MINA=192,64,96
DRESS=192,64,96
COUNTER=40,90,220
HEADS=250,140,0
TAILS=130,60,180
PANEL=12,14,32
SLOT_BUTTON=40,90,70
PANEL_AREA="700x320+50+50"
MESSAGE_AREA="760x150+20+435"
# The story's system buttons and the save and load screens' buttons: where
# to point, and where the hover picture shows.
SKIP_BUTTON="570 25 535"
SAVE_BUTTON="660 25 625"
SLOT1_BUTTON="690 155 635"
BACK_BUTTON="315 505 220"
QUIT_BUTTON="535 505 440"
# Slot 1 on those screens: the panel, the thumbnail, the date, the message,
# and the strip between the end of the slot's text and the panel's frame.
SLOT1_AREA="560x90+60+110"
SLOT1_DATE="400x22+180+124"
SLOT1_MESSAGE="400x22+180+154"
SLOT1_MESSAGE_END="60x22+540+154"
SLOT1_MARGIN="17x30+601+146"
SLOT2_EMPTY_TEXT="400x22+180+254"
SLOT3_DATE="400x22+180+344"

stage() { echo "[${SECONDS}s] $1"; }
setting() { tr -d '\r' <"$GAME/setting.ini" | awk -F= -v k="$1" '$1 == k {print $2}'; }
check_settings() {
  [ "$(setting SEVolume)" = 40 ] && [ "$(setting BGMVolume)" = 60 ] && [ "$(setting MesWait)" = 0 ] &&
    [ "$(setting WindowMode)" = 1 ] || { cat "$GAME/setting.ini"; fail "setting.ini does not hold the options as set $1" "$2"; }
}
# check_savedata AFTER: savedata holds the global flags, the read marks and
# slot 1, whole as a load reads it, and nothing else (no temporary file).
check_savedata() {
  local file
  for file in system.dat skip.dat save1.dat; do
    [ -s "$GAME/savedata/$file" ] || fail "no savedata/$file after $1"
  done
  "$BUILD_DIR/tests/e2e/sorivane-slot-check" "$GAME/savedata/save1.dat" >"$WORK/slot-check.txt" ||
    { cat "$WORK/slot-check.txt"; fail "slot 1 is not whole after $1"; }
  ls -A "$GAME/savedata" | grep -v -x -e save1.dat -e system.dat -e skip.dat && fail "stray files in savedata after $1"
  return 0
}

# --- Option screen: its value boxes. box-NAME.ppm holds what the box NAME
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
keep_boxes() { local box; for box in se bgm wait skip; do cp "$WORK/$1-$box.ppm" "$WORK/box-$box.ppm"; done; }
# press_option X Y BOX: points at an option button, waits for its hover
# effect, clicks, and waits until BOX shows something new (clicking once
# more if the first press came before the button noticed the pointer).
CHANGES=0
press_option() {
  local x="$1" y="$2" box="$3" name
  CHANGES=$((CHANGES + 1))
  name="opt$CHANGES"
  xdotool mousemove --window "$WINDOW" "$x" "$y"
  box_changed() { crop "$1" "$(box_area "$box")" "$1-$box" && ! same "$1-$box" "box-$box"; }
  for _ in 1 2 3; do
    sleep 0.5
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
    if until_shot "$name" 10 box_changed; then
      cp "$WORK/$name-$box.ppm" "$WORK/box-$box.ppm"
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
no_badge() { ! is "$1" 120 45 "$PLAYED_BADGE" && ! is "$1" 680 45 "$CLEARED_BADGE"; }
if ! stays title 1 no_badge; then
  is title 120 45 "$PLAYED_BADGE" && fail "the played badge shows before the game was ever played" title
  fail "the cleared badge shows before the story was ever finished" title
fi

stage "title shown"
click 400 425
until_shot options 30 options_shown || fail "the options button did not open the option screen with its values" options
keep_boxes options
INITIAL=options
same options-se options-bgm || fail "sound-effect and music volume start alike (50) but look different" options
press_option 410 140 se          # sound effects 50 -> 40
same box-bgm options-bgm || fail "the music box changed with the sound-effect button" "$LAST"
press_option 410 210 bgm         # music 50 -> 40: reads like the sound effects now
same box-bgm box-se || fail "music at 40 does not read like sound effects at 40" "$LAST"
press_option 590 210 bgm         # 50
same box-bgm options-bgm || fail "music back at 50 does not read as it did" "$LAST"
press_option 590 210 bgm         # 60
press_option 590 280 wait        # slower: 2 -> 3
press_option 410 280 wait        # 2 again
same box-wait options-wait || fail "message wait back at 2 does not read as it did" "$LAST"
press_option 410 280 wait        # faster: 1
press_option 410 280 wait        # 0: whole messages at once for the rest of the test
press_option 410 420 skip        # auto-skip on
cp "$WORK/box-skip.ppm" "$WORK/skip-on.ppm"
press_option 590 420 skip        # off
same box-skip options-skip || fail "auto-skip off does not read as it did" "$LAST"
press_option 410 420 skip        # on again, kept for the second play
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
full_shown() { screenshot "$WORK/$1.ppm" && is "$1" 640 10 0,0,0 && is "$1" 730 240 16,18,30 20; }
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

# --- First play: saved at its first message, then the counting branch,
# the backlog on the way, the end.
press_start
first_scene() { is "$1" 100 100 "$ROOM" && is "$1" 400 260 "$MINA" && has_text "$1" 700x100+50+470; }
until_shot scene 40 first_scene || fail "the story's first scene did not show" scene
# The scene began with auto-skip on (the option), which keeps the mouse
# from the buttons; it stops at this unread message, and a click ends it
# without going on.
still scene || fail "the first scene did not come to rest" scene
click 700 300
stays scene 1 first_scene || fail "the click that ended auto-skip left the first scene" scene

# The save screen over the scene, its slots empty.
press $SAVE_BUTTON
save_screen() { is "$1" 600 190 "$PANEL" && ! is "$1" 100 100 "$ROOM"; }
until_shot save-screen 30 save_screen || fail "the save button did not open the save screen" save-screen
still save-screen || fail "the save screen did not come to rest" save-screen
is save-screen 117 155 "$PANEL" || fail "slot 1 shows a thumbnail before any save" save-screen
has_text save-screen "$SLOT1_DATE" && fail "slot 1 shows a date before any save" save-screen
[ -e "$GAME/savedata/save1.dat" ] && fail "slot 1 exists before any save" save-screen

# Saving into slot 1: the thumbnail is the scene shrunk, with Mina in the
# middle (her dress at 400,260 of the scene); the date and the message show,
# the message cut short with "…" before the panel's frame.
press $SLOT1_BUTTON
saved() { [ -s "$GAME/savedata/save1.dat" ] && is "$1" 75 125 "$ROOM" 20; }
until_shot saved 30 saved || fail "saving did not show the scene's thumbnail on slot 1" saved
still saved || fail "the save screen did not come to rest after saving" saved
is saved $((70 + 400 * 95 / 800)) $((120 + 260 * 70 / 600)) "$MINA" 40 || fail "the thumbnail does not show Mina" saved
has_text saved "$SLOT1_DATE" || fail "slot 1 shows no date" saved
has_text saved "$SLOT1_MESSAGE" || fail "slot 1 shows no last message" saved
has_text saved "$SLOT1_MESSAGE_END" || fail "the long last message does not run to the end of its room" saved
[ "$(white saved 60%)" -gt 0 ] && crop saved "$SLOT1_MARGIN" margin && [ "$(white margin 60%)" -eq 0 ] ||
  fail "the last message runs into the panel's frame" saved
has_text saved "$SLOT3_DATE" && fail "slot 3 shows a date though only slot 1 was saved" saved
ls -A "$GAME/savedata" | grep -v -x -e save1.dat -e system.dat -e skip.dat && fail "a stray file is left in savedata" saved

# Back: the scene as it was, waiting on its message.
press $BACK_BUTTON
as_saved() { [ "$(differing "$1" scene)" -lt 2000 ]; }
until_shot back 30 as_saved || fail "back did not return to the scene" back
stage "first play: saved into slot 1 and back to the story"

click_until story 60 400 300 counting || fail "the choice did not lead to the counting scene" story
is story 200 310 "$RIGHT_CARD" || fail "the counting scene shows the wrong card" story
# The counter went 80 -> 440 in three steps of 120.
counted() { is "$1" 460 220 "$COUNTER"; }
until_shot counter 20 counted || fail "the counter is not three steps on" counter
is counter 340 220 "$COUNTER" && fail "the counter stopped short" counter
is counter 580 220 "$COUNTER" && fail "the counter went a step too far" counter
if is counter 600 310 "$HEADS"; then echo "the coin shows heads"
elif is counter 600 310 "$TAILS"; then echo "the coin shows tails"
else fail "no coin shows" counter; fi
CARD="$(at counter 200 310)"
COIN="$(at counter 600 310)"
[ -f "$GAME/savedata/system.dat" ] || fail "no savedata/system.dat after the counting scene" counter
still before-log || fail "the counting scene did not come to rest" before-log
crop before-log "$PANEL_AREA" under-panel
click 750 25
# The backlog panel over what was shown before (under-panel).
log_open() { crop "$1" "$PANEL_AREA" "$1-panel" && [ "$(differing "$1-panel" under-panel)" -gt 20000 ]; }
until_shot backlog 20 log_open || fail "the log button did not open the backlog" backlog
cp "$WORK/backlog-panel.ppm" "$WORK/open-panel.ppm"
click 400 200
# Closed: the panel is gone (the scene under it may have gone on meanwhile).
log_closed() { crop "$1" "$PANEL_AREA" "$1-panel" && [ "$(differing "$1-panel" open-panel)" -gt 20000 ]; }
until_shot log-closed 20 log_closed || fail "the backlog did not close on a click" log-closed

stage "first play: counting branch, backlog opened and closed"
# Auto-skip (the option is on) passes the hall's waits, so the hall and the
# return may show only for a moment, quicker than a click's round of
# screenshots on a busy machine: watched for without pause from before the
# clicks that leave the room. The hall returns by itself to the caller's
# picture as it was (card, coin, counter).
watch_for hall 90 100 540 "$HALL_FLOOR" 120 100 "$HALL_LAMP" 400 300 "$DRESS" \
  then returned 200 310 "$CARD" 600 310 "$COIN" 460 220 "$COUNTER"
# Clicks only until the room is gone: a click more might pass the hall by.
left_room() { ! is "$1" 100 100 "$ROOM"; }
click_until leaving 60 700 300 left_room || fail "the story did not leave the room" leaving
seen=0
watched || seen=$?
[ "$seen" = 1 ] && { keep leaving; fail "the story did not call the hall scene with Mina from its imported set-up" hall; }
is hall 200 310 "$CARD" && fail "the caller's card shows in the hall" hall
stage "hall called"
[ "$seen" = 0 ] || fail "the caller's picture (card, coin, counter) did not come back after the hall" returned
is returned 100 540 "$HALL_FLOOR" && fail "the hall still shows after the return" returned
stage "returned from the hall"
night() { is "$1" 640 110 "$MOON" 20; }
until_shot night 60 night || fail "the night scene did not follow the hall" night
with_sora() { is "$1" 560 330 "$SORA_COAT" && crop "$1" "$MESSAGE_AREA" "$1-text" && [ "$(white "$1-text")" -gt 300 ]; }
click_until sora 40 700 300 with_sora || fail "Sora did not come with a message" scene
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
# The wheel towards older lines moves the text and the marker; back
# towards newer lines it shows the newest lines again.
still title-log || fail "the backlog did not come to rest" title-log
crop title-log "$PANEL_AREA" newest-panel
xdotool click 5
sleep 0.2
xdotool click 5
scrolled() { crop "$1" "$PANEL_AREA" "$1-panel" && [ "$(differing "$1-panel" newest-panel)" -gt 200 ]; }
until_shot older 20 scrolled || fail "the wheel did not scroll the backlog" older
xdotool click 4
sleep 0.2
xdotool click 4
newest() { crop "$1" "$PANEL_AREA" "$1-panel" && [ "$(differing "$1-panel" newest-panel)" -lt 50 ]; }
until_shot newer 20 newest || fail "scrolling back did not show the newest lines" newer
click 400 200
until_shot title4 20 title_idle || fail "the backlog did not close over the title" title4

stage "title backlog"
# Quit from the title.
xdotool mousemove --window "$WINDOW" 400 495
until_shot quit 20 is_hovered 425 510 || fail "the quit button did not show its hover picture" quit
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
player_ends 5
ended_well "quitting from the title"
check_settings "after the first play" quit
check_savedata "the first play"

stage "quit from the title"
# --- Second start: the badges come back from system.dat; the title's load
# screen shows slot 1 as it was saved, and only that slot's load button.
start_player
current_window
until_shot title5 40 title_idle || fail "the title did not show on the second start" title5
is title5 680 45 "$CLEARED_BADGE" || fail "the cleared badge did not come back after a restart" title5
is title5 120 45 "$PLAYED_BADGE" || fail "the played badge did not come back after a restart" title5
# The pointer on the load button shows its hover picture there only.
xdotool mousemove --window "$WINDOW" 400 355
load_hovered() { is "$1" 310 355 "$BUTTON_HOVER" && is "$1" 310 285 "$BUTTON_IDLE"; }
until_shot load-hover 20 load_hovered || fail "the load button alone did not show its hover picture" load-hover
press 400 355 310
load_screen() { is "$1" 600 190 "$PANEL" && [ "$(differing "$1" saved "$SLOT1_AREA")" -lt 600 ]; }
until_shot load-screen 30 load_screen || fail "the load screen does not show slot 1 as it was saved" load-screen
press $BACK_BUTTON
until_shot title5 20 title_idle || fail "the load screen's back button did not return to the title" title5
press 400 355 310
until_shot load-screen 30 load_screen || fail "the load screen did not open again" load-screen
is load-screen 700 265 "$SLOT_BUTTON" 30 && fail "empty slot 2 offers a load button" load-screen
has_text load-screen "$SLOT2_EMPTY_TEXT" || fail "empty slot 2 does not say it is empty" load-screen

# Loading: the loading screen, then the saved scene as it was.
watch_for loading 30 100 100 0,0,0 400 300 0,0,0
press $SLOT1_BUTTON
watched || fail "no loading screen showed" loading
until_shot restored 30 as_saved || fail "the loaded scene differs from the saved one" restored
stays restored 1 as_saved || fail "the loaded scene changed after it showed" restored
stage "second start: slot 1 loaded"

# The save button came back with the game: it opens the save screen, whose
# back button returns to the loaded scene.
press $SAVE_BUTTON
until_shot save-again 30 save_screen || fail "the save button does not work after the load" save-again
press $BACK_BUTTON
until_shot back2 30 as_saved || fail "back did not return to the loaded scene" back2
# A click goes on with the story: the next message replaces the first.
click 400 300
next_message() { [ "$(differing "$1" scene 700x120+50+470)" -gt 300 ] && is "$1" 100 100 "$ROOM"; }
until_shot next 30 next_message || fail "a click did not go on with the story after the load" next

# The Skip button passes the text read in the first play up to the choice.
press $SKIP_BUTTON
choice_shown() { is "$1" 310 215 "$BUTTON_IDLE" && is "$1" 310 295 "$BUTTON_IDLE"; }
until_shot skipped 60 choice_shown || fail "the Skip button did not pass the read opening up to the choice" skipped
stage "the read opening skipped to the choice"
# One click ends auto-skip; the next takes the hall branch.
click 700 300
hall_branch() { ! is "$1" 310 215 "$BUTTON_IDLE" && ! is "$1" 310 295 "$BUTTON_IDLE"; }
click_until branch2 20 400 215 hall_branch || fail "the hall choice was not taken" branch2
is branch2 200 310 "$RIGHT_CARD" && fail "the hall branch shows the counting card" branch2
stage "hall branch taken"
watch_for hall2 90 100 540 "$HALL_FLOOR" 120 100 "$HALL_LAMP"
click_until leaving2 60 700 300 left_room || fail "the hall branch did not leave the room" leaving2
watched || fail "the hall branch did not call the hall scene" hall2
# The night scene without a click: auto-skip, switched on again as the scene
# begins (the option kept on), passes every message read in the first play
# and the loop, and stops at the scene's last message, the one that marks
# how far it was read.
stage "hall called; no more clicks"
until_shot night2 60 night || fail "the night scene did not follow the hall" night2
until_shot stars2 120 third_star || fail "auto-skip did not pass the read night scene" stars2
click_until dawn2 40 700 300 dawn || fail "the dawn scene did not follow the night" dawn2
click_to_title 100 || fail "the second play did not return to the title" dawn2
stage "second play ended on the title"

# Quit from the load screen: slot 1 is still there as saved.
until_shot title6 20 title_idle || fail "the title buttons did not settle" title6
press 400 355 310
until_shot load-again 30 load_screen || fail "the load screen does not show slot 1 after the second play" load-again
press $QUIT_BUTTON
player_ends 5
ended_well "quitting from the load screen"
check_settings "after the second play" load-again
check_savedata "the second play"

if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then
  for name in title options-set full scene save-screen saved back story counter hall returned backlog sora stars \
    end title3 title-log older newer load-hover load-screen loading restored save-again next skipped branch2 stars2 title6 load-again; do keep "$name"; done
fi
echo "playthrough test passed"
