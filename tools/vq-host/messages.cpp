/*
 * Turns a pair of English and Japanese texts into one finished message, and holds the long help
 * text, which is kept as data and filled in the same way. Say picks the form by language and count
 * and puts the arguments in; EndSentence gets its full stop through Say, and Complain sends the
 * closed sentence to standard error. The functions share no changing state, so no order of calls
 * is needed. The include does more than supply types: the extern declaration of kHelp there gives
 * the const below external linkage, which a namespace-scope const would otherwise lack.
 */
#include "tools/vq-host/messages.h"

#include <iostream>

namespace vqhost {

// Builds the text in two steps: choose one of up to four forms, then copy it while replacing
// placeholders. The result owns its bytes, so the argument views need to last only until the call
// returns. Both en and ja must be non-null, since the chosen one is read without a check; one and
// jaOne may be null.
std::string Say(Language language, const Message& message,
                std::initializer_list<std::string_view> arguments) {
  const std::string_view* args = arguments.begin();
  const std::size_t count = arguments.size();
  // The bounds test comes first because args[counted] does not exist when too few arguments are
  // given, as in a call with none. The cast also turns a negative counted into a huge number,
  // which fails the same test. The comparison is of text, so only exactly "1" counts as one: "01"
  // and "1,000" do not.
  const bool one =
      static_cast<std::size_t>(message.counted) < count && args[message.counted] == "1";
  // Every language value other than Japanese gets the English form.
  const char* form = language == Language::Japanese ? message.ja : message.en;
  const char* singular = language == Language::Japanese ? message.jaOne : message.one;
  // The null test matters because counted is 0 by default: a message with no singular whose first
  // argument happens to be "1" still arrives here with one set, and must keep its general form.
  // For kTooShort with "1" and "15", English switches to "only 1 field", while Japanese, having no
  // jaOne, keeps its usual text and shows the 1 through {0}.
  if (one && singular != nullptr) form = singular;
  // {N} with a single digit N is an argument; every other character stands for itself.
  std::string out;
  // Only the form is scanned, never the text put in, so an argument such as a path that contains
  // "{1}" comes out unchanged. Copying byte by byte keeps UTF-8 characters whole, as no byte of a
  // multi-byte one equals a brace.
  for (const char* p = form; *p != '\0'; ++p) {
    // The order of the tests keeps reads inside the string: if p[1] is the closing NUL, the digit
    // test fails and p[2] is not touched. "{10}" does not match, because p[2] is then "0", and is
    // copied as it stands.
    if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
      const auto index = static_cast<std::size_t>(p[1] - '0');
      // A placeholder with no argument vanishes from the output rather than failing: with two
      // arguments, "{2}" leaves nothing.
      if (index < count) out += args[index];
      // Two steps here and one from the loop's own increment pass the three characters of "{N}".
      p += 2;
      continue;
    }
    out += *p;
  }
  return out;
}

// Appends without looking at how the sentence ends, so one that already has its stop would get
// two, and an empty one becomes a lone stop.
std::string EndSentence(Language language, const std::string& sentence) {
  return sentence + Say(language, text::kFullStop);
}

// The caller passes the sentence unclosed, usually straight from Say: kOutOfMemory in English
// comes out as "vq-host: there is not enough memory." The prefix is the same in both languages.
void Complain(Language language, const std::string& sentence) {
  std::cerr << "vq-host: " << EndSentence(language, sentence) << '\n';
}

