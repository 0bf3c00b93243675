#!/usr/bin/env bash
# The player's window destroyed by another program, and the display going
# away: the player stops with a line saying so and a failure code, without
# aborting, and leaves no file half written.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 lost

# check_stopped WHAT: a plain failure code (no signal, no abort), the line
# on standard error, and no temporary or half file in the save folder.
check_stopped() {
  cat "$WORK/player.log"
  [ "$PLAYER_CODE" != "0" ] || { echo "exit code 0 after: $1"; exit 1; }
  [ "$PLAYER_CODE" -lt 128 ] || { echo "exit code $PLAYER_CODE (a signal, 134 = abort) after: $1"; exit 1; }
  grep -q "^sorivane: stopped: $1" "$WORK/player.log" || { echo "no line saying: $1"; exit 1; }
  if grep -Eq "free\(\)|Aborted|X Error|XIO" "$WORK/player.log"; then echo "Xlib or the allocator spoke"; exit 1; fi
  if [ -d "$GAME/savedata" ] && ls -A "$GAME/savedata" | grep -q '\.tmp$'; then echo "a half-written file was left"; exit 1; fi
}

# Destroyed, not asked to close: the window is simply gone.
start_player
current_window
until_shot title 40 title_drawn || fail "the title did not show" title
xdotool windowclose "$WINDOW"
player_ends 10
check_stopped "the window was destroyed by another program"

# The display server dies under the player (killed, so it cannot first
# destroy its windows one by one).
start_player
current_window
until_shot title2 40 title_drawn || fail "the title did not show" title2
kill -9 "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
player_ends 10
check_stopped "the connection to the X server was lost"
echo "lost window test passed"
