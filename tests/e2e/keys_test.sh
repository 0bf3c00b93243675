#!/usr/bin/env bash
# The sample game with the keyboard, in a real window with real key presses:
# Tab puts the pointer on the first title button (its hover picture shows),
# F12 writes what the window shows as a PNG, Enter starts the story and
# reads on; then the window, resized to 1200x900, shows the picture scaled,
# a mouse click on the scaled save button opens the save screen, and the
# size is kept in setting.ini.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 keys

ROOM=219,201,165
PANEL=12,14,32
MESSAGE_AREA="760x150+20+435"
key() { xdotool key --delay 60 "$@"; }

start_player
current_window
until_shot title 40 title_idle || fail "the title did not show" title

# Keys go to the window under the pointer (no window manager here).
xdotool mousemove --window "$WINDOW" 700 580
key Tab
hovered() { is "$1" 310 285 "$BUTTON_HOVER"; }
until_shot tab 20 hovered || fail "Tab did not bring the start button's hover picture" tab

key F12
for _ in $(seq 20); do
  ls "$GAME/screenshots/"*.png >/dev/null 2>&1 && break
  sleep 0.2
done
shot shown
PNG="$(ls "$GAME/screenshots/"*.png 2>/dev/null | head -n 1)"
[ -n "$PNG" ] || fail "F12 wrote no PNG into screenshots/" shown
convert "$PNG" "$WORK/f12.ppm"
[ "$(identify -format %wx%h "$WORK/f12.ppm")" = 800x600 ] || fail "the screenshot is not 800x600" f12
[ "$(differing f12 shown)" -lt 10 ] || fail "the screenshot differs from the window ($(differing f12 shown) pixels)" f12

key Return
in_room() { is "$1" 100 100 "$ROOM"; }
until_shot story 40 in_room || fail "Enter on the focused start button did not start the story" story
has_text_in_window() { has_text "$1" "$MESSAGE_AREA"; }
until_shot first 30 has_text_in_window || fail "no message after the start" first
crop first "$MESSAGE_AREA" first-text
key Return Return
read_on() { crop "$1" "$MESSAGE_AREA" "$1-text" && ! same "$1-text" first-text; }
until_shot next 20 read_on || fail "Enter did not read on" next

# Moved to the corner, so the whole window lies on the screen.
xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" 1200 900
scaled_up() { [ "$(identify -format %w "$WORK/$1.ppm")" = 1200 ] && is "$1" 150 150 "$ROOM"; }
until_shot big 30 scaled_up || fail "the resized window does not show the picture scaled" big
# The save button at (660, 25) of the picture is at (990, 37) now.
xdotool mousemove --window "$WINDOW" 990 37
sleep 0.5
xdotool mousemove --window "$WINDOW" 991 38
sleep 0.5
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
save_screen() { is "$1" 600 200 "$PANEL" 20; }
until_shot saving 30 save_screen || fail "a click on the scaled save button did not open the save screen" saving

close_player 20
ended_well "closing the resized window"
tr -d '\r' <"$GAME/setting.ini" | grep -qx WindowWidth=1200 || { cat "$GAME/setting.ini"; fail "the window's width was not kept"; }
tr -d '\r' <"$GAME/setting.ini" | grep -qx WindowHeight=900 || { cat "$GAME/setting.ini"; fail "the window's height was not kept"; }
[ "${SORIVANE_E2E_KEEP:-0}" = 1 ] && for name in tab f12 story next big saving; do keep "$name"; done
echo "keys: passed"
