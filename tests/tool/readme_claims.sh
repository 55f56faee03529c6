#!/usr/bin/env bash
# What the users' README.txt says vq-host does, in English and in Japanese, is what it does:
# - every report line it quotes (a line indented by two spaces that starts "line N" or "N 行目",
#   with the lines indented by four that follow it: what check prints of it below, indented by
#   two) is what check prints for the sample data, in that half's language, word for word;
# - each sentence below stands in the readme (its lines joined) and vq-host does what it says:
#   a file saved as UTF-16 is refused (exit code 2, nothing checked), a file saved as UTF-8 is
#   checked with a warning first (exit code 1, also when the warning is all there is to say),
#   empty lines are skipped and not counted (exit code 0), a line of spaces is reported as a
#   record with too few fields that looks empty but is not, a year in full-width digits, a
#   field in double quotes with a comma, a record on line 1 and the same key on two records are
#   each named, lines that end in CR alone and a workbook are refused, and lookup gives exit code 1
#   when a key finds no record;
# - the gloss of a record with too few fields names the fields the plug-in cannot read, and
#   lookup of that record's key gives just those as codes (the title and maker come back);
# - each half says what a matching checksum shows (the file is intact), not more; what a match
#   with the zip's number on the page it came from shows (the zip is the one that page
#   published), not more, and that a page without the number leaves nothing to compare with;
# - the explanation of a key that finds another record holds wherever the other line is: a key
#   between commas wins over one at a line's edge anywhere in the file (the README does not say
#   the other line comes first);
# - what changed is one short paragraph, the details in CHANGELOG.md;
# - each half says that the explanations under the report lines it quotes are not printed, that
#   the font may (not must) show \ as the yen sign, typed with the key marked ¥, and that
#   lookup's table, not its CSV, shows <no year>;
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
# A half's sentences on one line: English lines joined by a space, Japanese ones by nothing
# (their indentation out).
joined() {
  if [ "$1" = en ]; then tr '\n' ' ' <<<"$2" | tr -s ' '; else sed 's/^ *//' <<<"$2" | tr -d '\n'; fi
}

for language in en ja; do
  half=$english
  [ "$language" = ja ] && half=$japanese
  report=$("$@" --language "$language" check "$sample")
  quoted=0
  # Each quoted report line with the lines that go on under it, as check prints them (two spaces
  # of the readme's indentation taken out), one a record (NUL-separated).
  while IFS= read -r -d '' block; do
    quoted=$((quoted + 1))
    [[ $'\n'"$report"$'\n' == *$'\n'"$block"$'\n'* ]] ||
      fail "$language: the readme quotes [$block], which check does not print"
  done < <(awk '/^  (line [0-9]|[0-9]+ 行目)/ { if (block != "") printf "%s%c", block, 0
                                             block = substr($0, 3); next }
                block != "" && /^    [^ ]/ { block = block "\n" substr($0, 3); next }
                block != "" { printf "%s%c", block, 0; block = "" }
                END { if (block != "") printf "%s%c", block, 0 }' <<<"$half")
  [ "$quoted" -ge 3 ] || fail "$language: the readme quotes $quoted report lines"
done

# What check prints, each item on one line again: a line that goes on under the one before it
# (indented by two) joined to it, in English with the space the break took.
unwrapped() {
  if [ "$1" = en ]; then sed -e ':a' -e 'N' -e '$!ba' -e 's/\n  \([^ ]\)/ \1/g' <<<"$2"
  else sed -e ':a' -e 'N' -e '$!ba' -e 's/\n  \([^ ]\)/\1/g' <<<"$2"; fi
}

