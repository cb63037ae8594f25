#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or
# when anything outside the platform layer includes ncurses. The order of
# the layers, lowest first, is the one the build links them in.
set -euo pipefail
cd "$(dirname "$0")/../src"
layers=(platform base data screen dialogs stats records print entry live utility team web cli shell)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
status=0
while IFS= read -r line; do
    file=${line%%:*}
    header=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"${line#*:}")
    folder=${file%%/*}
    [ "$folder" = "main.cpp" ] && continue
    if [ -z "${rank[$folder]+x}" ]; then echo "$file: the folder $folder has no place in the layer order"; status=1; continue; fi
    if [ -z "${rank[$header]+x}" ]; then echo "$file: includes from $header, which has no place in the layer order"; status=1; continue; fi
    if ((rank[$header] > rank[$folder])); then echo "$file: $folder includes $header, a layer above it: ${line#*:}"; status=1; fi
done < <(grep -rHE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' .  | sed 's#^\./##')
if grep -rlE '#include <n?curses' --include='*.h' --include='*.cpp' . | grep -v '^\./platform/'; then
    echo "ncurses is included outside the platform layer"; status=1
fi
[ $status -eq 0 ] && echo "layers: every include runs downwards"
exit $status
