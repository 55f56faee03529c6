#!/usr/bin/env bash
# Runs a command and compares what it does with what is expected:
#   expect.sh STATUS STDOUT_FILE STDERR_PATTERN [STDIN_FILE] -- COMMAND...
# STDOUT_FILE is compared byte for byte ("-" skips the check); STDERR_PATTERN is an extended
# regular expression that standard error must match ("-" requires it to be empty). With VQ_LOCALE
# set, a command that is no bash script runs with LC_ALL set to it (a script passes it on).
set -uo pipefail
status=$1 expected_out=$2 err_pattern=$3
shift 3
stdin=/dev/null
if [ "$1" != "--" ]; then
  stdin=$1
  shift
fi
shift  # --

out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
locale=()
[ -n "${VQ_LOCALE:-}" ] && [ "$1" != bash ] && locale=(env "LC_ALL=$VQ_LOCALE")
"${locale[@]}" "$@" <"$stdin" >"$out" 2>"$err"
actual=$?
failed=0
if [ "$actual" -ne "$status" ]; then
  echo "exit status $actual, expected $status"
  failed=1
fi
if [ "$expected_out" != "-" ] && ! cmp -s "$out" "$expected_out"; then
  echo "standard output differs from $expected_out:"
  diff "$expected_out" "$out" | head -40
  failed=1
fi
if [ "$err_pattern" = "-" ]; then
  if [ -s "$err" ]; then
    echo "unexpected standard error:"
    cat "$err"
    failed=1
  fi
elif ! grep -Eq "$err_pattern" "$err"; then
  echo "standard error does not match /$err_pattern/:"
  cat "$err"
  failed=1
fi
exit $failed
