#!/usr/bin/env bash
# check's report, in English and in Japanese, on each file given: every line within 79 columns of
# a console (a line that fills the 80th leaves an empty line after it) and no Japanese word broken
# across two lines (console_lines.pl). A report line too long for one line is broken after where
# it is, and what it says follows, indented.
#   report_width.sh CONSOLE_LINES_PL FILE... -- COMMAND...
set -uo pipefail
console_lines=$1
shift
files=()
while [ "$1" != "--" ]; do
  files+=("$1")
  shift
done
shift
failures=0 lines=0
for file in "${files[@]}"; do
  for language in en ja; do
    report=$("$@" --language "$language" check "$file" 2>&1 | tr -d '\r')
    lines=$((lines + $(wc -l <<<"$report")))
    # The summary is a list, a line for each count: no line of it runs on into the next.
    laid_out=$(awk '/^([0-9]+ records?:|レコード [0-9]+ 件：)$/ { list = 1 }
                    { print } list { print "" }' <<<"$report")
    if ! layout=$(perl "$console_lines" 79 - <<<"$laid_out"); then
      echo "FAILED: $language, $(basename "$file"):"$'\n'"$layout"
      failures=$((failures + 1))
    fi
  done
done
[ "$lines" -gt 100 ] || { echo "FAILED: only $lines lines of report"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
