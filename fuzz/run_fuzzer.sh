#!/usr/bin/env bash
# Runs one fuzzer for a bounded time from the committed seed corpus. Any finding (a crash, a
# sanitizer report, a difference from the model) fails the run.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work/corpus" "$work/artifacts"
exec "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
