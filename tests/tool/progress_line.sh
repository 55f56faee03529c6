#!/usr/bin/env bash
# lookup's progress bar, as a person sees it on a terminal (a pseudo-terminal, script(1)): a
# lookup of 1,000 keys in 4 MB of rename data shows "looking up keys: DONE/1000 (P%)" on standard
# error, each time with P the share of keys done, and clears the line when it ends; with
# standard error not a terminal it shows nothing. The whole text is handed over for every key
# (--exhaustive), so that the lookups last long enough for the bar to move.
#   progress_line.sh COMMAND...
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# 60,000 records of some 75 bytes (4 MB; the bar shows from 1 MB on), and 1,000 of their keys:
# enough work that the bar's first line comes before the last lookup even on many cores, where
# 1 MB was done in a few milliseconds and the bar could miss it.
perl -e 'print "key,title,maker,c3,c4,c5,version,c7,c8,c9,c10,c11,c12,year,country\r\n";
         printf "K%07d,Title %d of the progress test,Maker,a,b,c,1.0,d,e,f,g,h,i,1999,JP\r\n", $_, $_
           for 1 .. 60000' >"$work/data.csv"
perl -e 'printf "K%07d\n", $_ * 60 for 1 .. 1000' >"$work/keys.txt"

command=$(printf '%q ' "$@")
script -qec "$command lookup --exhaustive $(printf '%q' "$work/data.csv") - <$(printf '%q' "$work/keys.txt") >$(printf '%q' "$work/out.txt")" \
  /dev/null >"$work/terminal.raw" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "lookup on a terminal: exit status $status"
[ "$(wc -l <"$work/out.txt")" -eq 1001 ] || fail "lookup on a terminal: $(wc -l <"$work/out.txt") lines of output, not 1001"

# The terminal's text, cut at each CR: the bar's successive lines.
shown=0
while IFS= read -r line; do
  [[ $line =~ ^looking\ up\ keys:\ ([0-9]+)/([0-9]+)\ \(([0-9]+)%\)$ ]] || continue
  shown=$((shown + 1))
  done=${BASH_REMATCH[1]} count=${BASH_REMATCH[2]} percent=${BASH_REMATCH[3]}
  [ "$count" -eq 1000 ] || fail "[$line]: the count is not the 1000 keys"
  [ "$percent" -eq $((done * 100 / count)) ] || fail "[$line]: $done of $count is not $percent%"
done < <(tr '\r' '\n' <"$work/terminal.raw")
[ "$shown" -ge 1 ] || fail "no progress line on the terminal: [$(cat -v "$work/terminal.raw" | head -c 300)]"
last=$(tr '\r' '\n' <"$work/terminal.raw" | grep -v '^$' | tail -n 1)
[ -z "${last// /}" ] || fail "the progress line is not cleared at the end: [$last]"
echo "$shown progress lines: $(tr '\r' '\n' <"$work/terminal.raw" | grep -o '[0-9]*/1000 ([0-9]*%)' | tr '\n' ' ')"

# Not on a terminal: nothing on standard error.
"$@" lookup --exhaustive "$work/data.csv" - <"$work/keys.txt" >/dev/null 2>"$work/err.txt" ||
  fail "lookup with standard error in a file failed"
[ ! -s "$work/err.txt" ] || fail "standard error, not a terminal, holds [$(head -c 200 "$work/err.txt")]"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
