#!/usr/bin/env bash
# vq-host's help, in English and in Japanese: every command and every option at the start of a
# line of its own, and the same page whether asked for alone or after a command.
#   help_lists_everything.sh COMMAND...
set -uo pipefail
entries=(check lookup info --key-field --kind --format --exhaustive --raw --plugin --language
         --version --help)
failures=0
for language in en ja; do
  help=$("$@" --language "$language" --help | tr -d '\r') || { echo "$language: --help failed"; failures=$((failures + 1)); }
  for entry in "${entries[@]}"; do
    grep -q -E -- "^  $entry( |$)" <<<"$help" || { echo "$language: $entry is not listed"; failures=$((failures + 1)); }
  done
  for command in check lookup; do
    [ "$("$@" --language "$language" "$command" --help | tr -d '\r')" = "$help" ] ||
      { echo "$language: $command --help differs from --help"; failures=$((failures + 1)); }
  done
done
grep -q '使い方' <<<"$("$@" --language ja --help)" || { echo "ja: the help is not in Japanese"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || exit 1
