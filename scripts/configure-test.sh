#!/usr/bin/env bash
# Configures build-test/ (or the given folder): one clang tree with
# AddressSanitizer and UBSan for the tests and the libFuzzer targets, any
# warning an error. scripts/test.sh and scripts/fuzz.sh build in it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "${1:-$root/build-test}" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCT_SANITIZE=ON -DCT_FUZZ=ON -DCT_WERROR=ON >/dev/null
