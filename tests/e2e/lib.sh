# Shared helpers of the end-to-end tests: a private Xvfb, a private copy of
# the sample game, and the player's window. Source it; call e2e_setup first.
set -euo pipefail

# e2e_setup BUILD_DIR [SCREEN]: starts Xvfb on a free display and copies the
# play folder into a temporary game folder ($GAME). Cleans up on exit.
e2e_setup() {
  BUILD_DIR="$1"
  local screen="${2:-1280x1024x24}"
  SCREEN_W="${screen%%x*}"
  local rest="${screen#*x}"
  SCREEN_H="${rest%%x*}"
  WORK="$(mktemp -d /tmp/sorivane-e2e-XXXXXX)"
  GAME="$WORK/game"
  cp -r "$BUILD_DIR/play" "$GAME"
  rm -rf "$GAME/savedata" "$GAME/setting.ini"
  PLAYER_PID=""
  XVFB_PID=""
  trap e2e_cleanup EXIT
  Xvfb -displayfd 9 -screen 0 "$screen" -nolisten tcp 9>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  [ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
  export DISPLAY=":$(cat "$WORK/display")"
  export SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
}

e2e_cleanup() {
  if [ -n "${PLAYER_PID:-}" ] && kill -0 "$PLAYER_PID" 2>/dev/null; then kill -9 "$PLAYER_PID" 2>/dev/null || true; fi
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}

# start_player: runs the game copy in the background, sets PLAYER_PID and
# WINDOW (the window id), failing when no window appears within 30 s (a
# machine busy with builds can take that long).
start_player() {
  (cd "$GAME" && exec ./sorivane >"$WORK/player.log" 2>&1) &
  PLAYER_PID=$!
  WINDOW=""
  for _ in $(seq 600); do
    WINDOW="$(xdotool search --name '^Sorivane$' 2>/dev/null | head -n 1 || true)"
    [ -n "$WINDOW" ] && break
    kill -0 "$PLAYER_PID" 2>/dev/null || { echo "the player ended early:"; cat "$WORK/player.log"; exit 1; }
    sleep 0.05
  done
  [ -n "$WINDOW" ] || { echo "no Sorivane window appeared"; tail -5 "$WORK/player.log"; exit 1; }
}

# close_player MAX_SECONDS: closes the window like a window manager and
# waits for the player; sets PLAYER_CODE, fails when it takes longer.
close_player() {
  local limit="$1"
  "$BUILD_DIR/tests/e2e/sorivane-close-window" "$WINDOW"
  local waited=0
  while kill -0 "$PLAYER_PID" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -gt $((limit * 10)) ]; then echo "the player did not end within ${limit}s"; exit 1; fi
  done
  PLAYER_CODE=0
  wait "$PLAYER_PID" || PLAYER_CODE=$?
  PLAYER_PID=""
}

# player_ends SECONDS: waits for the player to end by itself (a quit
# button); sets PLAYER_CODE, fails when it is still running after SECONDS.
player_ends() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$PLAYER_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PLAYER_PID" 2>/dev/null && { echo "the player did not end within $1 s"; exit 1; }
  PLAYER_CODE=0
  wait "$PLAYER_PID" || PLAYER_CODE=$?
  PLAYER_PID=""
}

# click X Y: a left click at window pixel (X, Y).
click() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# screenshot FILE: the whole X screen as PNG.
screenshot() { import -window root "$1"; }

# pixel FILE X Y: the pixel as "r,g,b" (0-255).
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# cpu_ticks PID: user + system clock ticks so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# current_window: the player's window once it has settled. SDL may replace
# the first window it makes while it sets up full screen and its renderer,
# so the same window must be found twice in a row.
current_window() {
  local first second
  for _ in $(seq 50); do
    first="$(xdotool search --onlyvisible --name '^Sorivane$' 2>/dev/null | tail -n 1 || true)"
    sleep 0.3
    second="$(xdotool search --onlyvisible --name '^Sorivane$' 2>/dev/null | tail -n 1 || true)"
    if [ -n "$first" ] && [ "$first" = "$second" ] && xdotool getwindowgeometry "$first" >/dev/null 2>&1; then
      WINDOW="$first"
      return 0
    fi
  done
  echo "no settled Sorivane window"
  exit 1
}

# cover_screen: a full-screen window covers the screen. Without a window
# manager (plain Xvfb) nobody acts on the full-screen request, so the test
# does what a window manager does with it.
cover_screen() {
  local geometry
  geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Position/ {p=$2} /Geometry/ {g=$2} END {print p, g}')"
  if [ "$geometry" != "0,0 ${SCREEN_W}x${SCREEN_H}" ]; then
    echo "full-screen window at $geometry: placing it over the screen as a window manager would"
    xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" "${SCREEN_W}" "${SCREEN_H}"
  fi
}

