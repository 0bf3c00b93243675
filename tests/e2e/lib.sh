# Shared helpers of the end-to-end tests: a private Xvfb, a private copy of
# the sample game, and the player's window. Source it; call e2e_setup first.
set -euo pipefail

# e2e_setup BUILD_DIR SCREEN PREFIX: the opening of every end-to-end test.
# Starts Xvfb with a screen of SCREEN (WxHxDEPTH) on a free display, copies
# the play folder of BUILD_DIR into a temporary game folder ($GAME) without
# saves or settings, and names kept screenshots /tmp/sorivane-PREFIX-*.png.
# Cleans up on exit; a failed test first says how the player stands and
# keeps every screenshot it took.
e2e_setup() {
  BUILD_DIR="$1"
  local screen="$2"
  SHOT_PREFIX="$3"
  SCREEN_W="${screen%%x*}"
  local rest="${screen#*x}"
  SCREEN_H="${rest%%x*}"
  WORK="$(mktemp -d /tmp/sorivane-e2e-XXXXXX)"
  GAME="$WORK/game"
  cp -r "$BUILD_DIR/play" "$GAME"
  rm -rf "$GAME/savedata" "$GAME/setting.ini"
  SCREEN_TOOL="$BUILD_DIR/tests/e2e/sorivane-screen"
  PLAYER_PID=""
  PLAYER_CODE=""
  XVFB_PID=""
  WATCHER=""
  trap e2e_cleanup EXIT
  # -noreset: a player killed on purpose is the server's last client, and a
  # server resetting then takes the window of the next player with it.
  Xvfb -displayfd 9 -screen 0 "$screen" -noreset -nolisten tcp 9>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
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
  local code=$?
  [ "$code" = 0 ] || e2e_failed
  if [ -n "${PLAYER_PID:-}" ] && kill -0 "$PLAYER_PID" 2>/dev/null; then kill -9 "$PLAYER_PID" 2>/dev/null || true; fi
  if [ -n "${WATCHER:-}" ]; then kill "$WATCHER" 2>/dev/null || true; fi
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}

