#!/usr/bin/env bash
# What the users' README.txt says vq-host does, in English and in Japanese, is what it does:
# - every report line it quotes (a line indented by two spaces that starts "line N" or "N 行目")
#   is a line that check prints for the sample data, in that half's language, word for word;
# - each sentence below stands in the readme (its lines joined) and vq-host does what it says:
#   a file saved as UTF-16 is refused (exit code 2, nothing checked), a file saved as UTF-8 is
#   checked with a warning first (exit code 1);
# - both halves ask for the lines of rename data concerned alone, not the whole file.
#   readme_claims.sh README_TXT_IN SAMPLE FORMS_DIR COMMAND...
set -uo pipefail
readme=$1 sample=$2 forms=$3
shift 3
failures=0
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The halves: English up to the line of "=", Japanese after it; CR and the byte order mark out.
text=$(sed -e 's/\r$//' -e '1s/^\xef\xbb\xbf//' "$readme")
english=$(sed '/^=\{20,\}$/,$d' <<<"$text")
japanese=$(sed '1,/^=\{20,\}$/d' <<<"$text")
# A half's sentences on one line: English lines joined by a space, Japanese ones by nothing.
joined() {
  if [ "$1" = en ]; then tr '\n' ' ' <<<"$2" | tr -s ' '; else tr -d '\n' <<<"$2"; fi
}

for language in en ja; do
  half=$english
  [ "$language" = ja ] && half=$japanese
  report=$("$@" --language "$language" check "$sample")
  quoted=0
  while IFS= read -r line; do
    quoted=$((quoted + 1))
    grep -qxF -- "$line" <<<"$report" || fail "$language: the readme quotes [$line], which check does not print"
  done < <(sed -n 's/^  \(line [0-9][0-9]* .*\|[0-9][0-9]* 行目.*\)$/\1/p' <<<"$half")
  [ "$quoted" -ge 3 ] || fail "$language: the readme quotes $quoted report lines"
done

# Each claim: language, sentence, the file checked, the exit code, what standard output starts
# with (empty: nothing), and what standard error must hold (a pattern; empty: nothing).
claims=(
  "en|A file saved as UTF-16 (Unicode) cannot be read at all: vq-host.exe refuses it.|utf16-bom.csv|2||UTF-16"
  "ja|UTF-16（Unicode）で保存すると、読み込めません（vq-host.exe はそのファイルを検査しません）。|utf16-bom.csv|2||UTF-16"
  "en|A file saved as UTF-8 shows its titles garbled: vq-host.exe warns about it.|utf8-text.csv|1|warning: |"
  "ja|UTF-8 で保存すると、タイトルなどが文字化けします（vq-host.exe が警告を表示します）。|utf8-text.csv|1|警告：|"
)
for claim in "${claims[@]}"; do
  IFS='|' read -r language sentence file status starts says <<<"$claim"
  half=$english
  [ "$language" = ja ] && half=$japanese
  grep -qF -- "$sentence" <<<"$(joined "$language" "$half")" || fail "$language: the readme does not say [$sentence]"
  out=$("$@" --language "$language" check "$forms/$file" 2>"$err_file")
  actual=$?
  err=$(cat "$err_file")
  [ "$actual" -eq "$status" ] || fail "$language: check $file: exit code $actual, the readme says $status"
  if [ -z "$starts" ]; then
    [ -z "$out" ] || fail "$language: check $file printed a report"
  else
    [ "${out#"$starts"}" != "$out" ] || fail "$language: check $file does not start with [$starts]"
  fi
  if [ -z "$says" ]; then
    [ -z "$err" ] || fail "$language: check $file: unexpected standard error [$err]"
  else
    grep -q -- "$says" <<<"$err" || fail "$language: check $file: standard error [$err] lacks [$says]"
  fi
done

# The request for the lines concerned, the same in both halves.
grep -qF "the lines of rename data concerned (only those lines, not the whole file)" <<<"$(joined en "$english")" ||
  fail "en: the readme does not ask for the lines concerned alone"
grep -qF "関係するリネームデータの行（ファイル全体ではなく、該当する行だけ）" <<<"$(joined ja "$japanese")" ||
  fail "ja: the readme does not ask for the lines concerned alone"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
