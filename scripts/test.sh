#!/usr/bin/env bash
# Builds Court-Tally with AddressSanitizer and UBSan and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j2
# Reliability, short forms: each fuzz target for a few seconds, a few kill trials.
scripts/fuzz.sh 8
scripts/kill-trials.sh 12 build-test
