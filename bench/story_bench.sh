#!/usr/bin/env bash
# The player on a project shaped like a real story (make_story_project.sh),
# in a real window under Xvfb with its normal frame pacing, started the way
# a user starts it. Per run:
#   first frame  ms from spawn until the first background shows (a probe
#                reads one pixel of the window about every millisecond; see
#                story_probe.c for the resolution)
#   peak MB      VmHWM from /proc/PID/status 1 s after that frame, while the
#                start message waits; RSS MB beside it, and its two parts:
#                anon MB (RssAnon: the player's own memory) and file MB
#                (RssFile: its libraries and whatever files it maps)
#   idle CPU     utime+stime from /proc/PID/stat over 10 s on that message,
#                in % of one core ("idle %", in steps of 0.1 %), and the
#                same from the scheduler's run time of every thread
#                ("run %", exact)
#   skip msg/s   after a click the script turns auto-skip on and passes the
#                200 following messages (all marked read beforehand through
#                the player's own read-record writer) and 100 backgrounds;
#                200 / seconds from the click until the end picture shows
#   after MB     RSS, RssAnon, RssFile and VmHWM 0.5 s after the end
#                picture showed
# The packs are a fresh copy, written just before each start; with
# STORY_BENCH_PACKS=hot they are read through three times first, as a
# player's second session finds them. The system's caches are not dropped.
# Usage: bench/story_bench.sh BUILD_DIR [PLAYER [RUNS]]
#   BUILD_DIR  a build of this repository (tools, probe and marker come from it)
#   PLAYER     the player binary to measure (default BUILD_DIR/play/sorivane)
# The game folder is kept in $STORY_BENCH_DIR (default /tmp/sorivane-story-bench).
set -euo pipefail
build="$(cd "$1" && pwd)"
player="$(realpath "${2:-$build/play/sorivane}")"
runs="${3:-5}"
packs="${STORY_BENCH_PACKS:-fresh}"
here="$(cd "$(dirname "$0")" && pwd)"
base="${STORY_BENCH_DIR:-/tmp/sorivane-story-bench}"
probe="$build/bench/story_probe"
marker="$build/bench/story_mark_read"
mkdir -p "$base"
"$here/make_story_project.sh" "$build" "$base/template" > /dev/null

. "$here/lib.sh"
work="$bench_work"
bench_start_x 1280x1024

ticks_per_second="$(getconf CLK_TCK)"

columns='%-4s %9s %8s %7s %8s %8s %7s %7s %10s %10s %10s %10s %10s\n'
echo "packs $packs, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "$columns" run "first ms" "peak MB" "RSS MB" "anon MB" "file MB" "idle %" "run %" "skip msg/s" "after RSS" "after anon" "after file" "after HWM"
results="$work/results"
for run in $(seq 1 "$runs"); do
  game="$work/game"
  rm -rf "$game"
  cp -r "$base/template" "$game"
  rm -rf "$game/sources"
  cp "$player" "$game/sorivane"
  "$marker" "$game"
  sync
  if [ "$packs" = hot ]; then
    for _ in 1 2 3; do cat "$game"/resource/*.mxf > /dev/null; done
  fi
  t0="$(date +%s%N)"
  (cd "$game" && exec ./sorivane > "$work/player.log" 2>&1) &
  player_pid=$!
  if ! t1="$("$probe" 16 16 ff0000 60000 "$player_pid")"; then echo "run $run: the first background never showed"; cat "$work/player.log"; exit 1; fi
  first_ms="$(( (t1 - t0) / 1000 ))"
  sleep 1
  peak_kb="$(bench_status_kb "$player_pid" VmHWM)"
  rss_kb="$(bench_status_kb "$player_pid" VmRSS)"
  anon_kb="$(bench_status_kb "$player_pid" RssAnon)"
  file_kb="$(bench_status_kb "$player_pid" RssFile)"
  c0="$(bench_cpu_ticks "$player_pid")"
  n0="$(bench_run_ns "$player_pid")"
  sleep 10
  c1="$(bench_cpu_ticks "$player_pid")"
  n1="$(bench_run_ns "$player_pid")"
  window="$(xdotool search --name '^Sorivane$' | head -n 1)"
  xdotool mousemove --window "$window" 400 300
  sleep 0.2
  # The player samples the buttons once a frame: hold the press over one.
  t2="$(date +%s%N)"
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  if ! t3="$("$probe" 16 16 00ff00 300000 "$player_pid")"; then echo "run $run: the skip never reached the end picture"; cat "$work/player.log"; exit 1; fi
  sleep 0.5
  after_rss="$(bench_status_kb "$player_pid" VmRSS)"
  after_hwm="$(bench_status_kb "$player_pid" VmHWM)"
  after_anon="$(bench_status_kb "$player_pid" RssAnon)"
  after_file="$(bench_status_kb "$player_pid" RssFile)"
  bench_stop_player
  awk -v run="$run" -v first="$first_ms" -v peak="$peak_kb" -v rss="$rss_kb" -v anon="$anon_kb" -v file="$file_kb" -v c0="$c0" -v c1="$c1" -v n0="$n0" -v n1="$n1" \
      -v hz="$ticks_per_second" -v t2="$t2" -v t3="$t3" -v arss="$after_rss" -v aanon="$after_anon" -v afile="$after_file" -v ahwm="$after_hwm" 'BEGIN {
    row = sprintf("%d %.1f %.1f %.1f %.1f %.1f %.2f %.3f %.0f %.1f %.1f %.1f %.1f", run, first / 1000, peak / 1024,
                  rss / 1024, anon / 1024, file / 1024, (c1 - c0) / hz / 10 * 100, (n1 - n0) / 1e9 / 10 * 100,
                  200 / ((t3 - t2) / 1e9),
                  arss / 1024, aanon / 1024, afile / 1024, ahwm / 1024)
    print row
  }' | tee -a "$results" | awk -v f="$columns" '{ printf f, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13 }'
done
awk 'NR == 1 { for (i = 2; i <= 13; i++) { lo[i] = $i; hi[i] = $i } }
     { for (i = 2; i <= 13; i++) { if ($i + 0 < lo[i] + 0) lo[i] = $i; if ($i + 0 > hi[i] + 0) hi[i] = $i } }
     END { printf "%-4s", "min-max"; for (i = 2; i <= 13; i++) printf " %s-%s", lo[i], hi[i]; printf "\n" }' "$results"
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
