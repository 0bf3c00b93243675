#!/usr/bin/env bash
# Two builds, every test, and a short fuzz of every reader of outside data:
#   build/       gcc, warnings as errors: the unit tests and the end-to-end
#                tests (the real player in a window under Xvfb)
#   build-asan/  clang with the address, undefined-behaviour and leak
#                sanitizers, warnings as errors, built while the plain tests
#                run: the unit tests, then each fuzz target for 8 seconds
#                over the sample game's files
#   build-windows/  the Windows player and its unit tests, cross-built
#                with MinGW-w64 (scripts/windows.sh; its libraries are built
#                once into a cache outside the checkout): the unit tests
#                under Wine, then the sample game under Wine in its own Xvfb
#   build/sorivane-sample-linux/  the Linux game folder with its libraries
#                in lib/ (scripts/bundle-linux.sh), run with the machine's
#                copies of them hidden from the loader
# Prints how long each stage took. Benchmarks are not built here (they
# only measure; see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs="$(nproc)"
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi

# stage NAME COMMAND...: runs one stage and notes how long it took and how
# loaded the machine was (other work slows every stage).
times=()
started=$SECONDS
stage() {
  local name="$1" begun=$SECONDS load
  shift
  echo "=== ${name}"
  "$@"
  load="$(cut -d' ' -f1 /proc/loadavg)"
  times+=("$(printf '%-22s %4d s   (load %s)' "$name" $((SECONDS - begun)) "$load")")
  echo "=== ${name}: $((SECONDS - begun)) s"
}
builder=""
report() {
  if [ -n "$builder" ] && kill -0 "$builder" 2>/dev/null; then kill -- "-$builder" 2>/dev/null || true; fi
  echo "=== stage times"
  printf '%s\n' "${times[@]}"
  echo "total                  $((SECONDS - started)) s"
}
trap report EXIT

stage "plain: configure" cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORIVANE_WERROR=ON
stage "plain: build" cmake --build build -j "$jobs"

# The sanitized build runs beside the plain tests: they mostly wait for the
# player's frames, and the end-to-end tests wait for states, not for
# moments, so a busy machine only makes them slower.
# Leaks are errors; what system libraries keep on purpose is named in
# tests/lsan.supp.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
mkdir -p build-asan
begun=$SECONDS
# In a process group of its own, so that a failing test stops it too.
setsid -w bash -c 'jobs="$1"; shift
  CC=clang CXX=clang++ cmake -S . -B build-asan "$@" -DCMAKE_BUILD_TYPE=Debug \
    -DSORIVANE_SANITIZE=ON -DSORIVANE_WERROR=ON && cmake --build build-asan -j "$jobs"' \
  _ "$jobs" "${generator[@]}" >build-asan/build.log 2>&1 &
builder=$!
stage "plain: unit tests" bash -c "cd build && ctest --output-on-failure -j $jobs -E '^e2e\.'"
# The end-to-end tests, two at a time, each on its own Xvfb. The
# sanitizers' slowdown would only measure the machine, so they run in this
# build alone.
stage "plain: end-to-end" bash -c "cd build && ctest --output-on-failure -j $jobs -R '^e2e\.'"
echo "=== sanitized: configure and build (begun beside the plain tests)"
if ! wait "$builder"; then
  builder=""
  tail -n 60 build-asan/build.log
  echo "the sanitized build failed; its log: build-asan/build.log"
  exit 1
fi
builder=""
times+=("$(printf '%-22s %4d s   (load %s; beside the plain tests)' "sanitized: build" $((SECONDS - begun)) "$(cut -d' ' -f1 /proc/loadavg)")")
echo "=== sanitized: build: $((SECONDS - begun)) s from its start"
stage "sanitized: unit tests" bash -c "cd build-asan && ctest --output-on-failure -j $jobs -E '^e2e\.'"

# Every reader of outside data, fuzzed for 8 seconds each from the sample
# game's files, as many at once as there are cores. Longer runs by hand:
# see tests/fuzz/CMakeLists.txt.
fuzz_all() {
  local work corpus target failed=0
  work="$(mktemp -d)"
  for corpus in tests/fuzz/corpus/*/; do
    target="$(basename "$corpus")"
    # A scratch copy: what a run adds to the corpus stays out of the sources.
    cp -r "$corpus" "$work/$target"
    echo "build-asan/tests/fuzz/${target}_fuzz -max_total_time=8 -timeout=10 -rss_limit_mb=2048" \
      "-print_final_stats=1 -artifact_prefix=build-asan/${target}- $work/$target >$work/$target.log 2>&1" \
      "|| echo $target >>$work/failed"
  done | xargs -P "$jobs" -I{} bash -c "{}"
  for corpus in tests/fuzz/corpus/*/; do
    target="$(basename "$corpus")"
    if grep -qx "$target" "$work/failed" 2>/dev/null; then
      cat "$work/$target.log"
      echo "fuzzing ${target} found a fault; the input is in build-asan/${target}-*"
      failed=1
    else
      echo "fuzzed ${target}: $(grep -E '^stat::number_of_executed_units' "$work/$target.log" | awk '{print $2}') inputs"
    fi
  done
  rm -rf "$work"
  return "$failed"
}
stage "sanitized: fuzz" fuzz_all

# The Windows player, last: its first run also builds the Windows libraries
# into their cache (some 15 minutes on two cores), later runs only the
# player.
stage "windows: build" scripts/windows.sh --with-tests
stage "windows: end-to-end" bash tests/e2e/wine_test.sh build build-windows/sorivane-sample
# The test files of Linux-only things are left out of this build; the run
# names each as a skipped test with its reason.
stage "windows: unit tests" bash tests/windows/wine_unit_tests.sh build-windows
stage "linux folder: bundle" bash -c "scripts/bundle-linux.sh && bash tests/e2e/bundle_test.sh build build/sorivane-sample-linux"
