#!/usr/bin/env bash
# Runs a command, shows what it printed, and passes only when it exits 0 and its output matches
# every pattern (extended regular expressions, each matching some line; a CR before the line's
# end, as Windows programs write, is not part of it): proof that the program really ran and said
# what it did, not merely that nothing reported a failure.
#   expect_output.sh PATTERN... -- COMMAND...
set -uo pipefail
patterns=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  patterns+=("$1")
  shift
done
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
status=$?
cat "$out"
failed=0
[ "$status" -eq 0 ] || { echo "FAILED: exit status $status"; failed=1; }
for pattern in "${patterns[@]}"; do
  tr -d '\r' <"$out" | grep -Eq -- "$pattern" || { echo "FAILED: no line matches /$pattern/"; failed=1; }
done
exit $failed
