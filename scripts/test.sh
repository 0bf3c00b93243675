#!/usr/bin/env bash
# Builds everything twice, plainly and with the address and undefined
# behaviour sanitizers (leak detection on), and runs every test in both
# builds; then builds the fuzz targets with clang and runs each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORIVANE_WERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSORIVANE_SANITIZE=ON -DSORIVANE_WERROR=ON
cmake --build build-asan -j "$jobs"
# The end-to-end tests count real frames against a clock; under the
# sanitizers' slowdown they only measure the machine, so they run above.
# Leaks are errors; what system libraries keep on purpose is named in
# tests/lsan.supp.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
(cd build-asan && ctest --output-on-failure -j "$jobs" -E '^e2e\.')

# Every reader of outside data, fuzzed for 8 seconds each from the sample
# game's files. Longer runs by hand: see tests/fuzz/CMakeLists.txt.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSORIVANE_FUZZ=ON -DSORIVANE_WERROR=ON
cmake --build build-fuzz -j "$jobs"
fuzz_work="$(mktemp -d)"
trap 'rm -rf "$fuzz_work"' EXIT
for corpus in tests/fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  # A scratch copy: what a run adds to the corpus stays out of the sources.
  rm -rf "${fuzz_work:?}/${target}"
  cp -r "$corpus" "$fuzz_work/$target"
  log="$fuzz_work/${target}.log"
  if ! build-fuzz/tests/fuzz/"${target}_fuzz" -max_total_time=8 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/${target}-" "$fuzz_work/$target" >"$log" 2>&1; then
    cat "$log"
    echo "fuzzing ${target} found a fault; the input is in build-fuzz/${target}-*"
    exit 1
  fi
  echo "fuzzed ${target}: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs"
done