# colour_near GOT WANT [TOLERANCE]: whether two "r,g,b" colours differ by at
# most TOLERANCE (default 12) in every channel.
colour_near() {
  local got="$1" want="$2" tolerance="${3:-12}"
  local IFS=,
  local gr gg gb wr wg wb
  read -r gr gg gb <<<"$got"
  read -r wr wg wb <<<"$want"
  local dr=$((gr - wr)) dg=$((gg - wg)) db=$((gb - wb))
  dr=${dr#-}; dg=${dg#-}; db=${db#-}
  [ "$dr" -le "$tolerance" ] && [ "$dg" -le "$tolerance" ] && [ "$db" -le "$tolerance" ]
}

# The sample game's title buttons: idle navy, hovered amber.
BUTTON_IDLE=50,60,100
BUTTON_HOVER=230,170,50

# title_shown FILE: the title's column of buttons shows, none hovered.
title_shown() {
  local y colour format="" colours
  for y in 285 355 425 495; do
    format+="%[fx:int(255*p{310,$y}.r)],%[fx:int(255*p{310,$y}.g)],%[fx:int(255*p{310,$y}.b)] "
  done
  colours="$(convert "$1" -format "$format" info:)"
  for colour in $colours; do colour_near "$colour" "$BUTTON_IDLE" || return 1; done
}

# click_to_title TRIES: clicks through the story, where no title button
# stands, until the title screen is back; fails after TRIES clicks.
click_to_title() {
  for _ in $(seq "$1"); do
    import -window "$WINDOW" "$WORK/to-title.png"
    title_shown "$WORK/to-title.png" && return 0
    click 700 300
    sleep 0.3
  done
  echo "the story did not return to the title"
  cp "$WORK/to-title.png" /tmp/sorivane-e2e-to-title.png 2>/dev/null || true
  return 1
}

# press_start [OFFSET_X OFFSET_Y SCALE]: on the title screen, points at the
# start button, waits until it shows its hover picture, and clicks it. The
# game's pixel (x, y) is at window pixel (OFFSET + x * SCALE); 0 0 1 in a
# window.
press_start() {
  local ox="${1:-0}" oy="${2:-0}" scale="${3:-1}"
  local x y left
  x="$(scaled "$ox" 400 "$scale")"
  y="$(scaled "$oy" 285 "$scale")"
  left="$(scaled "$ox" 310 "$scale")"
  xdotool mousemove --window "$WINDOW" "$x" "$y"
  for _ in $(seq 60); do
    sleep 0.3
    # A move now and then: the pointer may have arrived before the window did.
    xdotool mousemove --window "$WINDOW" "$((x + 1))" "$y"
    import -window "$WINDOW" "$WORK/press-start.png"
    if colour_near "$(pixel "$WORK/press-start.png" "$left" "$y")" "$BUTTON_HOVER"; then
      xdotool mousedown 1
      sleep 0.1
      xdotool mouseup 1
      return 0
    fi
  done
  echo "the title's start button never showed its hover picture"
  cp "$WORK/press-start.png" /tmp/sorivane-e2e-press-start.png 2>/dev/null || true
  exit 1
}

# scaled OFFSET V SCALE: OFFSET + V * SCALE, truncated.
scaled() { awk -v o="$1" -v v="$2" -v s="$3" 'BEGIN { printf "%d", o + v * s }'; }

# Named screenshots of the player's window: shot NAME takes $WORK/NAME.png;
# keep NAME copies it to /tmp/sorivane-$SHOT_PREFIX-NAME.png; fail MESSAGE
# [NAME] says why, keeps the shot and ends the test; at NAME X Y is a pixel.
SHOT_PREFIX=e2e
shot() { import -window "$WINDOW" "$WORK/$1.png"; }
keep() {
  cp "$WORK/$1.png" "/tmp/sorivane-$SHOT_PREFIX-$1.png" 2>/dev/null &&
    echo "screenshot kept in /tmp/sorivane-$SHOT_PREFIX-$1.png"
}
fail() {
  echo "$1"
  [ -z "${2:-}" ] || keep "$2" || true
  exit 1
}
at() { pixel "$WORK/$1.png" "$2" "$3"; }

# until_shot NAME TRIES CONDITION...: screenshots NAME every 0.3 s until the
# condition (a command, given the shot's name last) holds.
until_shot() {
  local name="$1" tries="$2"
  shift 2
  for _ in $(seq "$tries"); do
    sleep 0.3
    shot "$name"
    "$@" "$name" && return 0
  done
  return 1
}
