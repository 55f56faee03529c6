#!/usr/bin/env bash
# Builds the optimised native library and runs the benchmarks (not part of the tests):
#   - the lookups: the plug-in's GetTitle and each search path on plain and hex-dense rename data
#     of 256 KB to 100 MB, against strlen over the same text (the floor) and the copying
#     algorithm (the baseline), with a table of ratios at the end;
#   - vq-host check on 12,000 and 120,000 records (--check).
# Other arguments go to Google Benchmark, e.g. --benchmark_filter='/hex/'.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/ensure_packages.sh
ensure_packages cmake ninja-build g++ libbenchmark-dev libcli11-dev
cmake --preset bench >/dev/null
if [ "${1:-}" = "--check" ]; then
  shift
  cmake --build --preset bench -j "$(nproc)" --target vq_check_bench
  exec build/bench/bench/vq_check_bench --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
fi
cmake --build --preset bench -j "$(nproc)" --target vq_bench
# Each benchmark runs five times; the table takes the best run (the least disturbed one).
exec build/bench/bench/vq_bench --benchmark_min_time=0.1 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
