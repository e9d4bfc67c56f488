#!/usr/bin/env bash
# Runs two lesson_trace builds and passes when they print the same values.
# Usage: compare_traces.sh REFERENCE_TRACE TRACE
set -euo pipefail
reference=$("$1")
candidate=$("$2")
if [[ "$reference" == "$candidate" ]]; then
  echo "identical: $(wc -l <<<"$reference") media pairs"
  exit 0
fi
echo "the traces differ:"
diff <(echo "$reference") <(echo "$candidate") || true
exit 1
