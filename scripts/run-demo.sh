#!/usr/bin/env bash
# Builds Court-Tally and starts it on the demo data folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
echo "Building in build-run/ (the first build takes a few minutes)"
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCT_TESTS=OFF >/dev/null
cmake --build "$root/build-run" -j"$(nproc)"
if [ ! -f "$root/demo/SETUP.V02" ]; then
    "$root/build-run/court-tally-init" --demo --team "DEMO HIGH" "$root/demo"
fi
cd "$root/demo"
exec "$root/build-run/court-tally" "$@"
