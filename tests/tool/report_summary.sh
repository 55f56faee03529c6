#!/usr/bin/env bash
# check's summary, in English and in Japanese: every line within 79 columns of a console
# (console_lines.pl), and its labels in the order in which the help and README.txt name the
# problems (not found, finds another record, rejected year, too few fields), so that a reader
# finds them where the help put them. English has one name for the last count: the summary, the
# help and README.txt all say "too few fields".
#   report_summary.sh CONSOLE_LINES_PL README_TXT_IN SAMPLE COMMAND...
set -uo pipefail
console_lines=$1 readme=$2 sample=$3
shift 3
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The order in which TEXT first names each of the four problems (patterns, in order).
order() {
  local text=$1 at
  shift
  for pattern in "$@"; do
    at=$(grep -ob -E -- "$pattern" <<<"$text" | head -n 1 | cut -d: -f1)
    echo "${at:--1} $pattern"
  done | sort -n | cut -d' ' -f2-
}

english=("not found" "finds? another record" "rejected" "too few fields")
japanese=("見つからない" "別のレコードが見つかる" "年が不正" "フィールド不足")
readme_text=$(sed -e 's/\r$//' -e '1s/^\xef\xbb\xbf//' "$readme")
for language in en ja; do
  patterns=("${english[@]}") section="CHECKING RENAME DATA" end="READING THE REPORT"
  [ "$language" = ja ] && patterns=("${japanese[@]}") section="リネームデータの検査" end="検査結果の見方"
  expected=$(printf '%s\n' "${patterns[@]}")
  report=$("$@" --language "$language" check "$sample")
  # The summary: its heading and what follows.
  summary=$(awk 'found || /^([0-9]+ records?:|レコード [0-9]+ 件：)$/ { found = 1; print }' <<<"$report")
  [ "$(wc -l <<<"$summary")" -eq 6 ] || fail "$language: the summary is not a heading and five counts: [$summary]"
  # Each line on its own (a blank line between them): a list, not a sentence run on.
  sed G <<<"$summary" | perl "$console_lines" 79 - >/dev/null || fail "$language: the summary is wider than 79 columns: [$summary]"
  help=$("$@" --language "$language" --help | tr '\n' ' ')
  part=$(sed -n "/^$section\$/,/^$end\$/p" <<<"$readme_text" | tr '\n' ' ')
  for source in summary help readme; do
    case $source in
      summary) text=$summary ;;
      help) text=$help ;;
      readme) text=$part ;;
    esac
    for pattern in "${patterns[@]}"; do
      grep -qE -- "$pattern" <<<"$text" || fail "$language: the $source does not name [$pattern]"
    done
    [ "$(order "$text" "${patterns[@]}")" = "$expected" ] ||
      fail "$language: the $source names the problems in another order: $(order "$text" "${patterns[@]}" | tr '\n' ',')"
  done
done
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
