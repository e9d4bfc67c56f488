#!/usr/bin/env bash
# Fails when two statements of the lesson share an error position, or when the README's table
# of positions misses one or names one that does not exist.
# Usage: check_positions.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"
mapfile -t numbers < <(grep -oE 'Position [A-Z_0-9]+\{[0-9]+\}' src/lesson/positions.h |
  grep -oE '[0-9]+\}' | tr -d '}')
status=0
duplicates=$(printf '%s\n' "${numbers[@]}" | sort | uniq -d)
[[ -z "$duplicates" ]] || { echo "positions used twice: $duplicates"; status=1; }
mapfile -t listed < <(grep -oE '^\| [0-9]+ \|' README.md | grep -oE '[0-9]+')
missing=$(comm -23 <(printf '%s\n' "${numbers[@]}" | sort) <(printf '%s\n' "${listed[@]}" | sort))
extra=$(comm -13 <(printf '%s\n' "${numbers[@]}" | sort) <(printf '%s\n' "${listed[@]}" | sort))
[[ -z "$missing" ]] || { echo "not in the README: $missing"; status=1; }
[[ -z "$extra" ]] || { echo "in the README but not in positions.h: $extra"; status=1; }
[[ $status -eq 0 ]] && echo "${#numbers[@]} positions, each once, all in the README"
exit $status
