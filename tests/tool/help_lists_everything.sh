#!/usr/bin/env bash
# vq-host's help, in English and in Japanese: every command and every option at the start of a
# line of its own, the same page whether asked for alone, after a command or after --plugin
# (the page names the plug-in loaded by default, whatever --plugin says) or as /? or -?, as Windows
# users ask for it, and every line
# within 79 columns, broken between words (console_lines.pl): a line that fills the 80th column
# of a classic console leaves an empty line after it. The line that shows the default plug-in's
# path is the user's path, not the help's words: it is left out of the width, and starts at
# column 4 so that a long path wraps as little as it can. It also says what a user cannot guess
# (its lines joined, the indentation of a line run on taken out): that a kind above 32 finds
# nothing and what the kinds up to 32 do, that a warning alone gives exit code 1 and that lookup
# gives it when a key finds no record, that exit code 2 is also an output that could not be
# written, what the default language is and which one the help is in (not "now" a language,
# which read as the default's), and that a file dropped on vq-host is checked the same way.
#   help_lists_everything.sh CONSOLE_LINES_PL COMMAND...
set -uo pipefail
console_lines=$1
shift
entries=(check lookup info --key-field --kind --format --exhaustive --raw --plugin --language
         --version --help)
# Language|what the help says (an extended regular expression).
says=(
  "en|sets the key kind that Quillmoor 2 passes with each key \(default 0\)\. With kinds 0 and 32, a key shorter than 8 characters is also looked for padded with zeros to 8 \(with kind 1, to 4\); with other kinds up to 32, the key is looked for only as it is, and above 32 the plug-in finds nothing\."
  "en|2   the file, the command line or the plug-in could not be used, or +the output could not be written \(the message says why\)"
  "en|1   check found problems and lists them \(also when there is only a +warning\), or a key found no record \(lookup\)"
  "en|Sets the language of messages\. The default is (Windows' display|the locale's) language\. This help is in English\."
  "en|\(also when a file is dragged and dropped onto vq-host\)"
  "ja|Quillmoor 2 がキーとともに渡す キーの種類を指定します（既定値は 0）。 種類が 0 または 32 のときは、8 文字より短いキーを、 先頭に 0 を補って 8 文字にした形でも検索します （種類が 1 のときは 4 文字）。ほかの 32 以下の 種類ではキーをそのまま検索し、32 を超えると何も 見つかりません。"
  "ja|1   check で問題が見つかり、一覧表示した（警告だけの場合も 1）、 +またはレコードが見つからないキーがあった（lookup）"
  "ja|メッセージの言語を指定します。 既定値は( Windows の表示|ロケールの)言語です。 現在は日本語で表示しています。"
  "ja|vq-host にファイルをドラッグ アンド ドロップしても、 同じ検査が実行されます。"
)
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
  for asked in "/?" "-?" "check|/?"; do
    IFS='|' read -r -a words <<<"$asked"
    [ "$("$@" --language "$language" "${words[@]}" | tr -d '\r')" = "$help" ] ||
      { echo "$language: ${words[*]} differs from --help"; failures=$((failures + 1)); }
  done
  joined=$(sed 's/^ \{24\}/ /' <<<"$help" | tr -d '\n')
  for row in "${says[@]}"; do
    [ "${row%%|*}" = "$language" ] || continue
    grep -qE -- "${row#*|}" <<<"$joined" || { echo "$language: the help does not say [${row#*|}]"; failures=$((failures + 1)); }
  done
  path='^    [^ ].*Vorpelquist_to_Quillmoor\.(dll|so)$'
  grep -qE -- "$path" <<<"$help" || { echo "$language: the default plug-in's path is not at column 4"; failures=$((failures + 1)); }
  perl "$console_lines" 79 --verbatim "$path" - <<<"$help" ||
    { echo "$language: the help does not fit 79 columns"; failures=$((failures + 1)); }
done
grep -q '使い方' <<<"$("$@" --language ja --help)" || { echo "ja: the help is not in Japanese"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || exit 1
