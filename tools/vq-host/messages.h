// Every sentence vq-host shows a person, in English and in Japanese, side by side so that a change
// to one is seen to need a change to the other.
//
// {0}, {1}, ... stand for the arguments of Say, in whatever order each language needs. English
// nouns and verbs agree with a count: `one` is the English text for when the argument numbered
// `counted` is "1" (Japanese has no plural).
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
  int counted = 0;
};

std::string Say(Language language, const Message& message,
                std::initializer_list<std::string_view> arguments = {});

namespace text {

// The file given cannot be read, or cannot be rename data: one sentence naming the file and what
// to do (after "vq-host: ").
inline constexpr Message kCannotRead{"cannot read {0}: {1}", "{0} を読み込めません：{1}"};
inline constexpr Message kNoSuchFile{"there is no such file", "ファイルが見つかりません"};
inline constexpr Message kAccessDenied{"access is denied", "アクセスが拒否されました"};
inline constexpr Message kInvalidName{"that is not a valid file name",
                                      "ファイル名として正しくありません"};
inline constexpr Message kIsFolder{
    "{0} is a folder: name the rename data file itself",
    "{0} はフォルダーです。リネームデータのファイルそのものを指定して"
    "ください"};
inline constexpr Message kQuoteHint{
    " (a path in quotes that ends in \\ loses its closing quote: leave the last \\ out, as in "
    "\"C:\\My Data\")",
    "（引用符で囲んだパスの最後が \\ だと、閉じる引用符が消えてしまいます。\"C:\\My Data\" "
    "のように最後の \\ を付けずに書いてください）"};
inline constexpr Message kEmpty{"{0} is empty: choose the rename data file, or save it again",
                                "{0} は空です。リネームデータのファイルを選び直すか、保存し直して"
                                "ください"};
inline constexpr Message kNoRecord{
    "{0} holds no record: rename data is a header line followed by one record per line",
    "{0} にはレコードがありません。リネームデータは、1 行目が見出しで、2 行目から 1 行に 1 件ずつ"
    "レコードが並ぶテキストです"};
inline constexpr Message kUtf16{
    "{0} is saved as UTF-16 (Unicode), which the host cannot read: save it again as Shift_JIS",
    "{0} は UTF-16（Unicode）で保存されていて、ホストでは読み込めません。Shift_JIS で保存し直して"
    "ください"};
inline constexpr Message kNotText{
    "{0} is not a text file (byte {1} on line {2}): choose the rename data file, a "
    "comma-separated text",
    "{0} はテキストファイルではありません（{2} 行目にバイト {1}）。カンマ区切りのテキストである"
    "リネームデータのファイルを指定してください"};

// A file the host can use, but whose text it will show wrongly: the first line of check's report
// (and a line on standard error for lookup).
inline constexpr Message kWarning{"warning: {0}", "警告：{0}"};
inline constexpr Message kUtf8Bom{
    "the file is saved as UTF-8 with a byte order mark, but the host reads rename data as "
    "Shift_JIS: "
    "save it again as Shift_JIS",
    "このファイルは BOM 付きの UTF-8 で保存されていますが、ホストはリネームデータを Shift_JIS "
    "として"
    "読みます。Shift_JIS で保存し直してください"};
inline constexpr Message kUtf8Text{
    "the file is saved as UTF-8, but the host reads rename data as Shift_JIS, so its titles will "
    "show "
    "garbled: save it again as Shift_JIS",
    "このファイルは UTF-8 で保存されていますが、ホストはリネームデータを Shift_JIS として読むため、"
    "タイトルなどが文字化けします。Shift_JIS で保存し直してください"};

// check's report: one line for each record that does not come back to itself, then the summary.
inline constexpr Message kLine{"line {0}: ", "{0} 行目："};
inline constexpr Message kTooShort{"only {0} fields; the plug-in needs {1} (fields 0 to {2})",
                                   "フィールドが {0} 個しかありません（プラグインには 0～{2} の "
                                   "{1} 個が必要です）",
                                   "only 1 field; the plug-in needs {1} (fields 0 to {2})"};
inline constexpr Message kNoKeyField{"only {0} fields, so no field {1} to take the key from",
                                     "フィールドが {0} 個しかなく、キーを取り出すフィールド {1} が"
                                     "ありません",
                                     "only 1 field, so no field {1} to take the key from"};
inline constexpr Message kEmptyKey{"field {0} is empty: no key to look up",
                                   "フィールド {0} が空で、検索するキーがありません"};
inline constexpr Message kKey{"key {0}: ", "キー {0}："};
inline constexpr Message kGetterFails{"{0}: {1}", "{0}：{1}"};
inline constexpr Message kResolvesToLine{"resolves to line {0} (title {1})",
                                         "{0} 行目のレコードが見つかります（タイトル {1}）"};
inline constexpr Message kResolvesElsewhere{"resolves to another record (title {0})",
                                            "別のレコードが見つかります（タイトル {0}）"};
inline constexpr Message kYearRejected{"year \"{0}\" rejected: {1}",
                                       "年「{0}」が受け付けられません：{1}"};
inline constexpr Message kSummary{"{0}: {1}, {2}, {3}, {4}, {5}", "{0}：{1}、{2}、{3}、{4}、{5}"};
inline constexpr Message kRecords{"{0} records", "レコード {0} 件", "1 record"};
inline constexpr Message kFine{"{0} fine", "問題なし {0} 件"};
inline constexpr Message kElsewhere{"{0} resolve to another record",
                                    "別のレコードが見つかる {0} 件",
                                    "1 resolves to another record"};
inline constexpr Message kFail{"{0} fail", "検索できない {0} 件", "1 fails"};
inline constexpr Message kYear{"{0} with a rejected year", "年が受け付けられない {0} 件"};
inline constexpr Message kShort{"{0} too short", "フィールドが足りない {0} 件"};

// The getters' fields and result codes, as the report and lookup's table name them.
inline constexpr Message kTitle{"title", "タイトル"};
inline constexpr Message kMaker{"maker", "メーカー"};
inline constexpr Message kVersion{"version", "バージョン"};
inline constexpr Message kCountry{"country", "国"};
inline constexpr Message kNoRecordCode{"no record", "レコードなし"};
inline constexpr Message kNoFieldCode{"no field", "フィールドなし"};
inline constexpr Message kYearOutOfRange{"year out of range", "年が範囲外"};
inline constexpr Message kResultCode{"result {0}", "結果コード {0}"};
inline constexpr Message kTableHeader{"KEY,TITLE,MAKER,VERSION,YEAR,COUNTRY",
                                      "キー,タイトル,メーカー,バージョン,年,国"};

// info and --version.
inline constexpr Message kInfoVersion{"version: ", "バージョン："};
inline constexpr Message kInfoAuthor{"author: ", "作者："};
inline constexpr Message kInfoInfo{"info: ", "情報："};
inline constexpr Message kPluginVersion{"plug-in: {0} (GetPluginVersion {1})",
                                        "プラグイン：{0}（GetPluginVersion {1}）"};

// The progress bar on a console, and the wait before a window of the program's own closes.
inline constexpr Message kCheckingKeys{"checking keys", "キーを検査中"};
inline constexpr Message kLookingUpKeys{"looking up keys", "キーを検索中"};
inline constexpr Message kPressEnter{"Press Enter to close this window.",
                                     "Enter キーを押すと、このウィンドウを閉じます。"};

// The command line (after "vq-host: "; usage errors end with kTryHelp).
inline constexpr Message kTryHelp{" (try vq-host --help)", "（vq-host --help を参照）"};
inline constexpr Message kNoCommand{
    "no command: give check, lookup or info, or a rename data file",
    "コマンドがありません。check、lookup、info のいずれか、またはリネームデータのファイルを"
    "指定してください"};
inline constexpr Message kNotCommand{
    "{0} is neither a command nor a file: the commands are check, lookup and info",
    "{0} はコマンドでもファイルでもありません。コマンドは check、lookup、info です"};
inline constexpr Message kUnknownOption{"there is no option {0}",
                                        "{0} というオプションはありません"};
inline constexpr Message kUnexpected{"one argument too many: {0}", "余分な引数があります：{0}"};
inline constexpr Message kNeedsValue{"{0} needs a value", "{0} には値が必要です"};
inline constexpr Message kNeedsData{"{0} needs the rename data file: vq-host {0} FILE",
                                    "{0} にはリネームデータのファイルが必要です：vq-host {0} "
                                    "ファイル"};
inline constexpr Message kNeedsKey{
    "lookup needs at least one key after the file: vq-host lookup FILE KEY...",
    "lookup にはファイルの後にキーが 1 つ以上必要です：vq-host lookup ファイル キー..."};
inline constexpr Message kBadFieldNumber{
    "--key-field takes a field number, 0 or more, not {0}",
    "--key-field に {0} は指定できません。0 以上のフィールド番号を指定してください"};
inline constexpr Message kBadWholeNumber{
    "{0} takes a whole number from -2147483648 to 2147483647, not {1}",
    "{0} に {1} は指定できません。-2147483648 から 2147483647 までの整数を指定してください"};
inline constexpr Message kBadFormat{
    "--format takes table, csv or json, not {0}",
    "--format に {0} は指定できません。table、csv、json のいずれかを指定してください"};
inline constexpr Message kBadLanguage{
    "--language takes en or ja, not {0}",
    "--language に {0} は指定できません。en か ja を指定してください"};
inline constexpr Message kRawJson{"--raw cannot be combined with --format json",
                                  "--raw と --format json は同時に使えません"};
inline constexpr Message kKeyFieldBeyond{
    "--key-field {0} is beyond every record: the records have at most {1} fields (0 to {2})",
    "--key-field {0} に当たるフィールドはどのレコードにもありません。フィールドは多くても {1} 個"
    "（0～{2}）です",
    "--key-field {0} is beyond every record: the records have only 1 field (0)", 1};
inline constexpr Message kOutOfMemory{"out of memory", "メモリが足りません"};

// A plug-in that cannot be used: the system's reason, then the likely cause.
inline constexpr Message kCannotLoadPlugin{"cannot load the plug-in {0}: {1}",
                                           "プラグイン {0} を読み込めません：{1}"};
inline constexpr Message kErrorCode{"(error {0})", "（エラー {0}）"};
// Between two sentences: a space in English, nothing after a Japanese full stop or parenthesis.
inline constexpr Message kSentenceBreak{" ", ""};
inline constexpr Message kPluginNoFile{"There is no such file.", "ファイルが見つかりません。"};
inline constexpr Message kPluginMissing{
    "The file is not there: keep vq-host.exe and {0} in the same folder.",
    "ファイルが見つかりません。vq-host.exe と {0} は同じフォルダーに置いてください。"};
inline constexpr Message kPluginOtherBits{
    "It is a {0}-bit DLL and vq-host.exe is {1}-bit: use the vq-host.exe and the DLL of the "
    "same zip.",
    "これは {0} ビットの DLL で、vq-host.exe は {1} ビットです。同じ zip に入っている "
    "vq-host.exe と DLL を使ってください。"};
inline constexpr Message kPluginNotDll{"The file is not a DLL.",
                                       "このファイルは DLL ではありません。"};
inline constexpr Message kPluginLacks{
    "the file is not this plug-in: it lacks {0}",
    "このファイルはこのプラグインではありません（{0} がありません）"};

// The help: {0} vq-host's version, {1} the plug-in it loads by default, {2} the language now.
extern const Message kHelp;
inline constexpr Message kLanguageName{"English", "日本語"};

}  // namespace text
}  // namespace vqhost
