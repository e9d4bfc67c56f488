#!/usr/bin/env bash
# A long fuzzing campaign: each fuzz target in turn for SECONDS (600 unless given), on every
# core. What a target finds that is new stays in build/fuzz/tests/fuzz/found/<target>; an input
# that fails is written to build/fuzz/tests/fuzz/<target>-crash-* (keep it as a seed in
# tests/fuzz/corpus/<target> once the fault is fixed).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(key_script typed_line lesson)
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2; }

scripts/setup.sh --tests
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

cores=$(nproc)
out=$PWD/build/fuzz/tests/fuzz
for target in "${targets[@]}"; do
  [[ -f $out/$target.max_len ]] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  max_len=$(<"$out/$target.max_len")
  found=$out/found/$target
  logs=$out/logs/$target
  rm -rf "$logs"
  mkdir -p "$found" "$logs"
  echo "== $target for $seconds s on $cores cores (logs: $logs)"
  # One worker per core, each fuzzing on its own and sharing what it finds through $found.
  status=0
  (cd "$logs" && "$out/${target}_fuzz" -jobs="$cores" -workers="$cores" \
    -max_total_time="$seconds" -max_len="$max_len" \
    -artifact_prefix="$out/$target-" "$found" "$OLDPWD/tests/fuzz/corpus/$target" \
    >/dev/null 2>&1) || status=$?
  runs=$(awk '/^Done [0-9]+ runs/ {sum += $2} END {print sum + 0}' "$logs"/fuzz-*.log)
  echo "$target: $runs executions, corpus $(ls "$found" | wc -l) inputs"
  if [[ $status -ne 0 ]] || ls "$out/$target"-* >/dev/null 2>&1; then
    echo "fuzz.sh: $target found a failing input; see $logs and $out/$target-*" >&2
    exit 1
  fi
done
