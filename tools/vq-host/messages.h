// Every sentence vq-host shows a person, in English and in Japanese, side by side so that a change
// to one is seen to need a change to the other.
//
// One word for one thing, in both languages, here and in the help and the readmes: Japanese |
// English | the words each one replaces, after "not:", which no text a person reads may hold (a
// test reads them here).
// clang-format off
//   Quillmoor 2 | Quillmoor 2 (the program the plug-in is for) | not: ホスト, host
//   リネームデータ | rename data (the text Quillmoor 2 hands the plug-in)
//   見出し | header (line 1 of rename data)
//   レコード | record (a line after the header)
//   空の行 | empty line (nothing but its line end: a line of spaces is not one) | not: 空行
//   フィールド | field (a part of a record between commas, numbered from 0)
//   キー | key (what a record is looked up by)
//   見つからない | not found (a record its own key does not find) | not: 見つけられない, 検索できない
//   別のレコードが見つかる | finds another record | not: resolve
//   年が不正 | rejected year (a label: sentences say 受け付けられません) | not: 年が受け付けられない
//   年なし | no year (the plug-in's answer for a year that is empty, missing or -1)
//   フィールド不足 | too few fields (a record short of the plug-in's 15 fields, or of the key field) | not: フィールドが足りない, too short
//   検査結果 | report (what check lists)
//   終了コード | exit code | not: 終了ステータス, exit status
//   コマンド プロンプト | Command Prompt | not: コマンドプロンプト
//   コマンド ライン | command line | not: コマンドライン
//   コード ページ | code page | not: コードページ
//   フォルダー | folder | not: フォルダ, ディレクトリ, directory
//   ドラッグ アンド ドロップ | drag and drop | not: ドラッグ＆ドロップ
//   既定値 | default | not: デフォルト
//   日本語版 Windows | Japanese Windows | not: 日本語版の Windows
//   UTF-16（Unicode） | UTF-16 (Unicode) | not: Unicode（UTF-16）, Unicode (UTF-16)
//   32 ビット版, 64 ビット版 | 32-bit, 64-bit | not: ビットの DLL
//   一覧表示 | list | not: 一覧にします
// clang-format on
//
// How a line ends: a sentence, or sentences, end with a full stop (。 in Japanese, a period in
// English); a label does not (the summary's counts, a table's names, a heading). The texts below
// are written without their last stop, which EndSentence adds after any hint in parentheses.
// File names stand in 「」 in Japanese and in "" in English, so that a path with spaces shows
// where it ends.
//
// {0}, {1}, ... stand for the arguments of Say, in whatever order each language needs. English
// nouns and verbs agree with a count: `one` is the English text for when the argument numbered
// `counted` is "1". Japanese has no plural, but may say one thing otherwise than several
// (`jaOne`), where the count of several is worth saying and that of one is not.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "tools/vq-host/language.h"

