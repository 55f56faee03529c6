#!/usr/bin/env bash
# The bytes vq-host.exe writes to a file, each output in its encoding (docs/vq-host.md), held to
# what vq-host writes on Linux (the expected files, UTF-8 with LF) in that encoding:
#   on Japanese Windows (code page 932)
#     the report, in Japanese                 code page 932, CR LF
#     an error on standard error, in Japanese code page 932, CR LF
#     lookup --format csv                     a UTF-8 byte order mark, UTF-8, CR LF
#     lookup --format json                    UTF-8, CR LF
#     lookup --raw, in Japanese               Shift_JIS throughout, CR LF (the Linux bytes)
#   on English Windows (code page 437)
#     lookup's table of a Japanese title      ? for each character 437 lacks, and a note
#     lookup --format csv                     UTF-8, the title whole
#   output_encodings.sh WINE_LOADER PREFIX EXE SAMPLE FIXTURES EXPECTED
set -uo pipefail
wine_run=(bash "$(realpath "$(dirname "$0")")/run_under_wine.sh" "$1" "$(realpath "$2")")
exe=$(realpath "$3") sample=$(realpath "$4") fixtures=$(realpath "$5") expected=$(realpath "$6")
keys=(1F2E3D4C c0ffee42 93043FCA 0000BEEF 5EED5EED CAD71EB4 4CCEEB0D 200259F8 NOSUCHKEY)
# The files' own bytes are the point here: the harness does not read them back as Linux's.
export VQ_WINE_OUTPUT=

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# UTF-8 and LF as Windows writes them: in ENCODING (iconv's name), each line end CR LF.
windows() { iconv -f UTF-8 -t "$1" | sed 's/$/\r/'; }

# check WHAT FILE EXPECTED_BYTES_FILE: FILE holds exactly those bytes.
check() {
  if cmp -s "$2" "$3"; then
    echo "$1: as expected"
  else
    fail "$1:"$'\n'"$(diff <(od -c "$3") <(od -c "$2") | head -8)"
  fi
}

export VQ_LOCALE=C.UTF-8  # the display language English, on Japanese Windows
"${wine_run[@]}" "$exe" --language ja check "$sample" >"$work/report" 2>/dev/null
check "the report in Japanese" "$work/report" <(windows CP932 <"$expected/check-sample.ja.txt")
"${wine_run[@]}" "$exe" --language ja check no-such-file.csv 2>"$work/error" >/dev/null
check "an error in Japanese" "$work/error" \
  <(windows CP932 <<<"vq-host: 「no-such-file.csv」を読み込めません。ファイルが見つかりません。")
"${wine_run[@]}" "$exe" lookup "$sample" "${keys[@]}" --format csv >"$work/csv" 2>/dev/null
check "CSV" "$work/csv" <(printf '\xef\xbb\xbf'; windows UTF-8 <"$expected/lookup.csv")
"${wine_run[@]}" "$exe" lookup "$sample" "${keys[@]}" --format json >"$work/json" 2>/dev/null
check "JSON" "$work/json" <(windows UTF-8 <"$expected/lookup.json")
"${wine_run[@]}" "$exe" --language ja lookup "$sample" c0ffee42 200259F8 NOSUCHKEY --raw \
  >"$work/raw" 2>/dev/null
check "--raw in Japanese" "$work/raw" <(sed 's/$/\r/' "$expected/lookup-raw.ja.txt")

export VQ_CODE_PAGE_LOCALE=en_US.UTF-8  # English Windows
note='vq-host: note: code page 437 lacks some of the characters, so they were written as "?"; to write every character, run chcp 65001 (UTF-8) first.'
"${wine_run[@]}" "$exe" lookup "$sample" c0ffee42 >"$work/table" 2>"$work/note"
check "a title that code page 437 lacks" "$work/table" \
  <(printf 'KEY       TITLE     MAKER          VERSION  YEAR  COUNTRY\r\n'
    printf 'c0ffee42  ??? 4  Brindle Works  3.3      1986  JP\r\n')
check "the note" "$work/note" <(windows CP437 <<<"$note")
# In Japanese the note would be lost too: it is said in English.
"${wine_run[@]}" "$exe" --language ja lookup "$sample" c0ffee42 >/dev/null 2>"$work/note"
check "the note for Japanese" "$work/note" <(windows CP437 <<<"$note")
"${wine_run[@]}" "$exe" lookup "$sample" c0ffee42 --format csv >"$work/csv437" 2>"$work/none"
check "CSV on English Windows" "$work/csv437" \
  <(printf '\xef\xbb\xbfKEY,TITLE,MAKER,VERSION,YEAR,COUNTRY\r\nc0ffee42,時計塔 4,Brindle Works,3.3,1986,JP\r\n')
[ -s "$work/none" ] && fail "CSV on English Windows: standard error holds [$(cat "$work/none")]"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
