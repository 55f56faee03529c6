#!/usr/bin/env bash
# vq-host check's wall time on 1, 2, 4 and all cores (taskset: the pool counts the cores of the
# process's affinity), each the median, fastest and slowest of RUNS runs, on rename data of the
# shape users keep (bench/user_rename_data.pl), made once in a folder of its own:
#   check_threads.sh RECORDS RUNS [--busy] [--lookup] -- COMMAND...
# COMMAND runs vq-host (build/bench/vq-host, or wine with vq-host.exe). With --busy, every core
# is kept busy by other work while it runs: one spinning process a core, at the same priority.
# With --lookup, it times lookup of every record's key, read from standard input, instead.
# Prints one line a core count: cores, median, fastest, slowest, in seconds.
set -uo pipefail
records=$1 runs=$2
shift 2
busy=no lookup=no
[ "$1" = --busy ] && busy=yes && shift
[ "$1" = --lookup ] && lookup=yes && shift
shift  # --
work=$(mktemp -d)
: >"$work/keys.txt"
spinners=()
trap 'for p in "${spinners[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
perl "$(dirname "$0")/user_rename_data.pl" "$records" >"$work/data.csv"
command=(check "$work/data.csv")
if [ "$lookup" = yes ]; then
  tail -n +2 "$work/data.csv" | cut -d, -f1 >"$work/keys.txt"
  command=(lookup "$work/data.csv" -)
fi
cores=$(nproc)
if [ "$busy" = yes ]; then
  for ((c = 0; c < cores; c++)); do
    taskset -c "$c" bash -c 'while :; do :; done' &
    spinners+=($!)
  done
fi
"$@" "${command[@]}" <"$work/keys.txt" >/dev/null 2>&1  # once, to fill the caches
for set in 0 0-1 0-3 "0-$((cores - 1))"; do
  times=()
  for ((r = 0; r < runs; r++)); do
    start=$(date +%s.%N)
    taskset -c "$set" "$@" "${command[@]}" <"$work/keys.txt" >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v set="$set" '{ t[NR] = $1 } END { printf "%-6s %.3f %.3f %.3f\n", set, t[int((NR + 1) / 2)], t[1], t[NR] }'
done
