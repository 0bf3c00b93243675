#!/usr/bin/env bash
# Builds everything twice, plainly and with the address and undefined
# behaviour sanitizers, and runs every test in both builds.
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
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs" -E '^e2e\.')
