#!/usr/bin/env bash
# Fails when a C++ source has drifted from the repository's .clang-format. The generated font
# tables are left as their generator writes them.
# Usage: check_format.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} sources match .clang-format"
