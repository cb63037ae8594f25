#!/usr/bin/env bash
# Builds the libFuzzer targets in the test tree (build-test/: clang,
# AddressSanitizer, UBSan) and runs each for a given time, or a given number
# of executions, as many at once as the machine has cores (FUZZ_JOBS to choose).
#   scripts/fuzz.sh [SECONDS] [TARGET...]        default 60 seconds, every target
#   FUZZ_RUNS=1000000 scripts/fuzz.sh 0 ytd_fuzz  a fixed number of executions
# Corpora grow in fuzz-corpus/TARGET; a finding is saved in fuzz-findings/
# and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build=build-test
scripts/configure-test.sh "$build"
targets=("$@")
if ((${#targets[@]} == 0)); then
    for t in fuzz/*_fuzz.cpp; do targets+=("$(basename "$t" .cpp)"); done
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null
mkdir -p fuzz-findings

fuzz() {  # target; prints its result, fails on a finding
    local t="$1" log="fuzz-findings/$1.log"
    mkdir -p "fuzz-corpus/$t"
    local limit=(-max_total_time="$seconds")
    [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
    # The key stream is the program's whole run: a few hundred keys suffice.
    [ "$t" = keys_fuzz ] && limit+=(-max_len=256)
    if ! "$build/$t" "fuzz-corpus/$t" "${limit[@]}" -artifact_prefix="fuzz-findings/$t-" \
        -print_final_stats=1 >"$log" 2>&1; then
        # One write, so that targets ending together do not mix their lines.
        printf '%s\n' "$t: FINDING, see $log" "$(tail -30 "$log")"
        return 1
    fi
    echo "$t: clean, $(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*') executions"
}

jobs="${FUZZ_JOBS:-$(nproc)}"
running=0 failed=0
for t in "${targets[@]}"; do
    if ((running >= jobs)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz "$t" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
