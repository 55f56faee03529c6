#!/usr/bin/env bash
# vq-host's help, in English and in Japanese: every command and every option at the start of a
# line of its own, the same page whether asked for alone, after a command or after --plugin
# (the page names the plug-in loaded by default, whatever --plugin says), and every line
# within an 80-column console, broken between words (console_lines.pl). The line that shows the
# default plug-in's path is the user's path, not the help's words: it is left out of the width.
#   help_lists_everything.sh CONSOLE_LINES_PL COMMAND...
set -uo pipefail
console_lines=$1
shift
entries=(check lookup info --key-field --kind --format --exhaustive --raw --plugin --language
         --version --help)
failures=0
for language in en ja; do
  help=$("$@" --language "$language" --help | tr -d '\r') || { echo "$language: --help failed"; failures=$((failures + 1)); }
  for entry in "${entries[@]}"; do
    grep -q -E -- "^  $entry( |$)" <<<"$help" || { echo "$language: $entry is not listed"; failures=$((failures + 1)); }
  done
  for before in check lookup "--plugin elsewhere.dll"; do
    # shellcheck disable=SC2086 # the words of $before are separate arguments
    [ "$("$@" --language "$language" $before --help | tr -d '\r')" = "$help" ] ||
      { echo "$language: $before --help differs from --help"; failures=$((failures + 1)); }
  done
  perl "$console_lines" 80 --verbatim '^ {24}.*Vorpelquist_to_Quillmoor\.(dll|so)$' - <<<"$help" ||
    { echo "$language: the help does not fit an 80-column console"; failures=$((failures + 1)); }
done
grep -q '使い方' <<<"$("$@" --language ja --help)" || { echo "ja: the help is not in Japanese"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || exit 1
