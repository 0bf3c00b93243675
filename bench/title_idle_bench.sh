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
. "$(dirname "$0")/lib.sh"
work="$bench_work"
cp -r "$build/play" "$work/game"
rm -rf "$work/game/savedata" "$work/game/setting.ini"
export SDL_AUDIODRIVER=dummy
bench_start_x 1024x768

(cd "$work/game" && exec ./sorivane >"$work/player.log" 2>&1) &
player_pid=$!
for _ in $(seq 600); do
  xdotool search --onlyvisible --name '^Sorivane$' >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 2  # past the start-up's decoding
before="$(bench_cpu_ticks "$player_pid")"
ran_before="$(bench_run_ns "$player_pid")"
sleep "$seconds"
after="$(bench_cpu_ticks "$player_pid")"
ran_after="$(bench_run_ns "$player_pid")"
ran="$(awk -v a="$ran_before" -v b="$ran_after" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / 1e9 / s * 100 }')"
echo "idle title: $(( (after - before) * 100 / (seconds * $(getconf CLK_TCK)) ))% of one core over ${seconds} s, run time ${ran}% (load $(cut -d' ' -f1 /proc/loadavg))"
