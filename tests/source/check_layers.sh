#!/usr/bin/env bash
# Fails when an include runs upwards: each layer of src/ may include only itself and the layers
# below it (numeric, machine, lesson, host, then main), and one host's folder never includes
# another host's.
# Usage: check_layers.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"
layers=(numeric machine lesson host)
status=0
for ((i = 0; i < ${#layers[@]}; ++i)); do
  layer=${layers[$i]}
  allowed=$(IFS='|'; echo "${layers[*]:0:$((i + 1))}")
  while IFS= read -r hit; do
    echo "upward include: $hit"
    status=1
  done < <(grep -rnE '#include "' "src/$layer" | grep -vE "#include \"($allowed)/")
done
for folder in src/host/*/; do
  own=$(basename "$folder")
  while IFS= read -r hit; do
    echo "one host includes another: $hit"
    status=1
  done < <(grep -rnE '#include "host/[a-z_]+/' "$folder" | grep -v "#include \"host/$own/")
done
[[ $status -eq 0 ]] && echo "every include runs downwards"
exit $status