# e2e_failed: what a failed test leaves to read: whether the player still
# runs or how it ended, the end of its log, and its screenshots as PNG.
e2e_failed() {
  echo "--- the test failed; the player at that moment:"
  if [ -n "${PLAYER_PID:-}" ] && kill -0 "$PLAYER_PID" 2>/dev/null; then
    echo "still running (pid $PLAYER_PID)"
  elif [ -n "${PLAYER_PID:-}" ]; then
    local ended=0
    wait "$PLAYER_PID" 2>/dev/null || ended=$?
    echo "it had ended, exit code $ended"
  elif [ -n "${PLAYER_CODE:-}" ]; then
    echo "not running; it last ended with exit code $PLAYER_CODE"
  else
    echo "never started"
  fi
  if [ -s "$WORK/player.log" ]; then
    echo "--- the end of its log:"
    tail -n 30 "$WORK/player.log"
  else
    echo "--- its log is empty"
  fi
  local kept="/tmp/sorivane-$SHOT_PREFIX-failed"
  if compgen -G "$WORK/*.ppm" >/dev/null; then
    rm -rf "$kept" && mkdir -p "$kept"
    mogrify -path "$kept" -format png "$WORK"/*.ppm 2>/dev/null || true
    echo "--- its screenshots: $kept/"
  fi
}

# start_player [COMMAND...]: runs the game copy in the background (with
# ./sorivane, or COMMAND run in the game folder), sets PLAYER_PID and
# WINDOW (the window id), failing when no window appears within
# START_SECONDS (30 s: a machine busy with builds can take that long). The
# player shows its window with its first frame.
start_player() {
  local command=("$@")
  [ "$#" -gt 0 ] || command=(./sorivane)
  (cd "$GAME" && exec "${command[@]}" >"$WORK/player.log" 2>&1) &
  PLAYER_PID=$!
  WINDOW=""
  for _ in $(seq $((${START_SECONDS:-30} * 20))); do
    WINDOW="$(xdotool search --onlyvisible --name '^Sorivane$' 2>/dev/null | head -n 1 || true)"
    [ -n "$WINDOW" ] && break
    kill -0 "$PLAYER_PID" 2>/dev/null || { echo "the player ended early:"; cat "$WORK/player.log"; exit 1; }
    sleep 0.05
  done
  [ -n "$WINDOW" ] || { echo "no Sorivane window appeared"; tail -5 "$WORK/player.log"; exit 1; }
}

# player_ends SECONDS: waits for the player to end (by a quit button, or
# after close_player or something that stops it); sets PLAYER_CODE, fails
# when it is still running after SECONDS.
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

# close_player MAX_SECONDS: closes the window like a window manager and
# waits for the player as player_ends does.
close_player() {
  "$BUILD_DIR/tests/e2e/sorivane-close-window" "$WINDOW"
  player_ends "$1"
}

# ended_well WHAT: the player that ended after WHAT did so with exit code 0;
# otherwise its log is shown and the test fails.
ended_well() {
  [ "$PLAYER_CODE" = 0 ] && return 0
  echo "exit code $PLAYER_CODE after $1"
  cat "$WORK/player.log"
  exit 1
}

# click X Y: a left click at window pixel (X, Y).
click() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# screenshot FILE: the whole X screen (PPM).
screenshot() { rm -f "$1"; "$SCREEN_TOOL" shot root "$1"; }

# pixel FILE X Y: the pixel as "r,g,b" (0-255).
pixel() { "$SCREEN_TOOL" pixel "$1" "$2" "$3"; }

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
  [[ "$got" =~ ^[0-9]+,[0-9]+,[0-9]+$ ]] || return 1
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
# Its title's badges: played before (gold, top left), cleared (rose, top right).
PLAYED_BADGE=230,180,40
CLEARED_BADGE=200,70,110

# title_shown FILE: the title's column of buttons shows, none hovered.
title_shown() {
  local y
  for y in 285 355 425 495; do colour_near "$(pixel "$1" 310 "$y")" "$BUTTON_IDLE" || return 1; done
}

# click_to_title TRIES: clicks through the story, where no title button
# stands, until the title screen is back; fails after TRIES clicks.
click_to_title() {
  for _ in $(seq "$1"); do
    shot to-title
    title_shown "$WORK/to-title.ppm" && return 0
    click 700 300
    sleep 0.3
  done
  echo "the story did not return to the title"
  keep to-title || true
  return 1
}

# press X Y LEFT [TOP]: points at the button at window pixel (X, Y), waits
# until it shows its hover picture (checked at LEFT, TOP; TOP defaults to Y)
# and clicks it. The pointer is nudged now and then: it may have arrived
# before the window did.
press() {
  local x="$1" y="$2" left="$3" top="${4:-$2}"
  xdotool mousemove --window "$WINDOW" "$x" "$y"
  for _ in $(seq 60); do
    sleep 0.25
    xdotool mousemove --window "$WINDOW" "$((x + 1))" "$y"
    shot press
    if is press "$left" "$top" "$BUTTON_HOVER"; then
      xdotool mousedown 1
      sleep 0.1
      xdotool mouseup 1
      return 0
    fi
  done
  fail "the button at $x,$y never showed its hover picture" press
}

# press_start [OFFSET_X OFFSET_Y SCALE]: on the title screen, presses the
# start button. The game's pixel (x, y) is at window pixel
# (OFFSET + x * SCALE); 0 0 1 in a window.
press_start() {
  local ox="${1:-0}" oy="${2:-0}" scale="${3:-1}"
  press "$(scaled "$ox" 400 "$scale")" "$(scaled "$oy" 285 "$scale")" "$(scaled "$ox" 310 "$scale")"
}

# scaled OFFSET V SCALE: OFFSET + V * SCALE, truncated.
scaled() { awk -v o="$1" -v v="$2" -v s="$3" 'BEGIN { printf "%d", o + v * s }'; }

# Named screenshots of the player's window: shot NAME takes $WORK/NAME.ppm;
# keep NAME saves it as /tmp/sorivane-$SHOT_PREFIX-NAME.png; fail MESSAGE
# [NAME] says why, keeps the shot and ends the test; at NAME X Y is a pixel.
# A shot that fails (the window is being replaced) leaves no file, never an
# older one that a check would take for the present.
shot() { rm -f "$WORK/$1.ppm"; "$SCREEN_TOOL" shot "$WINDOW" "$WORK/$1.ppm"; }
keep() {
  convert "$WORK/$1.ppm" "/tmp/sorivane-$SHOT_PREFIX-$1.png" 2>/dev/null &&
    echo "screenshot kept in /tmp/sorivane-$SHOT_PREFIX-$1.png"
}
fail() {
  echo "$1"
  [ -z "${2:-}" ] || keep "$2" || true
  exit 1
}
at() { pixel "$WORK/$1.ppm" "$2" "$3"; }
# is NAME X Y R,G,B [TOLERANCE]: whether that pixel of shot NAME is about
# that colour.
is() {
  local got
  got="$(at "$1" "$2" "$3")" || return 1
  colour_near "$got" "$4" "${5:-12}"
}
# crop NAME AREA OUT: shot OUT is the AREA (WxH+X+Y) of shot NAME.
crop() { convert "$WORK/$1.ppm" -crop "$2" +repage "$WORK/$3.ppm"; }
# differing A B [AREA]: how many pixels of AREA (default: all) of shots A
# and B differ by more than a little.
differing() {
  if [ -n "${3:-}" ]; then
    crop "$1" "$3" "$1-area" && crop "$2" "$3" "$2-area"
    set -- "$1-area" "$2-area"
  fi
  # A shot that could not be read differs in every pixel.
  compare -metric AE -fuzz 8% "$WORK/$1.ppm" "$WORK/$2.ppm" null: 2>&1 |
    awk '$1 ~ /^[0-9.e+]+$/ {print int($1); next} {print 999999999; exit}'
}
same() { [ "$(differing "$1" "$2")" -lt 10 ]; }
# white NAME [LEVEL]: how many pixels of shot NAME are (nearly) white, the
# colour of message text; LEVEL is the grey threshold (default 90%).
white() { convert "$WORK/$1.ppm" -colorspace Gray -threshold "${2:-90%}" -format "%[fx:int(mean*w*h+0.5)]" info:; }
# has_text NAME AREA: more than 2% of AREA of shot NAME is light: drawn text.
has_text() {
  local share
  share="$(convert "$WORK/$1.ppm" -crop "$2" +repage -colorspace gray -threshold 60% -format "%[fx:mean]" info:)"
  awk -v m="$share" 'BEGIN { exit !(m > 0.02) }'
}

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

# watch_for NAME SECONDS X Y R,G,B... [then NAME X Y R,G,B...]...: begins
# watching the window in the background for one state after another, each
# kept as shot NAME, with SECONDS for each. Begun before the clicks that
# lead there: auto-skip may pass a scene quicker than a click's round of
# screenshots. watched waits for it.
watch_for() {
  local seconds="$2" next_is_name=0 word
  local args=("$WORK/$1.ppm")
  rm -f "$WORK/$1.ppm"
  shift 2
  for word in "$@"; do
    if [ "$next_is_name" = 1 ]; then
      args+=("$WORK/$word.ppm")
      rm -f "$WORK/$word.ppm"
      next_is_name=0
    else
      args+=("$word")
      [ "$word" = then ] && next_is_name=1
    fi
  done
  "$SCREEN_TOOL" until "$WINDOW" "$seconds" "${args[@]}" &
  WATCHER=$!
}

# watched: waits for the watch begun by watch_for. 0 when every state was
# seen; otherwise the number of the first state not seen.
watched() {
  local code=0
  wait "$WATCHER" || code=$?
  WATCHER=""
  return "$code"
}

# stays NAME SECONDS CONDITION...: the condition holds on every screenshot
# NAME taken over SECONDS: what must not change is watched for the whole
# time, not looked at once at its end.
stays() {
  local name="$1" until=$((SECONDS + $2))
  shift 2
  shot "$name"
  "$@" "$name" || return 1
  while [ "$SECONDS" -lt "$until" ]; do
    sleep 0.2
    shot "$name"
    "$@" "$name" || return 1
  done
}

# still NAME: waits until two screenshots 0.3 s apart are alike (what was
# moving has come to rest) and leaves the last as shot NAME; fails after
# 15 s.
still() {
  shot "$1"
  for _ in $(seq 50); do
    sleep 0.3
    cp "$WORK/$1.ppm" "$WORK/$1-before.ppm"
    shot "$1"
    same "$1" "$1-before" && return 0
  done
  return 1
}

# click_until NAME TRIES X Y CONDITION...: clicks at (X, Y) until the
# condition holds on a screenshot NAME taken before each click. After each
# click it waits (up to 3 s) for the screen to change: on a busy machine a
# click the player has not answered yet would otherwise be followed by one
# more, which passes by the very scene the condition waits for.
click_until() {
  local name="$1" tries="$2" x="$3" y="$4"
  shift 4
  for _ in $(seq "$tries"); do
    shot "$name"
    "$@" "$name" && return 0
    cp "$WORK/$name.ppm" "$WORK/$name-clicked.ppm"
    click "$x" "$y"
    for _ in $(seq 10); do
      sleep 0.3
      shot "$name-after" && [ "$(differing "$name-after" "$name-clicked")" -gt 100 ] && break
    done
  done
  return 1
}

# title_drawn NAME: shot NAME shows the title as drawn, not a bare window:
# the message window's frame at the bottom is unlike the sky at the top.
title_drawn() { [ "$(at "$1" 400 590)" != "$(at "$1" 400 10)" ]; }

# title_idle NAME: with the pointer moved off the buttons, shot NAME shows
# the title's buttons, none hovered.
title_idle() { xdotool mousemove --window "$WINDOW" 700 580; title_shown "$WORK/$1.ppm"; }

# The sample's counting scene: its card of the sum (green when right).
RIGHT_CARD=40,180,80
WRONG_CARD=220,50,50
counting() { is "$1" 200 310 "$RIGHT_CARD" || is "$1" 200 310 "$WRONG_CARD"; }
# The shared hall scene the story calls: its floor and its lamp.
HALL_FLOOR=20,80,75
HALL_LAMP=240,220,150
in_hall() { is "$1" 100 540 "$HALL_FLOOR" && is "$1" 120 100 "$HALL_LAMP"; }
