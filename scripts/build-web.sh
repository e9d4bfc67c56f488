#!/usr/bin/env bash
# Builds the lesson's web page into web-dist/ (index.html, lesson.js, refraction.js,
# refraction.wasm). Serve that folder with any static server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DREFRACTION_TESTS=OFF \
  -DREFRACTION_WINDOW=OFF > /dev/null
cmake --build build-web --parallel "$(nproc)"
rm -rf web-dist
mkdir -p web-dist
cp build-web/index.html build-web/lesson.js build-web/refraction.js build-web/refraction.wasm \
  web-dist/
echo "The page is in web-dist/; for example: python3 -m http.server -d web-dist 8000"
