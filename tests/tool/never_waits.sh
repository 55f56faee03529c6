#!/usr/bin/env bash
# Runs vq-host with standard input a pipe that stays open and output redirected, as a script
# does: it must finish on its own, with check's exit status, and never wait for Enter.
#   never_waits.sh EXPECTED_STATUS COMMAND...
set -uo pipefail
expected=$1
shift
exec 3< <(sleep 600 2>/dev/null)
writer=$!
timeout 300 "$@" <&3 >/dev/null
status=$?
kill "$writer" 2>/dev/null
if [ "$status" -ne "$expected" ]; then
  [ "$status" -eq 124 ] && echo "still running after 300 s: it waited" ||
    echo "exit status $status, expected $expected"
  exit 1
fi
echo "finished with exit status $status"
