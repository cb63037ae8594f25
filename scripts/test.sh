#!/usr/bin/env bash
# Builds Court-Tally with AddressSanitizer and UBSan (clang, build-test/: the
# tests and the fuzz targets) and runs every test. Any compiler warning fails
# the build, so new warnings cannot slip into CI: clang's here, gcc's in the
# package build at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/configure-test.sh
cmake --build build-test -j"$(nproc)"
# Four test programs, by label: unit, e2e, reliability (every crash point and
# fault), real-parts; the long ones in shards, so that every core is busy.
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
# Reliability, short forms: each fuzz target for a few seconds (as many at
# once as there are cores), a few kill trials.
scripts/fuzz.sh 4
scripts/kill-trials.sh 12 build-test
# The Debian package as a coach installs it (root only: it installs and removes
# it), built by gcc with -Werror.
if [ "$(id -u)" = 0 ]; then scripts/package-check.sh; fi
