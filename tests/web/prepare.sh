#!/usr/bin/env bash
# Builds the page and installs the browser test's npm packages from the lock file, so that the
# page's test runs in a build's workflow alone, on a fresh clone too.
# Usage: prepare.sh WEB_WORKFLOW_PRESET   (from the source folder)
set -euo pipefail
cmake --workflow --preset "$1"
cd tests/web
[[ -d node_modules ]] || npm ci --no-audit --no-fund --loglevel=error
