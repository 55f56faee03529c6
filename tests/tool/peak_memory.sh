#!/usr/bin/env bash
# check's peak memory on rename data of the shape users keep (bench/user_rename_data.pl: 200,000
# records of sixteen fields, some 28 MB) is at most half as much again as the file, beyond what
# the program takes to do nothing (info), plus a few MB. GNU time reads the peak (maximum
# resident set size), under wine that of the process that runs vq-host.exe. Both run on one core,
# so that the pool has one thread whatever the machine: each more thread adds its stack, some
# ten KB natively and about 1 MB under wine (docs/vq-host.md).
#   peak_memory.sh GENERATOR COMMAND...
set -uo pipefail
# Under qemu the peak would count the emulator's own translated code, which grows with the code
# run: no measure of vq-host's data.
if [ -n "${VQ_WINE_EMULATION:-}" ]; then
  echo "skipped: 32-bit code runs under qemu here, whose translated code the peak would count"
  exit 77
fi
generator=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
perl "$generator" 200000 >"$work/data.csv"
size=$(stat -c %s "$work/data.csv")

# The peak, in KiB, of COMMAND... (its exit status ignored: check reports what it finds).
core=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')
peak() {
  /usr/bin/time -f %M -o "$work/peak" taskset -c "$core" "$@" >/dev/null 2>&1
  tail -n 1 "$work/peak"
}
idle=$(peak "$@" info)
checking=$(peak "$@" check "$work/data.csv")
allowed=$((size * 3 / 2 / 1024 + 6 * 1024))
echo "file $((size / 1024)) KiB; peak of info $idle KiB, of check $checking KiB: $((checking - idle)) KiB more, at most $allowed allowed"
if [ "$((checking - idle))" -le "$allowed" ]; then
  echo "1 passed, 0 failed"
else
  echo "0 passed, 1 failed"
  exit 1
fi
