#!/usr/bin/env bash
# The sample game's title screen left alone in a real window under Xvfb:
# how much of one core the player spends there, with its frames paced.
# An idle title should cost well under a fifth of a core; this was once a
# check of the window test, and lives here because a busy machine makes any
# such figure a measure of the machine.
# Usage: bench/title_idle_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"
seconds="${2:-5}"
work="$(mktemp -d /tmp/sorivane-idle-XXXXXX)"
xvfb_pid=""
player_pid=""
cleanup() {
  if [ -n "$player_pid" ] && kill -0 "$player_pid" 2>/dev/null; then kill -9 "$player_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$build/play" "$work/game"
rm -rf "$work/game/savedata" "$work/game/setting.ini"
Xvfb -displayfd 9 -screen 0 1024x768x24 -noreset -nolisten tcp 9>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

(cd "$work/game" && exec ./sorivane >"$work/player.log" 2>&1) &
player_pid=$!
for _ in $(seq 600); do
  xdotool search --onlyvisible --name '^Sorivane$' >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 2  # past the start-up's decoding
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before="$(cpu_ticks "$player_pid")"
sleep "$seconds"
after="$(cpu_ticks "$player_pid")"
echo "idle title: $(( (after - before) * 100 / (seconds * $(getconf CLK_TCK)) ))% of one core over ${seconds} s (load $(cut -d' ' -f1 /proc/loadavg))"
