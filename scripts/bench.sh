#!/usr/bin/env bash
# Builds the optimised native library and runs the benchmarks (not part of the tests):
#   - the lookups: the plug-in's GetTitle and each search path on plain, hex-dense and words
#     rename data of 256 KB to 1 GB, against strlen over the same text (the floor) and the copying
#     algorithm (the baseline), with a table of ratios at the end; and 32 random checksum keys
#     (up to 100 MB), the median and the worst of their ratios in a second table. A full run (no
#     arguments) also draws the full scans' ratios as bench/lookup-ratios.svg, the chart on
#     docs/performance.md;
#   - vq-host check on 12,000 and 120,000 records, and lookup of 5,000 keys (--check).
# Other arguments go to Google Benchmark, e.g. --benchmark_filter='/hex/'.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/ensure_packages.sh
ensure_packages cmake ninja-build g++ libbenchmark-dev libcli11-dev
ensure_packages --no-recommends gnuplot-nox
cmake --preset bench >/dev/null
if [ "${1:-}" = "--check" ]; then
  shift
  cmake --build --preset bench -j "$(nproc)" --target vq_check_bench
  exec build/bench/bench/vq_check_bench --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
fi
cmake --build --preset bench -j "$(nproc)" --target vq_bench
# Each benchmark runs five times (the largest size three times, longer), the repetitions of all of them shuffled
# so that a drift of the machine's speed falls on every path alike; the table takes the best run
# (the least disturbed one).
ratios=build/bench/lookup-ratios.tsv
build/bench/bench/vq_bench --benchmark_min_time=0.05 --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --ratios="$ratios" "$@"
if [ $# -eq 0 ]; then
  machine=$(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1)
  family=$(sed -n 's/^cpu family[^:]*: //p' /proc/cpuinfo | head -1)
  gnuplot -e "ratios='$ratios'; machine='$machine (family $family), $(nproc) cores'; \
              output='bench/lookup-ratios.svg'" bench/plot_ratios.gp
  echo "drawn: bench/lookup-ratios.svg"
fi