namespace vqhost {

struct Message {
  const char* en;
  const char* ja;
  const char* one = nullptr;
  const char* jaOne = nullptr;
  int counted = 0;
};

std::string Say(Language language, const Message& message,
                std::initializer_list<std::string_view> arguments = {});

// The sentence with its full stop.
std::string EndSentence(Language language, const std::string& sentence);

// One line on standard error: "vq-host: ", then the sentence with its full stop.
void Complain(Language language, const std::string& sentence);

namespace text {

inline constexpr Message kFullStop{".", "。"};
// Between two sentences of one message.
inline constexpr Message kSentenceBreak{". ", "。"};

// The file given cannot be read, or cannot be rename data: one line naming the file and what to
// do (after "vq-host: ").
inline constexpr Message kCannotRead{"cannot read \"{0}\"", "「{0}」を読み込めません"};
inline constexpr Message kNoSuchFile{"There is no such file", "ファイルが見つかりません"};
inline constexpr Message kAccessDenied{"Access is denied", "アクセスが拒否されました"};
inline constexpr Message kInvalidName{"That is not a valid file name",
                                      "ファイル名が正しくありません"};
inline constexpr Message kNotFolder{"A part of the path is a file, not a folder",
                                    "パスの途中に、フォルダーではなくファイルがあります"};
inline constexpr Message kPathTooLong{"The path is too long", "パスが長すぎます"};
// The C library's or the loader's own text, which is English: set apart in parentheses.
inline constexpr Message kSystemSays{" (the system says: {0})",
                                     "（システムからのメッセージ：{0}）"};
inline constexpr Message kIsFolder{
    "\"{0}\" is a folder: name the rename data file itself",
    "「{0}」はフォルダーです。リネームデータのファイルそのものを指定してください"};
// A path that holds a quote, which came from a \" that closed nothing; the second where more
// of the command line followed the quote and came with it into the path.
inline constexpr Message kQuoteHint{
    " (in a quoted path that ends in \\, Windows reads the closing quote as part of the path: "
    "leave out the last \\, as in \"C:\\My Data\")",
    "（引用符で囲んだパスの最後に \\ があると、閉じる引用符がパスの一部として読まれます。"
    "\"C:\\My Data\" のように、最後の \\ を付けずに入力してください）"};
inline constexpr Message kQuoteHintFollowed{
    " (in a quoted path that ends in \\, Windows reads the closing quote, and what follows it, as "
    "part of the path: leave out the last \\, as in \"C:\\My Data\")",
    "（引用符で囲んだパスの最後に \\ があると、閉じる引用符と、その後ろに続く部分がパスの一部と"
    "して読まれます。\"C:\\My Data\" のように、最後の \\ を付けずに入力してください）"};
inline constexpr Message kEmpty{
    "\"{0}\" is empty: check that you gave the right file, or save the rename data again",
    "「{0}」は空です。リネームデータのファイルを指定し直すか、保存し直してください"};
inline constexpr Message kNoRecord{
    "\"{0}\" holds no record: rename data is a header line followed by one record per line",
    "「{0}」にはレコードがありません。リネームデータは、1 行目が見出しで、2 行目から 1 行に "
    "1 件ずつレコードが並ぶテキストです"};
inline constexpr Message kUtf16{
    "\"{0}\" is saved as UTF-16 (Unicode), which Quillmoor 2 cannot read: save it again as "
    "Shift_JIS (\"ANSI\" in Notepad on Japanese Windows)",
    "「{0}」は UTF-16（Unicode）で保存されているため、Quillmoor 2 では読み込めません。"
    "Shift_JIS（日本語版 Windows のメモ帳では「ANSI」）で保存し直してください"};
inline constexpr Message kNotText{
    "\"{0}\" is not a text file (byte {1} on line {2} is not a character): name the rename "
    "data file, a comma-separated text file",
    "「{0}」はテキスト ファイルではありません（{2} 行目に文字ではないバイト {1} があります）。"
    "リネームデータ（カンマ区切りのテキスト ファイル）を指定してください"};
// Lines that end in CR alone, as some programs save them: to Quillmoor 2 the text is one line.
// On Windows such a file comes mostly from Excel's Mac type of CSV, so the type to choose instead
// is named, as Excel names both.
inline constexpr Message kCrLineEnds{
    "\"{0}\" has lines that end in CR alone, which Quillmoor 2 does not read as line ends: save "
    "it again with Windows' line ends (CR LF); in Excel, save it as \"CSV (Comma delimited)\", "
    "not \"CSV (Macintosh)\"",
    "「{0}」の行末は CR だけで、Quillmoor 2 はこれを行の区切りとして読みません。行末を Windows の "
    "CR LF にして保存し直してください（Excel では「CSV (Macintosh)」ではなく「CSV (コンマ区切り)」"
    "で保存します）"};
// A file of a well-known kind that is no text (file_form.h): what it is, and what to do instead.
inline constexpr Message kExcelWorkbook{
    "\"{0}\" is an Excel workbook, not a text file: in Excel, use Save As with the type \"CSV "
    "(Comma delimited)\", which saves Shift_JIS on Japanese Windows",
    "「{0}」は Excel のブックで、テキスト ファイルではありません。Excel の「名前を付けて保存」で、"
    "ファイルの種類を「CSV (コンマ区切り)」にして保存してください（日本語版 Windows では "
    "Shift_JIS で保存されます）"};
inline constexpr Message kOpenDocumentSheet{
    "\"{0}\" is an OpenDocument spreadsheet, not a text file: save it as CSV, with the character "
    "set Japanese (Shift_JIS)",
    "「{0}」は OpenDocument のスプレッドシートで、テキスト ファイルではありません。文字コードを "
    "Shift_JIS にして、CSV 形式で保存してください"};
inline constexpr Message kArchive{
    "\"{0}\" is an archive ({1}), not a text file: if the rename data is in it, extract it and "
    "name that file",
    "「{0}」は圧縮ファイル（{1}）で、テキスト ファイルではありません。中にリネームデータがある"
    "場合は、展開してそのファイルを指定してください"};
inline constexpr Message kKnownBinary{
    "\"{0}\" is {1}, not a text file: name the rename data file, a comma-separated text file",
    "「{0}」は {1}で、テキスト ファイルではありません。リネームデータ（カンマ区切りのテキスト "
    "ファイル）を指定してください"};
inline constexpr Message kWordDocument{"a Word document", "Word の文書"};
inline constexpr Message kPresentation{"a PowerPoint presentation",
                                       "PowerPoint のプレゼンテーション"};
// A compound file that no stream of Office's names: a Windows Installer package, say.
inline constexpr Message kCompoundFile{"a file in the format of Office 97-2003 documents",
                                       "Office 97-2003 の文書と同じ形式のファイル"};
inline constexpr Message kPdfDocument{"a PDF document", "PDF の文書"};
inline constexpr Message kWindowsProgram{"a Windows program or DLL",
                                         "Windows のプログラムまたは DLL のファイル"};

// A file Quillmoor 2 can use, but whose text it will show wrongly: the first line of check's
// report, about "the file", and a line on standard error for lookup, about the file named.
inline constexpr Message kWarning{"warning: {0}", "警告：{0}"};
// Before check's report and lookup's answers, when --kind is above 32 (docs/interface.md): {0}
// the kind given, so that the cause of every "not found" below is named as the user typed it.
inline constexpr Message kKindFindsNothing{
    "--kind {0} is above 32, so the plug-in searches for nothing: no key finds a record",
    "--kind に 32 を超える値（{0}）を指定したため、プラグインは何も検索しません。どのキーでも"
    "レコードは見つかりません"};
inline constexpr Message kThisFile{"the file", "このファイル"};
inline constexpr Message kFileNamed{"\"{0}\"", "「{0}」"};
// The mark only lengthens the header, which no lookup reads; what matters is the encoding.
inline constexpr Message kUtf8Bom{
    "{0} is saved as UTF-8 with a byte order mark: this changes no lookup now, but once Japanese "
    "text is added, Quillmoor 2 will show titles and other fields garbled; save it again as "
    "Shift_JIS (\"ANSI\" in Notepad on Japanese Windows)",
    "{0}は BOM 付きの UTF-8 で保存されています。今は検索結果に影響しませんが、日本語を書き加える"
    "とタイトルなどが文字化けするため、Shift_JIS（日本語版 Windows のメモ帳では「ANSI」）で"
    "保存し直してください"};
inline constexpr Message kUtf8Text{
    "{0} is saved as UTF-8, but Quillmoor 2 reads rename data as Shift_JIS, so titles and "
    "other fields will show garbled: save it again as Shift_JIS (\"ANSI\" in Notepad on "
    "Japanese Windows)",
    "{0}は UTF-8 で保存されていますが、Quillmoor 2 はリネームデータを Shift_JIS として"
    "読み込むため、タイトルなどが文字化けします。Shift_JIS（日本語版 Windows のメモ帳では"
    "「ANSI」）で保存し直してください"};
// A UTF-8 mark before text that is not UTF-8, Shift_JIS as a rule: Quillmoor 2 reads the text as
// Shift_JIS (the mark only lengthens the header), but an editor that believes the mark garbles
// the text, also on saving.
inline constexpr Message kShiftJisAfterMark{
    "{0} starts with a UTF-8 byte order mark, but its text is not UTF-8: Quillmoor 2 reads it as "
    "Shift_JIS, while an editor may take it for UTF-8 and garble it. Save it as Shift_JIS without "
    "the mark, in an editor that shows its Japanese correctly",
    "{0}は、先頭に UTF-8 の BOM がありますが、本文は UTF-8 ではありません（Quillmoor 2 は "
    "Shift_JIS として読み込みます）。エディターによっては UTF-8 と見なして文字化けするため、日本語"
    "が正しく表示されるエディターで、BOM なしの Shift_JIS で保存し直してください"};

// check's report: one sentence for each record that does not come back to itself, after the
// line it stands on (and its key), then the summary: a heading, and a label for each count on a
// line of its own, in the order the help lists them.
inline constexpr Message kLine{"line {0}: ", "{0} 行目："};
inline constexpr Message kLineAndKey{"line {0} (key {1}): ", "{0} 行目（キー {1}）："};
// A line of spaces (full-width ones too) or tabs looks empty in an editor, but is not
// (record_lines.h): counted as a record with too few fields. The user is told what to do about
// it, as every other report line implies.
inline constexpr Message kSpacesOnly{
    "the line holds only spaces or tabs: it looks empty but is not, so it counts as a record with "
    "too few fields; delete the line if it is not needed",
    "空白やタブだけの行です（見た目は空ですが、空の行ではないため、フィールド不足のレコードとして"
    "数えます）。不要なら、この行を削除してください"};
// Line 1 is the header, which the plug-in never reads: a record there (the file saved without
// its header line) is never found.
inline constexpr Message kHeaderIsRecord{
    "this looks like a record, but line 1 is the header, which the plug-in never reads, so the "
    "record is never found. Add a header line above it",
    "この行はレコードのようですが、1 行目は見出しの行で、プラグインは読まないため、このレコードは"
    "見つかりません。この行の前に見出しの行を追加してください"};
// A spreadsheet saves a cell that holds a comma in double quotes; the plug-in reads no quotes.
// Said once, at the first such line, with how many lines hold such a field: {0} the field as it
// stands, quotes and all, {1} the count. Alone, the line needs no count in either language.
inline constexpr Message kQuotedComma{
    "{1} lines, this one first, hold a field in double quotes with a comma in it ({0} here), but "
    "the plug-in reads no quotes, so each such comma splits its field. Take such commas out of "
    "the cells, and save the file without quotes around fields",
    "この行を含む {1} 行に、二重引用符で囲まれ、カンマを含むフィールド（この行では {0}）があり"
    "ますが、プラグインは引用符を読まないため、そのカンマでフィールドが分かれます。セルからその"
    "ようなカンマを取り除き、フィールドを引用符で囲まずに保存してください",
    "a field in double quotes holds a comma ({0}), but the plug-in reads no quotes, so each such "
    "comma splits its field. Take such commas out of the cells, and save the file without quotes "
    "around fields",
    "二重引用符で囲まれ、カンマを含むフィールド（{0}）がありますが、プラグインは引用符を読まない"
    "ため、そのカンマでフィールドが分かれます。セルからそのようなカンマを取り除き、フィールドを"
    "引用符で囲まずに保存してください",
    1};
inline constexpr Message kTooShort{
    "the record has only {0} fields; the plug-in needs {1}",
    "フィールドが {0} 個しかありません（プラグインには {1} 個必要です）",
    "the record has only 1 field; the plug-in needs {1}"};
inline constexpr Message kNoKeyField{
    "the record has only {0} fields, so it has no field {1} to take the key from",
    "フィールドが {0} 個しかないため、キーを取り出すフィールド {1} がありません",
    "the record has only 1 field, so it has no field {1} to take the key from"};
inline constexpr Message kEmptyKey{
    "field {0}, the key, is empty, so the record is not found",
    "キーを取り出すフィールド {0} が空のため、このレコードは見つかりません"};
inline constexpr Message kFindsNoRecord{"the key finds no record",
                                        "このキーではレコードが見つかりません"};
// A record found that lacks a field the getters read: named by its title, unless it has none.
inline constexpr Message kFindsAnotherLacking{
    "the key finds another record, not this one (title \"{0}\"), and that record has no {1} "
    "field",
    "このレコードではなく別のレコードが見つかります（タイトル「{0}」）。そのレコードには{1}の"
    "フィールドがありません"};
inline constexpr Message kFindsAnotherUntitled{
    "the key finds another record, not this one, and that record has no {0} field",
    "このレコードではなく、{0}のフィールドがない別のレコードが見つかります"};
inline constexpr Message kGetterFails{"the plug-in returns no {0} ({1})",
                                      "プラグインが{0}を返しません（{1}）"};
inline constexpr Message kFindsLine{
    "the key finds the record on line {0}, not this one (title \"{1}\")",
    "このレコードではなく {0} 行目のレコードが見つかります（タイトル「{1}」）"};
inline constexpr Message kFindsAnother{
    "the key finds another record, not this one (title \"{0}\")",
    "このレコードではなく別のレコードが見つかります（タイトル「{0}」）"};
// Why the key finds the record on another line (winning_line.h): the way the key stands there
// wins over the way it stands here, or both rank alike and that line comes first: they stand the
// same way, or one at a line's start and the other at a line's end. {0} that line, {1} its title,
// {2} how the key stands there, {3} how it stands here; a duplicate key, in the key field of both
// lines, is named as such. Where that line wins only by coming first, moving this record above it
// helps as well as changing its field (which may be another item's title, not the user's to
// change); where it wins by how the key stands, only the change helps.
inline constexpr Message kFindsWinsOver{
    "the key finds the record on line {0} (title \"{1}\"), not this one: a key {2}, as there, "
    "wins over one {3}, as here. Change the field on line {0} that holds it",
    "{0} 行目ではキーが{2}あり、{3}あるこの行のキーより優先されるため、このレコードではなく "
    "{0} 行目のレコード（タイトル「{1}」）が見つかります。{0} 行目の、キーと同じ値のフィールドを"
    "変更してください"};
inline constexpr Message kFindsComesFirst{
    "the key finds the record on line {0} (title \"{1}\"), not this one: it stands {2} there as "
    "here, and the first such line in the file wins. Change the field on line {0} that holds it, "
    "or move this record above line {0}",
    "{0} 行目にもキーがこの行と同じく{2}あり、ファイル内で先にあるため、このレコードではなく "
    "{0} 行目のレコード（タイトル「{1}」）が見つかります。{0} 行目の、キーと同じ値のフィールドを"
    "変更するか、この行を {0} 行目より前に移動してください"};
inline constexpr Message kFindsRanksWith{
    "the key finds the record on line {0} (title \"{1}\"), not this one: a key {2}, as there, "
    "ranks equally with one {3}, as here, and the first such line in the file wins. Change the "
    "field on line {0} that holds it, or move this record above line {0}",
    "{0} 行目ではキーが{2}あり、{3}あるこの行のキーと優先順位が同じため、このレコードではなく、"
    "ファイル内で先にある {0} 行目のレコード（タイトル「{1}」）が見つかります。{0} 行目の、"
    "キーと同じ値のフィールドを変更するか、この行を {0} 行目より前に移動してください"};
inline constexpr Message kSameKeyWinsOver{
    "the same key is also on line {0} (title \"{1}\"), and the key finds that record: a key {2}, "
    "as there, wins over one {3}, as here. Delete one of the two records, or correct a key",
    "同じキーが {0} 行目にもあり、{2}あるため、{3}あるこの行のキーより優先され、{0} 行目の"
    "レコード（タイトル「{1}」）が見つかります。どちらかのレコードを削除するか、キーを修正して"
    "ください"};
inline constexpr Message kSameKeyComesFirst{
    "the same key is also on line {0} (title \"{1}\"), which comes first in the file, so the key "
    "finds that record. Delete one of the two records, or correct a key",
    "同じキーが {0} 行目にもあり、ファイル内で先にあるため、このレコードではなく {0} 行目の"
    "レコード（タイトル「{1}」）が見つかります。どちらかのレコードを削除するか、キーを修正して"
    "ください"};
// How a key stands in a line, in the sentences above: {0} the key padded with zeros.
inline constexpr Message kBetweenCommas{"between commas", "カンマの間に"};
inline constexpr Message kPaddedBetweenCommas{"padded with zeros to {0}, between commas",
                                              "先頭に 0 を補った {0} の形でカンマの間に"};
inline constexpr Message kAtLineStart{"at the start of a line", "行頭に"};
inline constexpr Message kAtLineEnd{"at the end of a line", "行末に"};
inline constexpr Message kYearEmpty{"the year is empty, so it is rejected",
                                    "年が空のため受け付けられません"};
// The plug-in reads a year's leading number (lookup/year.h): a year that is more than its number
// names the number read, so that "19??" is not called outside a range that 1900 to 1999 is in.
inline constexpr Message kYearOutside{
    "the year \"{0}\" is outside the range {1} to {2}, so it is rejected",
    "年「{0}」は {1}～{2} の範囲外のため受け付けられません"};
inline constexpr Message kYearReadsOutside{
    "the year \"{0}\" reads as {1}, outside the range {2} to {3}, so it is rejected",
    "年「{0}」は先頭の数字 {1} が {2}～{3} の範囲外のため受け付けられません"};
inline constexpr Message kYearNoNumber{
    "the year \"{0}\" does not start with a number, so it is rejected",
    "年「{0}」は数字で始まっていないため受け付けられません"};
// A year in double quotes, as some spreadsheets save every cell: the plug-in reads the quote as
// the year's first byte. {0} the year with the file's quotes, which the English shows as they
// stand, not in quotes of its own. Where what the quotes hold is a year the plug-in accepts,
// saving without quotes is the remedy; where it is a number out of range ({1}), it would be
// rejected anyway.
inline constexpr Message kYearQuoted{
    "the year {0} is saved in double quotes, which the plug-in reads as part of it, so it does "
    "not start with a number and is rejected: save the file without quotes around fields",
    "年「{0}」は、二重引用符も年の一部として読まれるため、数字で始まらず受け付けられません。"
    "フィールドを引用符で囲まずに保存してください"};
inline constexpr Message kYearQuotedOutside{
    "the year {0} is saved in double quotes, which the plug-in reads as part of it, so it is "
    "rejected; {1} is outside the range {2} to {3} as well",
    "年「{0}」は、二重引用符も年の一部として読まれるため受け付けられません。また、{1} は "
    "{2}～{3} の範囲外です"};
// Full-width digits and spaces are no digits or spaces to the plug-in: {1} the number in
// half-width digits. Where the digits are half-width already, only the full-width spaces before
// them are to go: {2} (after the range, {4}) how many there are.
inline constexpr Message kYearFullWidth{
    "the year \"{0}\" holds full-width characters, and the plug-in reads digits and spaces only "
    "in half-width form, so it is rejected: type it in half-width digits ({1})",
    "年「{0}」は全角文字を含むため受け付けられません（プラグインが数字や空白として読むのは半角"
    "だけです）。半角数字で {1} と入力してください"};
inline constexpr Message kYearFullWidthOutside{
    "the year \"{0}\" holds full-width characters, and the plug-in reads digits and spaces only "
    "in half-width form, so it is rejected; even in half-width digits, {1} would be outside the "
    "range {2} to {3}",
    "年「{0}」は全角文字を含むため受け付けられません（プラグインが数字や空白として読むのは半角"
    "だけです）。半角数字で入力しても、{1} は {2}～{3} の範囲外です"};
inline constexpr Message kYearFullWidthSpace{
    "the year \"{0}\" has {2} full-width spaces before its digits, which the plug-in does not "
    "read as spaces, so it is rejected: delete them ({1})",
    "年「{0}」は数字の前に全角スペースが {2} つあり、プラグインはこれらを空白として読まないため"
    "受け付けられません。全角スペースを削除して {1} にしてください",
    "the year \"{0}\" has a full-width space before its digits, which the plug-in does not read "
    "as a space, so it is rejected: delete the space ({1})",
    "年「{0}」は数字の前に全角スペースがあり、プラグインはこれを空白として読まないため"
    "受け付けられません。全角スペースを削除して {1} にしてください",
    2};
inline constexpr Message kYearFullWidthSpaceOutside{
    "the year \"{0}\" has {4} full-width spaces before its digits, which the plug-in does not "
    "read as spaces, so it is rejected; even without them, {1} would be outside the range {2} to "
    "{3}",
    "年「{0}」は数字の前に全角スペースが {4} つあり、プラグインはこれらを空白として読まないため"
    "受け付けられません。全角スペースを削除しても、{1} は {2}～{3} の範囲外です",
    "the year \"{0}\" has a full-width space before its digits, which the plug-in does not read "
    "as a space, so it is rejected; even without it, {1} would be outside the range {2} to {3}",
    "年「{0}」は数字の前に全角スペースがあり、プラグインはこれを空白として読まないため"
    "受け付けられません。全角スペースを削除しても、{1} は {2}～{3} の範囲外です",
    4};
// A year in double quotes that holds full-width digits, as a spreadsheet that quotes its text
// cells saves one: both faults, and the number ({1}) to type.
inline constexpr Message kYearQuotedFullWidth{
    "the year {0} is saved in double quotes, which the plug-in reads as part of it, and holds "
    "full-width characters, so it is rejected: type it in half-width digits ({1}), and save the "
    "file without quotes around fields",
    "年「{0}」は、二重引用符も年の一部として読まれ、全角文字も含むため受け付けられません。"
    "半角数字で {1} と入力し、フィールドを引用符で囲まずに保存してください"};
// The same, where what the quotes hold, or the year in half-width form, is -1: "no year".
inline constexpr Message kYearQuotedNone{
    "the year {0} is saved in double quotes, which the plug-in reads as part of it, so it is "
    "rejected; without them, -1 would mean \"no year\" to the plug-in, and be rejected as well",
    "年「{0}」は、二重引用符も年の一部として読まれるため受け付けられません。また、-1 は"
    "「年なし」を表す値のため、引用符がなくても受け付けられません"};
inline constexpr Message kYearFullWidthNone{
    "the year \"{0}\" holds full-width characters, and the plug-in reads digits and spaces only "
    "in half-width form, so it is rejected; even in half-width digits, -1 would mean \"no year\" "
    "to the plug-in, and be rejected",
    "年「{0}」は全角文字を含むため受け付けられません（プラグインが数字や空白として読むのは半角"
    "だけです）。半角数字で入力しても、-1 は「年なし」を表す値のため受け付けられません"};
inline constexpr Message kYearFullWidthSpaceNone{
    "the year \"{0}\" has {1} full-width spaces before its digits, which the plug-in does not "
    "read as spaces, so it is rejected; even without them, -1 would mean \"no year\" to the "
    "plug-in, and be rejected",
    "年「{0}」は数字の前に全角スペースが {1} つあり、プラグインはこれらを空白として読まないため"
    "受け付けられません。全角スペースを削除しても、-1 は「年なし」を表す値のため受け付けられません",
    "the year \"{0}\" has a full-width space before its digits, which the plug-in does not read "
    "as a space, so it is rejected; even without it, -1 would mean \"no year\" to the plug-in, "
    "and be rejected",
    "年「{0}」は数字の前に全角スペースがあり、プラグインはこれを空白として読まないため"
    "受け付けられません。全角スペースを削除しても、-1 は「年なし」を表す値のため受け付けられません",
    1};
inline constexpr Message kYearMeansNone{
    "the year \"{0}\" means \"no year\" to the plug-in, so it is rejected",
    "年「{0}」は「年なし」を表す値のため受け付けられません"};
inline constexpr Message kYearReadsNone{
    "the year \"{0}\" reads as -1, which means \"no year\" to the plug-in, so it is rejected",
    "年「{0}」は先頭の数字 -1 が「年なし」を表す値のため受け付けられません"};
// Any other code the plug-in gives for a year.
inline constexpr Message kYearRejected{"the year \"{0}\" is rejected ({1})",
                                       "年「{0}」は受け付けられません（{1}）"};
inline constexpr Message kSummary{"{0}:", "{0}："};
inline constexpr Message kRecords{"{0} records", "レコード {0} 件", "1 record"};
inline constexpr Message kFine{"{0} fine", "問題なし {0} 件"};
inline constexpr Message kElsewhere{"{0} find another record", "別のレコードが見つかる {0} 件",
                                    "1 finds another record"};
inline constexpr Message kFail{"{0} not found", "見つからない {0} 件"};
inline constexpr Message kYear{"{0} with a rejected year", "年が不正 {0} 件"};
inline constexpr Message kShort{"{0} with too few fields", "フィールド不足 {0} 件"};
inline constexpr Message kQuoted{"{0} with a comma in double quotes", "引用符内にカンマ {0} 件"};
// After the counts of records: the warnings, which count as findings too.
inline constexpr Message kWarnings{"{0} warnings", "警告 {0} 件", "1 warning"};

// The getters' fields and result codes, as the report and lookup's table name them.
inline constexpr Message kTitle{"title", "タイトル"};
inline constexpr Message kMaker{"maker", "メーカー"};
inline constexpr Message kVersion{"version", "バージョン"};
inline constexpr Message kCountry{"country", "国"};
inline constexpr Message kNoRecordCode{"no record", "レコードなし"};
inline constexpr Message kNoFieldCode{"no field", "フィールドなし"};
// The plug-in answers "no field" for a year that is empty or -1 as for one that is missing: for
// the year, the one word that is true of all three.
inline constexpr Message kNoYearCode{"no year", "年なし"};
inline constexpr Message kYearOutOfRange{"year out of range", "年が範囲外"};
inline constexpr Message kResultCode{"result {0}", "結果コード {0}"};
inline constexpr Message kTableHeader{"KEY,TITLE,MAKER,VERSION,YEAR,COUNTRY",
                                      "キー,タイトル,メーカー,バージョン,年,国"};

// info and --version: labels and their values, each language aligned its own way.
inline constexpr Message kInfoVersion{"version number: {0}", "バージョン番号：{0}"};
inline constexpr Message kInfoAuthor{"author:         {0}", "作者：{0}"};
inline constexpr Message kInfoDescription{"description:    {0}", "説明：{0}"};
inline constexpr Message kPluginVersion{"plug-in: \"{0}\" (version number {1})",
                                        "プラグイン：「{0}」（バージョン番号 {1}）"};

// The progress bar on a console, and the wait before a window of the program's own closes.
inline constexpr Message kProgress{"{0}: {1}/{2} ({3}%)", "{0}：{1}/{2}（{3}%）"};
inline constexpr Message kCheckingKeys{"checking keys", "キーを検査中"};
inline constexpr Message kLookingUpKeys{"looking up keys", "キーを検索中"};
inline constexpr Message kPressEnter{"Press Enter to close this window",
                                     "Enter キーを押すと、このウィンドウが閉じます"};
// Started with no arguments in a window of its own (a double click): how it is used, and where
// the help is, before the wait for Enter. A Command Prompt opened from the Start menu starts in
// the user's own folder, where vq-host is not found, so the folder is named.
inline constexpr Message kDropAFile{
    "To check rename data, drop its file onto vq-host.exe.\n"
    "For the commands and options, open a Command Prompt in the folder that\n"
    "holds vq-host.exe and type vq-host --help.",
    "リネームデータのファイルを vq-host.exe にドラッグ アンド ドロップしてください。\n"
    "コマンドとオプションの説明は、vq-host.exe のあるフォルダーで\n"
    "コマンド プロンプトを開き、vq-host --help と入力すると表示されます。"};
// Keys read from a console (lookup FILE -), before the first: how to end them.
#if defined(_WIN32)
inline constexpr Message kEndKeys{
    "Type one key per line; to end, press Ctrl+Z, then Enter",
    "キーを 1 行に 1 つずつ入力し、最後に Ctrl+Z、Enter キーの順に押してください"};
#else
inline constexpr Message kEndKeys{
    "Type one key per line; to end, press Ctrl+D at the start of a line",
    "キーを 1 行に 1 つずつ入力し、最後に行頭で Ctrl+D を押してください"};
#endif

// The command line (after "vq-host: "; usage errors end with kTryHelp, a sentence of its own,
// but for what a user may have dropped on the program: a folder, or more than one file).
inline constexpr Message kTryHelp{". See vq-host --help",
                                  "。詳しくは vq-host --help を参照してください"};
inline constexpr Message kNoCommand{
    "no command: name check, lookup or info, or a rename data file",
    "コマンドが指定されていません。check、lookup、info のいずれか、またはリネームデータの"
    "ファイルを指定してください"};
inline constexpr Message kNotCommand{
    "there is no command or file \"{0}\": the commands are check, lookup and info",
    "「{0}」というコマンドもファイルもありません。コマンドは check、lookup、info です"};
// Said to a user who drops files as well as to one who types them: it does not point at the help.
inline constexpr Message kOneFileAtATime{
    "only one file can be checked at a time: give one file, or drop just one onto vq-host",
    "一度に検査できるファイルは 1 つだけです。コマンドで指定する場合も、ドラッグ アンド "
    "ドロップする場合も、ファイルは 1 つずつにしてください"};
inline constexpr Message kUnknownOption{"there is no option {0}",
                                        "{0} というオプションはありません"};
// An option typed with one hyphen where it takes two, or with a slash, as Windows' own commands
// take theirs: {0} as typed, {1} the option as it is written.
inline constexpr Message kOneHyphen{
    "there is no option {0}: the option is {1}, with two hyphens",
    "{0} というオプションはありません。オプションは {1} です（ハイフン 2 つ）"};
inline constexpr Message kOptionOfOther{"{0} cannot be used with {1}, only with {2}",
                                        "{0} は {1} では使えません。使えるのは {2} です"};
inline constexpr Message kOptionAfterCommand{"{0} goes after the command {1}, as in {2}",
                                             "{2} のように、{0} は {1} の後に指定してください"};
// The words of the usage for what follows a command, in an example of a command line.
inline constexpr Message kUsageFile{"FILE", "ファイル"};
inline constexpr Message kUsageKeys{"KEY...", "キー..."};
// No command before the file, or before a command's option typed without one: {0} the example,
// with the user's own option in it where one was typed, {1} the commands that take it.
inline constexpr Message kCommandFirst{
    "the command ({1}) goes before the file, as in {0}",
    "{0} のように、ファイルの前にコマンド（{1}）を指定してください"};
inline constexpr Message kCommandAndFile{
    "give a command ({1}) and a file, as in {0}",
    "{0} のように、コマンド（{1}）とファイルを指定してください"};
inline constexpr Message kBoth{"{0} and {1}", "{0} と {1}"};
inline constexpr Message kEither{"{0} or {1}", "{0} または {1}"};
// Arguments that nothing takes: {0} how many, {1} each of them (kArgumentShown), one after another.
inline constexpr Message kUnexpected{
    "there are {0} arguments too many: {1}", "余分な引数が {0} 個あります（{1}）",
    "there is one argument too many: {1}", "余分な引数{1}があります"};
inline constexpr Message kArgumentShown{"\"{0}\"", "「{0}」"};
inline constexpr Message kArgumentsApart{", ", ""};
// A path with spaces typed without quotes reaches the program in pieces: {0} the command line
// with the pieces joined, in quotes. The first where the joined path names a file; the second
// where the file given names nothing, so that the pieces after it ({0} how many, {1} each, as
// for kUnexpected) may be part of its path, {2} the command line with them all joined.
inline constexpr Message kQuotePath{"a path with spaces goes in double quotes, as in {0}",
                                    "{0} のように、空白を含むパスは二重引用符で囲んでください"};
inline constexpr Message kUnexpectedInPath{
    "there are {0} arguments too many: {1}; if they are part of the file's path, put the whole "
    "path in double quotes, as in {2}",
    "余分な引数が {0} 個あります（{1}）。ファイルのパスの一部なら、{2} のように、パス全体を"
    "二重引用符で囲んでください",
    "there is one argument too many: {1}; if it is part of the file's path, put the whole path in "
    "double quotes, as in {2}",
    "余分な引数{1}があります。ファイルのパスの一部なら、{2} のように、パス全体を二重引用符で"
    "囲んでください"};
inline constexpr Message kNeedsValue{"{0} needs a value", "{0} には値が必要です"};
inline constexpr Message kNoEndOfOptions{"\"--\" cannot be used: leave it out",
                                         "「--」は使えません。「--」を付けずに実行してください"};
inline constexpr Message kTakesNoValue{"{0} takes no value: give {0} alone",
                                       "{0} には値を付けられません。{0} だけを指定してください"};
inline constexpr Message kCommandLineUnreadable{"the command line cannot be read ({0})",
                                                "コマンド ラインを解釈できません（{0}）"};
inline constexpr Message kNeedsData{
    "{0} needs the rename data file, as in vq-host {0} FILE",
    "vq-host {0} ファイル のように、{0} の後にリネームデータのファイルを指定してください"};
// "-" where the file goes: it stands for standard input, which lookup reads keys from, never the
// rename data.
inline constexpr Message kDataFromStandardInput{
    "{0} cannot read rename data from standard input (\"-\"): name the file",
    "{0} は、リネームデータを標準入力（「-」）から読み込めません。ファイルを指定してください"};
inline constexpr Message kKeysFromStandardInput{
    "lookup reads its keys from standard input (\"-\"), not the rename data: vq-host lookup FILE -",
    "lookup が標準入力（「-」）から読み込むのは、リネームデータではなくキーです。vq-host lookup "
    "ファイル - のように指定してください"};
inline constexpr Message kNeedsKey{
    "lookup needs at least one key after the file (vq-host lookup FILE KEY...)",
    "vq-host lookup ファイル キー... のように、ファイルの後にキーを 1 つ以上指定してください"};
// A key of lookup's that is empty once the spaces (full-width ones too) and tabs around it are
// left out.
inline constexpr Message kBlankKey{
    "a key is empty (\"{0}\"): give each key as it stands in the rename data",
    "空のキー（「{0}」）があります。キーは、リネームデータにあるとおりに指定してください"};
// A number typed with a + sign is told to leave the sign out; any other, only what the option
// takes.
inline constexpr Message kBadFieldNumber{
    "--key-field takes a field number from 0 to 2147483647, in digits, not \"{0}\"",
    "--key-field に「{0}」は指定できません。0 から 2147483647 までのフィールド番号を半角数字で"
    "指定してください"};
inline constexpr Message kBadFieldNumberPlus{
    "--key-field takes a field number from 0 to 2147483647, in digits with no + sign, not "
    "\"{0}\"",
    "--key-field に「{0}」は指定できません。0 から 2147483647 までのフィールド番号を、+ を"
    "付けずに半角数字で指定してください"};
inline constexpr Message kBadWholeNumber{
    "{0} takes a whole number from -2147483648 to 2147483647, in digits, not \"{1}\"",
    "{0} に「{1}」は指定できません。-2147483648 から 2147483647 までの整数を半角数字で"
    "指定してください"};
inline constexpr Message kBadWholeNumberPlus{
    "{0} takes a whole number from -2147483648 to 2147483647, in digits with no + sign, not "
    "\"{1}\"",
    "{0} に「{1}」は指定できません。-2147483648 から 2147483647 までの整数を、+ を付けずに"
    "半角数字で指定してください"};
inline constexpr Message kBadFormat{
    "--format takes table, csv or json, not \"{0}\"",
    "--format に「{0}」は指定できません。table、csv、json のいずれかを指定してください"};
inline constexpr Message kBadLanguage{
    "--language takes en or ja, not \"{0}\"",
    "--language に「{0}」は指定できません。en か ja を指定してください"};
inline constexpr Message kRawJson{"--raw cannot be used with --format json",
                                  "--raw と --format json は同時に使えません"};
inline constexpr Message kKeyFieldBeyond{
    "no record has a field {0}: the records have at most {1} fields, so give --key-field a "
    "number from 0 to {2}",
    "どのレコードにもフィールド {0} はありません（フィールドは最大 {1} 個です）。"
    "--key-field には 0～{2} を指定してください"};
inline constexpr Message kKeyFieldBeyondOne{
    "no record has a field {0}: the records have only 1 field, so give --key-field 0",
    "どのレコードにもフィールド {0} はありません（フィールドは 1 個だけで、番号は 0 です）。"
    "--key-field には 0 を指定してください"};
inline constexpr Message kOutOfMemory{"there is not enough memory", "メモリが不足しています"};
inline constexpr Message kUnexpectedError{"an unexpected error occurred ({0})",
                                          "予期しないエラーが発生しました（{0}）"};

// A plug-in that cannot be used: the system's reason, then the likely cause, each a sentence.
inline constexpr Message kCannotLoadPlugin{"cannot load the plug-in \"{0}\"",
                                           "プラグイン「{0}」を読み込めません"};
inline constexpr Message kErrorCode{" (error {0})", "（エラー {0}）"};
// Windows' text in a language other than the one asked for, and its code.
inline constexpr Message kSystemSaysError{" (the system says: {0}; error {1})",
                                          "（システムからのメッセージ：{0}、エラー {1}）"};
inline constexpr Message kErrorOccurred{"Error {0} occurred", "エラー {0} が発生しました"};
inline constexpr Message kPluginNoFile{"There is no file at that path",
                                       "指定したパスにファイルがありません"};
inline constexpr Message kPluginMissing{
    "{0} is not in the folder of vq-host.exe: keep the two files in the same folder",
    "vq-host.exe と同じフォルダーに {0} がありません。2 つのファイルを同じフォルダーに置いて"
    "ください"};
inline constexpr Message kPluginOtherBits{
    "It is a {0}-bit DLL, and vq-host.exe is {1}-bit: use the vq-host.exe and the DLL from the "
    "same zip",
    "このファイルは {0} ビット版の DLL で、vq-host.exe は {1} ビット版です。同じ zip に入って"
    "いる vq-host.exe と DLL を使ってください"};
inline constexpr Message kPluginNotDll{"The file is not a DLL",
                                       "このファイルは DLL ではありません"};
inline constexpr Message kPluginLacks{
    "The file is not the Vorpelquist_to_Quillmoor plug-in: it has no function {0}",
    "このファイルは Vorpelquist_to_Quillmoor プラグインではありません（関数 {0} がありません）"};

// Reading the rename data file and writing the output: a file too large for the process, or that
// changes while it is read; an output cut short; characters the output's code page lacks. Sizes
// are written as Explorer writes them (kSize: "2.00 GB (2,147,483,648 bytes)").
inline constexpr Message kSize{"{0} ({1} bytes)", "{0}（{1} バイト）"};
inline constexpr Message kBytes{"{0} bytes", "{0} バイト", "1 byte"};
inline constexpr Message kTooLarge{
    "\"{0}\" is too large to read: it is {1}, and vq-host can read at most {2}",
    "「{0}」は大きすぎるため読み込めません。ファイルのサイズは {1}で、vq-host が読み込めるのは "
    "{2}までです"};
inline constexpr Message kNoMemoryFor{
    "there is not enough memory for \"{0}\", which is {1}",
    "メモリが不足しているため、「{0}」を処理できません。ファイルのサイズは {1}です"};
inline constexpr Message kFileChanged{
    "\"{0}\" changed while it was being read, from {1} to {2}: run vq-host again once nothing "
    "is writing to the file",
    "「{0}」は、読み込み中にサイズが {1}から {2}に変わりました。ファイルへの書き込みが終わって"
    "から、もう一度実行してください"};
inline constexpr Message kOutputReaderGone{
    "the output was cut short: the program reading it (more, say) ended before vq-host had "
    "written all of it",
    "出力は途中で切れています。出力を読み込むプログラム（more など）が、vq-host がすべてを書き込む"
    "前に終了しました"};
inline constexpr Message kOutputDiskFull{
    "the output was cut short: the disk is full, so the file holds only part of it",
    "ディスクがいっぱいのため、出力は途中までしか書き込まれていません"};
// Any other failure, followed by the error's code or the system's own text.
inline constexpr Message kOutputFailed{
    "the output was cut short: the rest of it could not be written",
    "出力を最後まで書き込めませんでした"};
inline constexpr Message kNote{"note: {0}", "注意：{0}"};
inline constexpr Message kLossyOutput{
    "code page {0} lacks some of the characters, so they were written as \"?\"",
    "コード ページ {0} で表せない文字があったため、「?」として出力しました"};
inline constexpr Message kLossyAdvice{
    "; to write every character, run chcp 65001 (UTF-8) first",
    "。すべての文字を出力するには、先に chcp 65001（UTF-8）を実行してください"};

// The help: {0} vq-host's version, {1} the plug-in it loads by default, {2} the language it is in,
// {3} which language is the default (kUserLanguage).
extern const Message kHelp;
inline constexpr Message kLanguageName{"English", "日本語"};
#if defined(_WIN32)
inline constexpr Message kUserLanguage{"The default is Windows' display language",
                                       "既定値は Windows の表示言語です"};
#else
inline constexpr Message kUserLanguage{"The default is the locale's language",
                                       "既定値はロケールの言語です"};
#endif

}  // namespace text
}  // namespace vqhost
