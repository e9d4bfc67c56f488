#!/usr/bin/env bash
# Builds everything and runs every test: once as built for use, once under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the window under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREFRACTION_BENCHMARKS=ON > /dev/null
cmake --build build-test --parallel "$jobs"
ctest --test-dir build-test --output-on-failure --parallel "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DREFRACTION_SANITIZE=ON > /dev/null
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

tests/window/window_test.sh build-test/refraction build-test/tests/close_window
