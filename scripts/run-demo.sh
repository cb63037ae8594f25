#!/usr/bin/env bash
# Builds Court-Tally and starts it on the demo data folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
echo "building Court-Tally in build-run/ (the first build takes a few minutes)..."
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCT_TESTS=OFF >/dev/null
cmake --build "$root/build-run" -j"$(nproc)"
echo "building... done"
if [ ! -f "$root/demo/SETUP.V02" ]; then
    "$root/build-run/court-tally-init" --demo --team "DEMO HIGH" "$root/demo"
    echo "To start the demo again later: '$root/scripts/run-demo.sh'"
    echo "To start the demo afresh later: rm -rf '$root/demo' && '$root/scripts/run-demo.sh'"
    # The full-screen program would hide these lines at once.
    if [ -t 0 ] && [ -t 1 ]; then read -r -p "Press Enter to start Court-Tally " _; fi
fi
cd "$root/demo"
exec "$root/build-run/court-tally" "$@"
