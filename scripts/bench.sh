#!/usr/bin/env bash
# Builds the optimised native library and runs the lookup benchmarks: the plug-in's GetTitle on
# 1 MB and 10 MB of generated rename data, strlen over the same text (the floor) and the copying
# algorithm (the baseline), then prints the ratios. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target vq_bench
exec build/bench/bench/vq_bench --benchmark_min_time=0.5 "$@"
