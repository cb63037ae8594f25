#!/usr/bin/env bash
# Builds Court-Tally and starts it on the demo data folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCT_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" >/dev/null
mkdir -p "$root/demo"
cd "$root/demo"
exec "$root/build/court-tally" "$@"
