#!/usr/bin/env bash
# Builds the program and starts it in its window. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREFRACTION_TESTS=OFF > /dev/null
cmake --build build/run --parallel "$(nproc)" --target refraction >&2
exec build/run/refraction "$@"