# Each claim: language, sentence, the file checked, the exit code, what standard output starts
# with (empty: nothing), and what standard error must hold (a pattern; empty: nothing).
claims=(
  "en|A file saved as UTF-16 (Unicode) cannot be read at all: vq-host.exe refuses it.|utf16-bom.csv|2||UTF-16"
  "ja|UTF-16（Unicode）で保存すると、読み込めません（vq-host.exe はそのファイルを検査しません）。|utf16-bom.csv|2||UTF-16"
  "en|A file saved as UTF-8 shows its titles garbled: vq-host.exe warns about it.|utf8-text.csv|1|warning: |"
  "ja|UTF-8 で保存すると、タイトルなどが文字化けします（vq-host.exe が警告を表示します）。|utf8-text.csv|1|警告：|"
  "en|check found problems and lists them (also when there is only a warning)|utf8-bom.csv|1|warning: |"
  "ja|check で問題が見つかり、一覧表示した（警告だけの場合も 1）|utf8-bom.csv|1|警告：|"
  "en|a year typed in full-width digits (type 1987, not １９８７);|../full-width-year.csv|1|line 2 (key F1): the year \"１９８７\" holds full-width characters|"
  "ja|全角数字で入力した年（１９８７ ではなく 1987 と入力します）。|../full-width-year.csv|1|2 行目（キー F1）：年「１９８７」は全角文字を含むため|"
  "en|a field in double quotes with a comma inside, as a spreadsheet saves a cell that holds a comma: the plug-in reads no quotes, so the comma splits the field;|../quoted-commas.csv|1|line 2: 3 lines, this one first, hold a field in double quotes with a comma in it|"
  "ja|カンマを含むフィールドを囲む二重引用符。表計算ソフトは、カンマを含むセルを二重引用符で囲んで保存しますが、プラグインは引用符を読まないため、カンマでフィールドが分かれます。|../quoted-commas.csv|1|2 行目：この行を含む 3 行に、二重引用符で囲まれ、カンマを含むフィールド|"
  "en|a record on line 1, which is the header's line (add a header line above it);|../no-header.csv|1|line 1 (key A1): this looks like a record, but line 1 is the header|"
  "ja|見出しの行である 1 行目にあるレコード（その前に見出しの行を追加します）。|../no-header.csv|1|1 行目（キー A1）：この行はレコードのようですが、1 行目は見出しの行で|"
  "en|the same key on two records.|../finds-another.csv|1|line 3 (key K1): the same key is also on line 2|"
  "ja|2 つのレコードにある同じキー。|../finds-another.csv|1|3 行目（キー K1）：同じキーが 2 行目にもあり|"
  "en|has lines that end in CR alone|cr-line-ends.csv|2||has lines that end in CR alone"
  "ja|行末が CR だけ|cr-line-ends.csv|2||行末は CR だけ"
  "en|is an Excel workbook or another file that is not text,|workbook.xlsx|2||is an Excel workbook"
  "ja|Excel のブックなどテキスト ファイル以外のファイル|workbook.xlsx|2||は Excel のブックで"
  "en|Empty lines, among the records or at the end of the file, are not records: vq-host.exe skips them and does not count them.|../blank-lines.csv|0|3 records:|"
  "ja|レコードの間やファイルの最後にある空の行はレコードではないため、vq-host.exe は読み飛ばし、件数にも数えません。|../blank-lines.csv|0|レコード 3 件：|"
  "en|A line that holds only spaces (full-width ones too) or tabs looks empty but is not: vq-host.exe reports it as a record with too few fields. Delete such a line if it is not needed.|../spaces-line.csv|1|line 3: the line holds only spaces or tabs: it looks empty but is not|"
  "ja|空白（全角スペースを含む）やタブだけの行は、見た目は空でも空の行ではないため、フィールド不足のレコードとして表示します。不要なら、その行を削除してください。|../spaces-line.csv|1|3 行目：空白やタブだけの行です（見た目は空ですが|"
)
for claim in "${claims[@]}"; do
  IFS='|' read -r language sentence file status starts says <<<"$claim"
  half=$english
  [ "$language" = ja ] && half=$japanese
  grep -qF -- "$sentence" <<<"$(joined "$language" "$half")" || fail "$language: the readme does not say [$sentence]"
  out=$("$@" --language "$language" check "$forms/$file" 2>"$err_file")
  actual=$?
  out=$(unwrapped "$language" "$out")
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

# The record with too few fields that both halves quote: lookup on its key (field 0 of that line
# of the sample) gives its title and maker, and codes for its version, year and country.
line=$(sed -n 's/^  line \([0-9][0-9]*\) (key [^)]*): the record has only .*/\1/p' <<<"$english" | head -n 1)
key=$(sed -n "${line:-0}p" "$sample" | cut -d, -f1)
answer=$("$@" lookup --format csv "$sample" "$key" | sed -n 2p)
IFS=, read -r _ title maker version year country <<<"$answer"
[[ -n $title && $title != "<"* && $maker != "<"* && $version == "<"* && $year == "<"* &&
  $country == "<"* ]] ||
  fail "line ${line:-?} (key $key): lookup gives [$answer], not the title and maker alone"

