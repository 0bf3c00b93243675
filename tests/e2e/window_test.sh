#!/usr/bin/env bash
# The player in a real window: title, client size, no CPU OpenGL driver,
# closing, and full screen from the settings file. (Its idle cost is
# measured by bench/title_idle_bench.sh.)
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 window

geometry() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'; }
# has_size SIZE: the window reaches SIZE within 10 s.
has_size() {
  for _ in $(seq 50); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# No setting.ini: a window of 800x600 titled Sorivane.
start_player
current_window
has_size 800x600 || { echo "window is $(geometry), not 800x600"; exit 1; }
[ "$(xdotool getwindowname "$WINDOW")" = "Sorivane" ] || { echo "wrong title"; exit 1; }
until_shot title 40 title_drawn || fail "the title did not show" title

# Xvfb offers no direct rendering: OpenGL could only rasterise on the CPU,
# so the player draws with SDL's software renderer without loading it.
if grep -qE 'libLLVM|swrast_dri|llvmpipe' "/proc/$PLAYER_PID/maps"; then
  echo "the player loaded a CPU OpenGL driver"; exit 1
fi

close_player 10
ended_well "closing"

# WindowMode=0: full screen at the desktop size, the 800x600 picture scaled
# by 1.6 and centred between black bars of 32 pixels.
printf '[Option]\r\nWindowMode=0\r\n' > "$GAME/setting.ini"
start_player
current_window
cover_screen
has_size 1280x1024 || { echo "full screen window is $(geometry)"; exit 1; }
full_shown() {
  screenshot "$WORK/$1.ppm" && is "$1" 640 10 0,0,0 0 && is "$1" 640 1013 0,0,0 0 && ! is "$1" 1040 400 0,0,0 0
}
until_shot full 40 full_shown || fail "the full screen picture is not scaled between black bars" full
close_player 10
ended_well "closing full screen"
echo "window test passed"
