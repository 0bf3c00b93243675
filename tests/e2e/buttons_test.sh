#!/usr/bin/env bash
# The sample game's buttons with the real mouse in a real window: the title
# buttons show their hover picture under the pointer and run their action
# on a click (the load and option screens and back, the start of the
# story, quitting); in the story the choice button branches it, and the
# log button opens the backlog screen, which scrolls with the wheel and
# closes on a click.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 buttons

PANEL_AREA="700x320+50+50"

# button_is STATE Y NAME: the title-column button at height Y shows STATE.
button_is() {
  local want="$BUTTON_IDLE"
  [ "$1" = hover ] && want="$BUTTON_HOVER"
  colour_near "$(at "$3" 310 "$2")" "$want"
}
back_shown() { button_is idle 505 "$1" && ! button_is idle 285 "$1"; }
panel() { crop "$1" "$PANEL_AREA" "$1-panel"; }

start_player
current_window
xdotool mousemove --window "$WINDOW" 700 580
until_shot title 40 title_idle || fail "the title buttons did not show" title

# Hover: the pointer on the load button shows its hover picture only there.
xdotool mousemove --window "$WINDOW" 400 355
hovered() { button_is hover 355 "$1" && button_is idle 285 "$1"; }
until_shot hover 20 hovered || fail "the load button did not show its hover picture" hover

# Load and options lead to their screens; their back button returns.
click 400 355
until_shot load 20 back_shown || fail "the load button did not open the load screen" load
click 400 505
xdotool mousemove --window "$WINDOW" 700 580
until_shot title2 20 title_idle || fail "the back button did not return to the title" title2
click 400 425
until_shot options 20 back_shown || fail "the options button did not open the option screen" options
[ "$(differing options load)" -gt 500 ] || fail "the option screen looks like the load screen" options
click 400 505
xdotool mousemove --window "$WINDOW" 700 580
until_shot title3 20 title_idle || fail "the back button did not return from the options" title3

# Start; clicks go through the story; the choice under the pointer picks
# the counting scene, whose card shows.
press_start
click_until story 40 400 300 counting || fail "the choice did not lead to the counting scene" story
is story 200 310 "$RIGHT_CARD" || fail "the counting scene shows the wrong card" story

# The log button opens the backlog screen over the scene.
sleep 1
shot before-log
panel before-log
click 750 25
log_open() { panel "$1" && [ "$(differing "$1-panel" before-log-panel)" -gt 20000 ]; }
until_shot log 20 log_open || fail "the log button did not open the backlog" log
sleep 0.5
shot log
panel log
# The wheel towards older lines moves the text and the marker; back
# towards newer lines it shows the newest lines again.
xdotool click 5
sleep 0.2
xdotool click 5
sleep 0.6
shot older
panel older
[ "$(differing older-panel log-panel)" -gt 200 ] || fail "the wheel did not scroll the backlog" older
xdotool click 4
sleep 0.2
xdotool click 4
sleep 0.6
shot newer
panel newer
[ "$(differing newer-panel log-panel)" -lt 50 ] || fail "scrolling back did not show the newest lines" newer
# A click closes it.
click 400 200
log_closed() { panel "$1" && [ "$(differing "$1-panel" before-log-panel)" -lt 50 ]; }
until_shot closed 20 log_closed || fail "the backlog did not close on a click" closed

# The story goes on to its end and returns to the title, whose quit
# button ends the player.
click_to_title 250 || exit 1
xdotool mousemove --window "$WINDOW" 700 580
until_shot title4 20 title_idle || fail "the title buttons did not settle" title4
xdotool mousemove --window "$WINDOW" 400 495
until_shot quit 20 button_is hover 495 || fail "the quit button did not show its hover picture" quit
if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then for name in title hover load options story log older newer closed quit; do keep "$name"; done; fi
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
player_ends 5
ended_well "quitting"
echo "buttons test passed"
