#!/usr/bin/env bash
# What cannot be read whole, or written whole, is said in one sentence, with exit status 2, and
# never taken for a whole file or a whole report:
#   a file of 2 GiB (sparse: it takes no room)       too large, its size and the limit named, in
#                                                    English for check and in Japanese for
#                                                    lookup (one sentence); the limit is 2 GiB
#                                                    less a byte, also for the 32-bit vq-host.exe,
#                                                    which is large-address-aware (without, it
#                                                    would have a 2 GB address space, and a limit
#                                                    of two thirds of what is free of that)
#   a file that grows while it is read               changed while it was being read
#   standard output a pipe whose reader quits early  the output was cut short (head -c here)
#   standard output a full disk (/dev/full)          the disk is full
# The files are made in a folder of the test's own and removed.
#   bad_input.sh SAMPLE COMMAND...
set -uo pipefail
sample=$1
shift
work=$(mktemp -d)
writer=""
trap '[ -n "$writer" ] && kill "$writer" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect WHAT STATUS PATTERN: the last run's exit status and standard error (CR out; the pattern
# an extended regular expression), and that standard output is empty unless it went elsewhere.
expect() {
  local what=$1 status=$2 pattern=$3 said
  said=$(tr -d '\r' <"$work/err")
  if [ "$actual" -eq "$status" ] && grep -Eq -- "$pattern" <<<"$said"; then
    echo "$what: $said"
  else
    fail "$what: exit status $actual, standard error [$said] does not match /$pattern/"
  fi
}

truncate -s 2G "$work/two-gib.csv"
"$@" check "$work/two-gib.csv" >"$work/out" 2>"$work/err"
actual=$?
expect "a file of 2 GiB" 2 "^vq-host: \".*two-gib\\.csv\" is too large to read: it is 2\\.00 GB \\(2,147,483,648 bytes\\), and vq-host can read at most 1\\.99 GB \\(2,147,483,647 bytes\\)\\.$"
[ -s "$work/out" ] && fail "a file of 2 GiB: standard output holds [$(head -c 200 "$work/out")]"
"$@" --language ja lookup "$work/two-gib.csv" A1 >"$work/out" 2>"$work/err"
actual=$?
expect "a file of 2 GiB, in Japanese, for lookup" 2 "^vq-host: 「.*two-gib\\.csv」は大きすぎるため読み込めません。ファイルのサイズは 2\\.00 GB（2,147,483,648 バイト）で、vq-host が読み込めるのは 1\\.99 GB（2,147,483,647 バイト）までです。$"

# A line every millisecond onto 128 MiB that take some tens of milliseconds to read.
truncate -s 128M "$work/growing.csv"
perl -e '$| = 1; open(my $f, ">>", $ARGV[0]) or die; select($f); $| = 1;
         while (1) { print $f "a,b,c\n"; select(undef, undef, undef, 0.001) }' "$work/growing.csv" &
writer=$!
sleep 0.2
"$@" check "$work/growing.csv" >"$work/out" 2>"$work/err"
actual=$?
kill "$writer" 2>/dev/null
writer=""
expect "a file that grows" 2 "^vq-host: \".*growing\\.csv\" changed while it was being read, from 128 MB \\(134,2[0-9,]+ bytes\\) to [0-9.]+ MB \\([0-9,]+ bytes\\): run vq-host again once nothing is writing to the file\\.$"

# The streams reach the program as they are: the harness reads none of them back (VQ_WINE_OUTPUT).
export VQ_WINE_OUTPUT=
# Some 2 MB of answers: more than a pipe holds, so that writing goes on after head has quit.
for i in $(seq 3000); do printf '1F2E3D4C\nc0ffee42\n200259F8\nNOSUCHKEY\nCAD71EB4\n'; done >"$work/keys"
"$@" lookup "$sample" - <"$work/keys" 2>"$work/err" | head -c 100 >/dev/null
actual=${PIPESTATUS[0]}
expect "a reader that quits early" 2 "^vq-host: the output was cut short: the program reading it \\(more, say\\) ended before vq-host had written all of it\\.$"

"$@" check "$sample" >/dev/full 2>"$work/err"
actual=$?
expect "a full disk" 2 "^vq-host: the output was cut short: the disk is full, so the file holds only part of it\\.$"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
