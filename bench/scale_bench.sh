#!/usr/bin/env bash
# The story bench's game (make_story_project.sh) at 1, 10 and 100 times its
# script, started in a real window under Xvfb, the packs fresh or hot:
#   fresh  the whole game folder is copied anew just before the start, so
#          the packs are pages just written (not synced)
#   hot    the same folder for every run, every file read through three
#          times just before the start, as a second session finds it
# The system's caches are never dropped. Per run, 1 s after the first
# background shows (while the start message waits), from /proc/PID/status:
#   first ms  from spawn until the first background shows (story_probe)
#   RssAnon, RssFile, VmHWM in MB
# Then the median of each column per script size and pack state, and the
# change from the 1x game.
# Usage: bench/scale_bench.sh BUILD_DIR [PLAYER [RUNS [SCALES]]]
#   PLAYER  the player binary to measure (default BUILD_DIR/play/sorivane)
#   RUNS    runs per size and pack state (default 5)
#   SCALES  script sizes (default "1 10 100")
# Games are kept in $SCALE_BENCH_DIR (default /tmp/sorivane-scale-bench).
set -euo pipefail
build="$(cd "$1" && pwd)"
player="$(realpath "${2:-$build/play/sorivane}")"
runs="${3:-5}"
scales="${4:-1 10 100}"
here="$(cd "$(dirname "$0")" && pwd)"
base="${SCALE_BENCH_DIR:-/tmp/sorivane-scale-bench}"
probe="$build/bench/story_probe"

. "$here/lib.sh"
bench_start_x 1280x1024
results="$bench_work/results"

# run SCALE STATE GAME: one start of the player in GAME; appends a row.
run() {
  local scale="$1" state="$2" game="$3" t0 t1
  cp "$player" "$game/sorivane"
  t0="$(date +%s%N)"
  (cd "$game" && exec ./sorivane > "$bench_work/player.log" 2>&1) &
  player_pid=$!
  if ! t1="$("$probe" 16 16 ff0000 60000 "$player_pid")"; then
    echo "x$scale $state: the first background never showed"; cat "$bench_work/player.log"; exit 1
  fi
  sleep 1
  local anon file hwm
  anon="$(bench_status_kb "$player_pid" RssAnon)"
  file="$(bench_status_kb "$player_pid" RssFile)"
  hwm="$(bench_status_kb "$player_pid" VmHWM)"
  bench_stop_player
  awk -v s="$scale" -v st="$state" -v ms="$(( (t1 - t0) / 1000 ))" -v a="$anon" -v f="$file" -v h="$hwm" \
    'BEGIN { printf "x%s %s %.1f %.1f %.1f %.1f\n", s, st, ms / 1000, a / 1024, f / 1024, h / 1024 }' >> "$results"
  tail -n 1 "$results" | awk '{ printf "%-5s %-6s %12s %12s %12s %12s\n", $1, $2, $3, $4, $5, $6 }'
}

printf '%-5s %-6s %12s %12s %12s %12s\n' size pack "first ms" "RssAnon" "RssFile" "VmHWM"
for scale in $scales; do
  template="$base/x$scale"
  mkdir -p "$template"
  "$here/make_story_project.sh" "$build" "$template" "$scale" > /dev/null
  rm -rf "$bench_work/hot"
  cp -r "$template" "$bench_work/hot"
  rm -rf "$bench_work/hot/sources"
  for _ in $(seq "$runs"); do
    rm -rf "$bench_work/fresh"
    cp -r "$template" "$bench_work/fresh"
    rm -rf "$bench_work/fresh/sources" "$bench_work/fresh/savedata"
    run "$scale" fresh "$bench_work/fresh"
    for _ in 1 2 3; do find "$bench_work/hot" -type f -exec cat {} + > /dev/null; done
    rm -rf "$bench_work/hot/savedata"
    run "$scale" hot "$bench_work/hot"
  done
done

echo
echo "median of $runs runs (change from x1)"
printf '%-5s %-6s %12s %12s %12s %12s\n' size pack "first ms" "RssAnon" "RssFile" "VmHWM"
sort -k2,2 -k1.2n "$results" | awk '
  function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { key = $1 " " $2; if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
    for (c = 3; c <= 6; c++) col[key, c] = col[key, c] " " $c }
  END {
    for (k = 1; k <= keys; k++) {
      split(order[k], part, " ")
      printf "%-5s %-6s", part[1], part[2]
      for (c = 3; c <= 6; c++) {
        m = median(col[order[k], c]); base = median(col["x1 " part[2], c])
        if (part[1] == "x1") printf " %12.1f", m
        else if (c == 3) printf " %12s", sprintf("%.1f(%+.0f%%)", m, (m / base - 1) * 100)
        else printf " %12s", sprintf("%.1f(%+.1f)", m, m - base)
      }
      printf "\n"
    }
  }'