namespace text {

// Each line at most 79 columns as a console counts them (a full-width character two), broken
// between words or phrases: a line that fills the 80th column of a classic console moves the
// cursor on, and its line end then leaves an empty line. The one line that may be longer is the
// default plug-in's path, the user's own: it starts at column 4, not 24, so that a long path
// wraps as little as it can.
const Message kHelp{
    // English
    "vq-host {0}: checks rename data with the Vorpelquist_to_Quillmoor plug-in.\n"
    "It calls the plug-in's functions as Quillmoor 2 does, with the same results.\n"
    "\n"
    "Usage:\n"
    "  vq-host check FILE [--key-field N] [--kind N] [--exhaustive]\n"
    "  vq-host lookup FILE KEY... [--kind N] [--format table|csv|json]\n"
    "                 [--exhaustive]\n"
    "  vq-host info\n"
    "  vq-host FILE          The same as vq-host check FILE (also when a file is\n"
    "                        dragged and dropped onto vq-host).\n"
    "\n"
    "Commands:\n"
    "  check FILE            Looks up every record by its own key, and lists each\n"
    "                        record that is not found, that finds another record,\n"
    "                        whose year is rejected, or that has too few fields;\n"
    "                        where fields in double quotes hold a comma, it names\n"
    "                        the first such line and how many there are.\n"
    "  lookup FILE KEY...    Shows the title, maker, version, year and country that\n"
    "                        the plug-in returns for each key. Give - as the key to\n"
    "                        read the keys from standard input, one per line.\n"
    "                        Spaces (full-width ones too) and tabs around a key\n"
    "                        are ignored.\n"
    "  info                  Shows the plug-in's version number, author and\n"
    "                        description.\n"
    "\n"
    "Options:\n"
    "  --key-field N         check: sets the field that holds each record's key,\n"
    "                        counting from 0 (default 0).\n"
    "  --kind N              check, lookup: sets the key kind that Quillmoor 2\n"
    "                        passes with each key (default 0). With kinds 0 and\n"
    "                        32, a key shorter than 8 characters is also looked\n"
    "                        for padded with zeros to 8 (with kind 1, to 4);\n"
    "                        with other kinds up to 32, the key is looked for\n"
    "                        only as it is, and above 32 the plug-in finds\n"
    "                        nothing.\n"
    "  --format F            lookup: sets the output format: table (default), csv or\n"
    "                        json.\n"
    "  --exhaustive          check, lookup: hands the plug-in the whole rename data\n"
    "                        for every key, as Quillmoor 2 does: slower, with the\n"
    "                        same results.\n"
    "  --raw                 Writes the bytes the plug-in returns unchanged, with no\n"
    "                        \\x escapes, and all the output in Shift_JIS (for output\n"
    "                        redirected to a file).\n"
    "  --plugin FILE         Sets the plug-in to load. By default, vq-host loads\n"
    "                        this one from its own folder:\n"
    "    {1}\n"
    "  --language en|ja      Sets the language of messages.\n"
    "                        {3}.\n"
    "                        This help is in {2}.\n"
    "  --version             Shows the version of vq-host, and the plug-in's path\n"
    "                        and version number.\n"
    "  --help                Shows this help.\n"
    "\n"
    "Exit codes:\n"
    "  0   no problems found (check), every key found a record (lookup), or done\n"
    "      (info)\n"
    "  1   check found problems and lists them (also when there is only a\n"
    "      warning), or a key found no record (lookup)\n"
    "  2   the file, the command line or the plug-in could not be used, or\n"
    "      the output could not be written (the message says why)\n",
    // Japanese
    "vq-host {0}：Vorpelquist_to_Quillmoor プラグインでリネームデータを\n"
    "検査します。プラグインを読み込み、Quillmoor 2 と同じ関数を呼び出して、\n"
    "各アイテムの情報を問い合わせます（結果は Quillmoor 2 と同じです）。\n"
    "\n"
    "使い方：\n"
    "  vq-host check ファイル [--key-field N] [--kind N] [--exhaustive]\n"
    "  vq-host lookup ファイル キー... [--kind N] [--format table|csv|json]\n"
    "                 [--exhaustive]\n"
    "  vq-host info\n"
    "  vq-host ファイル      vq-host check ファイル と同じです。\n"
    "                        vq-host にファイルをドラッグ アンド ドロップしても、\n"
    "                        同じ検査が実行されます。\n"
    "\n"
    "コマンド：\n"
    "  check ファイル        すべてのレコードをそれぞれのキーで検索し、見つからない\n"
    "                        レコード、別のレコードが見つかるレコード、年が不正な\n"
    "                        レコード、フィールド不足のレコードを一覧表示します。\n"
    "                        二重引用符で囲まれ、カンマを含むフィールドがあれば、\n"
    "                        その最初の行と、該当する行の数を示します。\n"
    "  lookup ファイル キー...\n"
    "                        各キーについて、プラグインが返すタイトル、メーカー、\n"
    "                        バージョン、年、国を表示します。キーに - を指定すると、\n"
    "                        標準入力から 1 行に 1 つずつキーを読み込みます。\n"
    "                        キーの前後にある空白（全角スペースを含む）とタブは、\n"
    "                        無視します。\n"
    "  info                  プラグインのバージョン番号、作者、説明を表示します。\n"
    "\n"
    "オプション：\n"
    "  --key-field N         check：各レコードのキーが入っているフィールドの番号を\n"
    "                        指定します（0 から数えます。既定値は 0）。\n"
    "  --kind N              check、lookup：Quillmoor 2 がキーとともに渡す\n"
    "                        キーの種類を指定します（既定値は 0）。\n"
    "                        種類が 0 または 32 のときは、8 文字より短いキーを、\n"
    "                        先頭に 0 を補って 8 文字にした形でも検索します\n"
    "                        （種類が 1 のときは 4 文字）。ほかの 32 以下の\n"
    "                        種類ではキーをそのまま検索し、32 を超えると何も\n"
    "                        見つかりません。\n"
    "  --format F            lookup：出力形式を指定します。table（既定値）、csv、\n"
    "                        json のいずれかです。\n"
    "  --exhaustive          check、lookup：Quillmoor 2 と同じく、キーごとに\n"
    "                        リネームデータ全体をプラグインに渡します。\n"
    "                        遅くなりますが、結果は変わりません。\n"
    "  --raw                 プラグインが返すバイト列を、\\x のエスケープなしで、\n"
    "                        そのまま出力します。出力全体が Shift_JIS になります\n"
    "                        （ファイルにリダイレクトして使います）。\n"
    "  --plugin ファイル     読み込むプラグインを指定します。既定値は、vq-host と\n"
    "                        同じフォルダーにある次のファイルです：\n"
    "    {1}\n"
    "  --language en|ja      メッセージの言語を指定します。\n"
    "                        {3}。\n"
    "                        現在は{2}で表示しています。\n"
    "  --version             vq-host のバージョンと、プラグインのパスと\n"
    "                        バージョン番号を表示します。\n"
    "  --help                このヘルプを表示します。\n"
    "\n"
    "終了コード：\n"
    "  0   問題なし（check）、すべてのキーでレコードが見つかった（lookup）、\n"
    "      または正常に終了（info）\n"
    "  1   check で問題が見つかり、一覧表示した（警告だけの場合も 1）、\n"
    "      またはレコードが見つからないキーがあった（lookup）\n"
    "  2   ファイル、コマンド ライン、プラグイン、または出力先に問題があり、\n"
    "      実行できなかった（理由はメッセージに表示）\n"};

}  // namespace text
}  // namespace vqhost
