#!/usr/bin/env bash
# Builds the benchmarks (Release), runs them at full scale, measures the
# terminal and idle cost of the real program, and compares the ratios with
# the recorded ones: exit code 1 when one grew past 1.5x.
#   scripts/bench.sh            run and compare
#   scripts/bench.sh --record   run and record this run's ratios
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCT_BENCHMARKS=ON -DCT_TESTS=OFF >/dev/null
cmake --build build-bench -j2
out=build-bench/results
mkdir -p "$out"
build-bench/court_tally_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 --benchmark_out="$out/bench.json" --benchmark_out_format=json
python3 bench/terminal_cost.py build-bench --idle 10 --json "$out/terminal.json"
compare=(python3 bench/compare.py "$out/bench.json" --markdown "$out/tables.md")
if [ "${1:-}" = "--record" ]; then compare+=(--record); fi
"${compare[@]}"
