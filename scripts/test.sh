#!/usr/bin/env bash
# Builds everything and runs every test: once as built for use (with the window under a
# virtual X display and the web page in Chromium); once with the working precision computed
# in integers, as on WebAssembly, comparing every value the lesson assigns with the first
# build's; once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests --web --browser
jobs=$(nproc)

scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREFRACTION_BENCHMARKS=ON \
  -DREFRACTION_WEB_DIST="$PWD/web-dist" > /dev/null
cmake --build build-test --parallel "$jobs"
ctest --test-dir build-test --output-on-failure --parallel "$jobs"

cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREFRACTION_SOFT_WORKING=ON \
  -DREFRACTION_WINDOW_TEST=OFF -DREFRACTION_REFERENCE_TRACE="$PWD/build-test/tests/lesson_trace" \
  > /dev/null
cmake --build build-soft --parallel "$jobs"
ctest --test-dir build-soft --output-on-failure --parallel "$jobs"

# The window test stays with the first build: the X and SDL libraries are not built for the
# sanitizers and would only report their own allocations.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DREFRACTION_SANITIZE=ON \
  -DREFRACTION_WINDOW_TEST=OFF > /dev/null
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
