#!/usr/bin/env bash
# Builds the optimised library and runs the benchmarks (not part of the tests):
#   scripts/bench.sh [ARGS]        the lookups in 32-bit code (up to 100 MB), as the DLL is
#                                  compiled (-m32 -march=i686: what users run), and with no
#                                  arguments the chart
#   scripts/bench.sh --64 [ARGS]   the lookups in the native 64-bit build
#   scripts/bench.sh --check [...] vq-host check on 12,000 and 120,000 records, and lookup of
#                                  5,000 keys
# The lookups: the plug-in's GetTitle and each search path on four shapes of rename data of
# 256 KB to 1 GB, each against its floor over the same text (a plain NUL scan of the path's own
# width, in the same build) and against the copying algorithm (the baseline), with a table of
# ratios at the end; 32 random checksum keys (up to 100 MB), each looked up once among the
# others and five getters in a row as a host asks, the median and the worst of their ratios in
# a second table; and the floors' own speeds. A full 32-bit run (no arguments) also draws the
# full scans' ratios as bench/lookup-ratios.svg, the chart on docs/performance.md.
# Other arguments go to Google Benchmark, e.g. --benchmark_filter='/hexdense/'.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/ensure_packages.sh
ensure_packages cmake ninja-build g++ libbenchmark-dev libcli11-dev
ensure_packages --no-recommends gnuplot-nox
if [ "${1:-}" = "--check" ]; then
  shift
  cmake --preset bench >/dev/null
  cmake --build --preset bench -j "$(nproc)" --target vq_check_bench
  exec build/bench/bench/vq_check_bench --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
fi
preset=bench-i386
if [ "${1:-}" = "--64" ]; then
  shift
  preset=bench
else
  # The 32-bit build: the multilib compiler and the 32-bit Google Benchmark.
  ensure_packages g++-multilib libbenchmark-dev:i386
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target vq_bench
# Each benchmark runs five times (the largest size three times, longer), the repetitions of all of
# them shuffled so that a drift of the machine's speed falls on every path alike; the table takes
# the best run (the least disturbed one).
ratios=build/$preset/lookup-ratios.tsv
"build/$preset/bench/vq_bench" --benchmark_min_time=0.05 --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --ratios="$ratios" "$@"
if [ $# -eq 0 ] && [ "$preset" = bench-i386 ]; then
  machine=$(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1)
  family=$(sed -n 's/^cpu family[^:]*: //p' /proc/cpuinfo | head -1)
  gnuplot -e "ratios='$ratios'; machine='$machine (family $family), 32-bit code, $(getconf _NPROCESSORS_ONLN) cores'; \
              output='bench/lookup-ratios.svg'" bench/plot_ratios.gp
  echo "drawn: bench/lookup-ratios.svg"
fi
