#!/usr/bin/env bash
# Builds everything and runs every test, one named CMake workflow after another:
#   web       the page, which the native tests open in Chromium;
#   native    built for use: unit and picture tests, the window under a virtual X display, the
#             page, the sources' layering and format;
#   soft      the working precision computed in integers, as on WebAssembly, every value the
#             lesson assigns compared with native's;
#   sanitize  the tests under AddressSanitizer and UndefinedBehaviorSanitizer;
#   fuzz      each fuzz target on its seeds and a bounded number of new inputs.
# The window test stays with native: the X and SDL libraries are not built for the sanitizers
# and would only report their own allocations.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests --web --browser
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
for workflow in web native soft sanitize fuzz; do
  echo "== $workflow"
  cmake --workflow --preset "$workflow"
done
