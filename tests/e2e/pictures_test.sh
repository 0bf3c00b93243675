#!/usr/bin/env bash
# The sample game's picture scene in a real window: the background and the
# character that slides in and fades in are on screen where the script puts
# them, in a window and scaled in full screen, and closing ends the player
# with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 pictures

# near FILE X Y R,G,B: fails unless the pixel is within $TOLERANCE of the
# colour in every channel; $WHAT names the place in the message.
near() {
  local got
  got="$(pixel "$1" "$2" "$3")"
  colour_near "$got" "$4" "$TOLERANCE" && return 0
  MISMATCH="pixel at $2,$3 of $(basename "$1") is $got, expected about $4 ($WHAT)"
  return 1
}

# What the script shows once the 40-frame move has ended, as window pixels:
# the sky in the room's window, the chest of drawers (which the character
# crosses on her way in from the left), and her dress and hair at x 280.
SKY=140,200,240
CHEST=138,100,64
DRESS=192,64,96
HAIR=60,36,24

# check_scene SHOT ORIGIN_X ORIGIN_Y SCALE: the scene's pixels, with window
# pixel (x, y) at screen pixel (ORIGIN + x * SCALE).
check_scene() {
  local shot="$1" ox="$2" oy="$3" scale="$4"
  WHAT="room window"; near "$shot" "$(scaled "$ox" 650 "$scale")" "$(scaled "$oy" 230 "$scale")" "$SKY" || return 1
  WHAT="room window"; near "$shot" "$(scaled "$ox" 550 "$scale")" "$(scaled "$oy" 120 "$scale")" "$SKY" || return 1
  WHAT="chest";       near "$shot" "$(scaled "$ox" 150 "$scale")" "$(scaled "$oy" 280 "$scale")" "$CHEST" || return 1
  WHAT="dress";       near "$shot" "$(scaled "$ox" 400 "$scale")" "$(scaled "$oy" 300 "$scale")" "$DRESS" || return 1
  WHAT="hair";        near "$shot" "$(scaled "$ox" 400 "$scale")" "$(scaled "$oy" 80 "$scale")" "$HAIR" || return 1
}

# wait_scene SHOT ORIGIN_X ORIGIN_Y SCALE: screenshots until the scene is
# there; the script counts frames, so a loaded machine only makes it later.
wait_scene() {
  for _ in $(seq 40); do
    sleep 0.5
    screenshot "$1"
    check_scene "$@" && return 0
  done
  fail "$MISMATCH" "$(basename "$1" .ppm)"
}

window_origin() {
  xdotool getwindowgeometry "$WINDOW" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }'
}

# 1. In a window: exact pixels at 1:1.
TOLERANCE=4
start_player
current_window
read -r wx wy <<<"$(window_origin)"
press_start
wait_scene "$WORK/window.ppm" "$wx" "$wy" 1
close_player 3
ended_well "closing the window"

# 2. Full screen: 800x600 scaled by 1.6 to 1280x960, centred with bars of 32.
TOLERANCE=12
printf '[Option]\r\nWindowMode=0\r\n' > "$GAME/setting.ini"
start_player
current_window
cover_screen
press_start 0 32 1.6
wait_scene "$WORK/full.ppm" 0 32 1.6
WHAT="top bar";    near "$WORK/full.ppm" 640 10 0,0,0 || fail "$MISMATCH" full
WHAT="bottom bar"; near "$WORK/full.ppm" 640 1013 0,0,0 || fail "$MISMATCH" full
close_player 3
ended_well "closing full screen"

# 3. And back to a window.
TOLERANCE=4
printf '[Option]\r\nWindowMode=1\r\n' > "$GAME/setting.ini"
start_player
current_window
read -r wx wy <<<"$(window_origin)"
press_start
wait_scene "$WORK/back.ppm" "$wx" "$wy" 1
close_player 3
ended_well "closing"
echo "picture test passed"
