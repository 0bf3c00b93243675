#!/usr/bin/env bash
# The player in a real window: title, client size, idle cost, closing, and
# full screen from the settings file.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 window

# No setting.ini: a window of 800x600 titled Sorivane.
start_player
current_window
sleep 1
geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}')"
[ "$geometry" = "800x600" ] || { echo "window is $geometry, not 800x600"; exit 1; }
[ "$(xdotool getwindowname "$WINDOW")" = "Sorivane" ] || { echo "wrong title"; exit 1; }

# Xvfb offers no direct rendering: OpenGL could only rasterise on the CPU,
# so the player draws with SDL's software renderer without loading it.
if grep -qE 'libLLVM|swrast_dri|llvmpipe' "/proc/$PLAYER_PID/maps"; then
  echo "the player loaded a CPU OpenGL driver"; exit 1
fi

# Idle: paced frames, well under a fifth of one core.
hz="$(getconf CLK_TCK)"
before="$(cpu_ticks "$PLAYER_PID")"
sleep 3
after="$(cpu_ticks "$PLAYER_PID")"
percent=$(( (after - before) * 100 / (3 * hz) ))
echo "idle cpu: ${percent}% of one core"
[ "$percent" -lt 20 ] || { echo "idle cost too high"; exit 1; }

close_player 2
ended_well "closing"

# WindowMode=0: full screen at the desktop size, the 800x600 picture scaled
# by 1.6 and centred between black bars of 32 pixels.
printf '[Option]\r\nWindowMode=0\r\n' > "$GAME/setting.ini"
start_player
current_window
cover_screen
sleep 2
geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}')"
[ "$geometry" = "1280x1024" ] || { echo "full screen window is $geometry"; exit 1; }
screenshot "$WORK/full.png"
[ "$(pixel "$WORK/full.png" 640 10)" = "0,0,0" ] || { echo "no top bar"; exit 1; }
[ "$(pixel "$WORK/full.png" 640 1013)" = "0,0,0" ] || { echo "no bottom bar"; exit 1; }
[ "$(pixel "$WORK/full.png" 1040 400)" != "0,0,0" ] || { echo "the picture does not fill the screen"; exit 1; }
close_player 2
ended_well "closing full screen"
echo "window test passed"
