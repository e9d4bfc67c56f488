#!/usr/bin/env bash
# Builds the lesson's web page into web-dist/ (index.html, lesson.js, languages.js and each
# language's words in words/, refraction.js, refraction.wasm, the manifest and its icons, the
# service worker). Serve that folder with any
# static server that sends .wasm as application/wasm.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset web > /dev/null
rm -rf web-dist
cp -r build/web/dist web-dist
echo "The page is in web-dist/; for example: python3 -m http.server -d web-dist 8000"
