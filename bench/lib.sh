# What the benches that run the real player in a window share: a work
# folder, an Xvfb of their own on a free display, the figures they read from
# /proc, and a clean-up at exit that ends only the player and the Xvfb they
# started (by their ids) and removes the folder.
# Usage: . bench/lib.sh; bench_start_x 1280x1024; ...; player_pid=$!
# The work folder is $bench_work; keep the player's id in $player_pid.
bench_work="$(mktemp -d /tmp/sorivane-bench-XXXXXX)"
xvfb_pid=""
player_pid=""

bench_stop_player() {
  if [ -n "$player_pid" ] && kill -0 "$player_pid" 2>/dev/null; then
    kill -9 "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
  fi
  player_pid=""
}

bench_cleanup() {
  bench_stop_player
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$bench_work"
}
trap bench_cleanup EXIT

# bench_start_x WIDTHxHEIGHT: an Xvfb screen of that size becomes $DISPLAY;
# the player is left to SDL's own video driver and a silent audio driver
# unless SDL_AUDIODRIVER names one.
bench_start_x() {
  Xvfb -displayfd 9 -screen 0 "$1x24" -noreset -nolisten tcp 9>"$bench_work/display" >"$bench_work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$bench_work/display" ] && break; sleep 0.05; done
  if [ ! -s "$bench_work/display" ]; then echo "Xvfb did not start:" >&2; cat "$bench_work/xvfb.log" >&2; exit 1; fi
  export DISPLAY=":$(cat "$bench_work/display")"
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  unset SDL_VIDEODRIVER
}

# bench_status_kb PID KEY: a field of /proc/PID/status in kB (VmHWM, RssAnon, ...).
bench_status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# bench_cpu_ticks PID: user and system time so far, in clock ticks.
bench_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# bench_run_ns PID: time its threads have spent on a processor so far, in
# nanoseconds, as the scheduler counts it (exact, where the ticks of
# bench_cpu_ticks are a hundredth of a second each).
bench_run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
