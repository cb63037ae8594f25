#!/usr/bin/env bash
# Builds Court-Tally with AddressSanitizer and UBSan and runs every test. Any
# compiler warning fails the build, so new warnings cannot slip into CI.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake -S . -B build-test -G Ninja -DCT_SANITIZE=ON -DCT_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j2
# Reliability, short forms: each fuzz target for a few seconds, a few kill trials.
scripts/fuzz.sh 8
scripts/kill-trials.sh 12 build-test