# Sentences each half holds (its lines joined), and sentences it must no longer hold.
holds=(
  "en|The record has too few commas: the plug-in cannot read its version, year and country."
  "ja|カンマが足りないため、プラグインはバージョン、年、国を読み取れません。"
  "en|If it is, the file is intact: nothing was damaged in the download or when the zip was extracted. SHA256SUMS comes in the same zip, so it cannot show that nobody changed the files."
  "en|To check the zip itself, type in a Command Prompt in the folder you saved the zip in:"
  "en|compare the number with the one published for the zip on the page you downloaded it from. If they are the same, the zip is the one that page published. A page that shows no such number (one that passes on a copy of the zip, say) leaves nothing to compare it with."
  "ja|ダウンロードや展開の途中でファイルが壊れていないことがわかります。"
  "ja|SHA256SUMS も同じ zip に入っているため、これだけではファイルが改ざんされていないことまでは確認できません。"
  "ja|zip 自体を確認するには、zip を保存したフォルダーで"
  "ja|一致すれば、その zip は、そのページで公開されたものと同じです。"
  "ja|値が掲載されていないページでは、比べる値がないため、この方法では確認できません。"
  "en|the lines of rename data concerned (only those lines, not the whole file)"
  "ja|関係するリネームデータの行（ファイル全体ではなく、該当する行だけ）"
  "en|One that does not fit on a line of 80 columns goes on under it, indented. Below, each is followed by an explanation, indented further, that vq-host.exe does not print:"
  "ja|80 桁の 1 行に収まらない問題は、次の行から字下げして続けます。下の例では、各問題の下にさらに字下げした説明を付けていますが、この説明は vq-host.exe の出力にはありません。"
  "en|The plug-in takes a key that stands between two commas before one at the start or end of a line, wherever it is in the file; of keys that rank equally, it takes the first."
  "ja|プラグインは、ファイル内のどこにあっても、2 つのカンマの間にあるキーを、行頭や行末にあるキーより優先します。優先順位が同じキー同士では、ファイル内で先にあるほうを選びます。"
  "en|Every change is listed in CHANGELOG.md at https://example.org/vq ."
  "ja|すべての変更点は、https://example.org/vq の CHANGELOG.md に記載しています。"
  "en|0 no problems found (check), every key found a record (lookup), or done (info)"
  "ja|すべてのキーでレコードが見つかった（lookup）"
  "en|2 the file, the command line or the plug-in could not be used, or the output could not be written (the message says why)"
  "ja|2   ファイル、コマンド ライン、プラグイン、または出力先に問題があり、実行できなかった（理由はメッセージに表示）"
  "en|depending on the font, the \\ in paths may show as the yen sign (¥). Either way it is the same character: type it with the ¥ key."
  "ja|フォントによっては、\\（バックスラッシュ）が¥（円記号）で表示されます。"
  "ja|表示された値（古い Windows では、2 桁ごとに空白が入ります）が、"
  "en|vq-host.exe looks up every record of a rename data file with the plug-in, calling the same functions as Quillmoor 2 does, so the results are the same. It lists each record"
  "en|drag one rename data file onto vq-host.exe."
  "ja|リネームデータのファイルを 1 つ、vq-host.exe にドラッグ アンド ドロップします。"
  "ja|検査結果の最後には、レコード数と、問題の種類ごとの件数を1 行に 1 つずつ表示し、警告があればその件数も表示します。"
  "en|how many of them have each kind of problem, one count per line, and how many warnings there are, if any."
)
never=(
  "en|which the plug-in finds first"
  "ja|プラグインはそちらを先に見つけます"
  "en|vq-host.exe writes each as one line, however long"
  "ja|長い場合でも途中で改行せずに"
  "en|WHAT CHANGED IN 1.1.1"
  "ja|1.1.1 の変更点"
  "en|the plug-in cannot read its fields."
  "ja|プラグインがフィールドを読み取れません。"
  "ja|破損・改ざんされていません"
  "en|nearly 30% longer"
  "ja|3 割近く長くなります"
  "en|vq-host.exe shows each on one line"
  "ja|長い行も、次のように 1 行で表示されます。"
  "ja|フォントによって \\（"
  "en|which fields a record with too few fields loses"
  "en|(a warning alone counts)"
  "ja|長くても 1 行で"
  "en|type it with the \\ key"
  "en|To check that, type"
  "ja|改ざんの有無を確認するには"
  "en|with the same results, and lists"
  "en|is said to be a folder"
  "en|a line of spaces is said to be one"
  "en|asked for without it"
  "en|how fast 1.1.1 is"
  "en|of keys that stand alike"
  "en|of keys that rank alike"
  "ja|同じ位置のキー同士では"
)
for row in "${holds[@]}" "${never[@]/#/!}"; do
  negated=no
  [ "${row:0:1}" = "!" ] && negated=yes row=${row:1}
  language=${row%%|*} sentence=${row#*|}
  half=$english
  [ "$language" = ja ] && half=$japanese
  if grep -qF -- "$sentence" <<<"$(joined "$language" "$half")"; then
    [ "$negated" = no ] || fail "$language: the readme still says [$sentence]"
  else
    [ "$negated" = yes ] || fail "$language: the readme does not say [$sentence]"
  fi
done

# lookup's exit code: 1 when a key finds no record, 0 when every key finds one.
"$@" lookup "$sample" 1F2E3D4C NOSUCHKEY >/dev/null
[ $? -eq 1 ] || fail "lookup of a key that finds no record does not end with exit code 1"
"$@" lookup "$sample" 1F2E3D4C 200259F8 >/dev/null
[ $? -eq 0 ] || fail "lookup of keys that all find a record does not end with exit code 0"

# What changed: one short paragraph in each half, and no older release's.
for language in en ja; do
  heading="^WHAT CHANGED IN " end="^REPORTING A PROBLEM$" half=$english
  [ "$language" = ja ] && heading=" の変更点$" end="^問題の報告$" half=$japanese
  lines=$(awk -v h="$heading" -v e="$end" '$0 ~ e { on = 0 } on && NF { n++ } $0 ~ h { on++ } END { print n + 0 }' <<<"$half")
  [ "$lines" -ge 3 ] && [ "$lines" -le 10 ] || fail "$language: what changed takes $lines lines, not one short paragraph"
done

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
