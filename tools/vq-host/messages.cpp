#include "tools/vq-host/messages.h"

namespace vqhost {

std::string Say(Language language, const Message& message,
                std::initializer_list<std::string_view> arguments) {
  const std::string_view* args = arguments.begin();
  const std::size_t count = arguments.size();
  const char* form = message.en;
  if (language == Language::Japanese) {
    form = message.ja;
  } else if (message.one != nullptr && static_cast<std::size_t>(message.counted) < count &&
             args[message.counted] == "1") {
    form = message.one;
  }
  // {N} with a single digit N is an argument; every other character stands for itself.
  std::string out;
  for (const char* p = form; *p != '\0'; ++p) {
    if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
      const auto index = static_cast<std::size_t>(p[1] - '0');
      if (index < count) out += args[index];
      p += 2;
      continue;
    }
    out += *p;
  }
  return out;
}

namespace text {

const Message kHelp{
    // English
    "vq-host {0}: checks rename data with the Vorpelquist_to_Quillmoor plug-in. It loads the\n"
    "plug-in and asks it for each item exactly as the host application does.\n"
    "\n"
    "Usage:\n"
    "  vq-host check FILE [--key-field N] [--kind N] [--exhaustive]\n"
    "  vq-host lookup FILE KEY... [--kind N] [--format table|csv|json] [--exhaustive]\n"
    "  vq-host info\n"
    "  vq-host FILE          the same as vq-host check FILE (also a file dropped on vq-host)\n"
    "\n"
    "Commands:\n"
    "  check FILE            looks every record up by its own key and lists each record that\n"
    "                        the plug-in cannot find, finds in another line, or whose year it\n"
    "                        rejects; exit status 0: nothing to report, 1: something reported,\n"
    "                        2: the file or the command line cannot be used\n"
    "  lookup FILE KEY...    shows the title, maker, version, year and country that the\n"
    "                        plug-in returns for each key; the key - reads keys from standard\n"
    "                        input, one per line\n"
    "  info                  shows the plug-in's version number, author and information\n"
    "\n"
    "Options:\n"
    "  --key-field N         check: the field that holds each record's key, counting from 0\n"
    "                        (default 0)\n"
    "  --kind N              the key kind handed to the plug-in (default 0)\n"
    "  --format F            lookup: table (default), csv or json\n"
    "  --exhaustive          hands the plug-in the whole text for every key: slow, same result\n"
    "  --raw                 shows the plug-in's bytes unchanged instead of converting\n"
    "                        Shift_JIS to UTF-8\n"
    "  --plugin FILE         the plug-in to load; by default the one beside vq-host:\n"
    "                        {1}\n"
    "  --language en|ja      the language of messages (default: the user's; now {2})\n"
    "  --version             shows vq-host's version, and the plug-in's file and version\n"
    "  --help                shows this help\n",
    // Japanese
    "vq-host {0}：Vorpelquist_to_Quillmoor プラグインでリネームデータを検査します。\n"
    "プラグインを読み込み、ホストアプリケーションとまったく同じ方法で各アイテムを問い合わせます。\n"
    "\n"
    "使い方：\n"
    "  vq-host check ファイル [--key-field N] [--kind N] [--exhaustive]\n"
    "  vq-host lookup ファイル キー... [--kind N] [--format table|csv|json] [--exhaustive]\n"
    "  vq-host info\n"
    "  vq-host ファイル      vq-host check ファイル と同じです（vq-host にファイルをドロップ\n"
    "                        したときも同じです）\n"
    "\n"
    "コマンド：\n"
    "  check ファイル        すべてのレコードをそれぞれのキーで検索し、プラグインが見つけられ\n"
    "                        ないレコード、別の行を見つけてしまうレコード、年が受け付けられ\n"
    "                        ないレコードを一覧にします。終了ステータスは、0：報告なし、\n"
    "                        1：報告あり、2：ファイルまたはコマンドラインに問題あり\n"
    "  lookup ファイル キー...\n"
    "                        各キーについて、プラグインが返すタイトル、メーカー、バージョン、\n"
    "                        年、国を表示します。キーに - を指定すると、標準入力から 1 行に\n"
    "                        1 つずつキーを読み込みます\n"
    "  info                  プラグインのバージョン番号、作者、情報を表示します\n"
    "\n"
    "オプション：\n"
    "  --key-field N         check：各レコードのキーが入っているフィールドの番号（0 から\n"
    "                        数えます。既定値は 0）\n"
    "  --kind N              プラグインに渡すキーの種類（既定値は 0）\n"
    "  --format F            lookup：出力形式。table（既定）、csv、json のいずれか\n"
    "  --exhaustive          キーごとにテキスト全体をプラグインに渡します。遅くなりますが、\n"
    "                        結果は同じです\n"
    "  --raw                 プラグインが返すバイト列を、Shift_JIS から UTF-8 に変換せずに\n"
    "                        そのまま表示します\n"
    "  --plugin ファイル     読み込むプラグイン。既定では vq-host と同じフォルダーにあるもの：\n"
    "                        {1}\n"
    "  --language en|ja      メッセージの言語（既定はユーザーの言語。現在は{2}）\n"
    "  --version             vq-host のバージョンと、プラグインのファイルとバージョンを表示します\n"
    "  --help                このヘルプを表示します\n"};

}  // namespace text
}  // namespace vqhost
