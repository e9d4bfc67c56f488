#!/usr/bin/env bash
# A long fuzzing campaign: each fuzz target in turn for SECONDS (600 unless given), on every
# core. What a target finds that is new stays in build/fuzz/fuzz/found/<target>; an input that
# fails is written to build/fuzz/fuzz/<target>-crash-* (keep it as a test case once fixed).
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

declare -A max_length=([key_script]=4096 [typed_line]=300 [lesson]=300)
for target in "${targets[@]}"; do
  [[ -n ${max_length[$target]:-} ]] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  found=build/fuzz/fuzz/found/$target
  log=build/fuzz/fuzz/$target.log
  mkdir -p "$found"
  echo "== $target for $seconds s on $(nproc) cores (log: $log)"
  status=0
  build/fuzz/fuzz/"${target}"_fuzz -fork="$(nproc)" -max_total_time="$seconds" \
    -max_len="${max_length[$target]}" -artifact_prefix=build/fuzz/fuzz/"$target"- \
    -print_final_stats=1 "$found" fuzz/corpus/"$target" >"$log" 2>&1 || status=$?
  # The fork mode's last progress line carries the executions made in all.
  grep -E '^#[0-9]+' "$log" | tail -n 1 || true
  [[ $status -eq 0 ]] || { echo "fuzz.sh: $target failed (status $status); see $log" >&2; exit 1; }
done
