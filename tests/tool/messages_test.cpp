// The sentences vq-host shows: arguments put in place in either language, English counts in
// agreement, and the language chosen as the user expects.
#include "tools/vq-host/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/vq-host/check.h"
#include "tools/vq-host/language.h"
#include "tools/vq-host/linked_plugin.h"
#include "tools/vq-host/lookup_keys.h"
#include "tools/vq-host/rename_data_file.h"

namespace {

using vqhost::Language;
using vqhost::Say;

// The report's findings, each as one line.
std::vector<std::string> FindingTexts(const vqhost::CheckReport& report) {
  std::vector<std::string> texts;
  for (const vqhost::ReportLine& line : report.findings) texts.push_back(line.Text());
  return texts;
}

TEST(Messages, PutArgumentsWhereEachLanguageNeedsThem) {
  const vqhost::Message m{"{0} then {1}", "{1} の後に {0}"};
  EXPECT_EQ(Say(Language::English, m, {"a", "b"}), "a then b");
  EXPECT_EQ(Say(Language::Japanese, m, {"a", "b"}), "b の後に a");
  // Braces that are no placeholder, and a placeholder without its argument.
  EXPECT_EQ(Say(Language::English, {"{x} {9} {0}", ""}, {"v"}), "{x}  v");
}

TEST(Messages, EnglishCountsAgree) {
  struct Row {
    const vqhost::Message* message;
    const char* count;
    const char* english;
  };
  const Row rows[] = {
      {&vqhost::text::kRecords, "1", "1 record"},
      {&vqhost::text::kRecords, "2", "2 records"},
      {&vqhost::text::kRecords, "0", "0 records"},
      {&vqhost::text::kElsewhere, "1", "1 finds another record"},
      {&vqhost::text::kElsewhere, "11", "11 find another record"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Say(Language::English, *row.message, {row.count}), row.english);
  }
  EXPECT_EQ(Say(Language::English, vqhost::text::kTooShort, {"1", "15"}),
            "the record has only 1 field; the plug-in needs 15");
  EXPECT_EQ(Say(Language::Japanese, vqhost::text::kRecords, {"1"}), "レコード 1 件");
  // A comma in double quotes on one line alone: that line, with no count, in either language.
  EXPECT_EQ(Say(Language::English, vqhost::text::kQuotedComma, {"\"a,b\"", "1"}),
            "a field in double quotes holds a comma (\"a,b\"), but the plug-in reads no quotes, "
            "so each such comma splits its field. Take such commas out of the cells, and save the "
            "file without quotes around fields");
  EXPECT_EQ(Say(Language::Japanese, vqhost::text::kQuotedComma, {"\"a,b\"", "1"}),
            "二重引用符で囲まれ、カンマを含むフィールド（\"a,b\"）がありますが、プラグインは"
            "引用符を読まないため、そのカンマでフィールドが分かれます。セルからそのような"
            "カンマを取り除き、フィールドを引用符で囲まずに保存してください");
}

// The report: a record short of the getters' fields and a record short of the key field are
// told apart, and each count agrees with its noun.
TEST(Messages, ReportTellsShortRecordsApart) {
  std::string text = "h\n";
  text += "A1,t,m,a,b,c,1.0,d,e,f,g,h,i,1999,JP,x,KEY1\n";  // 17 fields: the key in field 16
  text += "A2,t,m,a,b,c,1.0,d,e,f,g,h,i,1999,JP\n";         // 15: the getters' own, no field 16
  text += "A3,t\n";                                         // 2: too short for the getters
  text += "A4,t,m,a,b,c,1.0,d,e,f,g,h,i,1999,JP,x,\n";      // 17, but field 16 empty
  vqhost::CheckSettings settings;
  settings.keyField = 16;
  const vqhost::CheckReport report =
      vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, settings);
  std::ostringstream out;
  vqhost::PrintCheckReport(report, Language::English, out);
  EXPECT_EQ(out.str(),
            "line 3:\n"
            "  the record has only 15 fields, so it has no field 16 to take the key from.\n"
            "line 4: the record has only 2 fields; the plug-in needs 15.\n"
            "line 5: field 16, the key, is empty, so the record is not found.\n"
            "4 records:\n  1 fine\n  1 not found\n  0 find another record\n"
            "  0 with a rejected year\n  2 with too few fields\n");
}

// A rejected year is told as what it is: an empty year is empty (the plug-in's code for it is
// "no field", though the field is there), a year out of range is outside the range it names,
// and -1 means "no year" to the plug-in (its code "no field" again).
TEST(Messages, ReportSaysWhyAYearIsRejected) {
  std::string text = "h\n";
  text += "Y1,t1,m,a,b,c,1.0,d,e,f,g,h,i,,JP\n";
  text += "Y2,t2,m,a,b,c,1.0,d,e,f,g,h,i,2097,JP\n";
  text += "Y3,t3,m,a,b,c,1.0,d,e,f,g,h,i,-1,JP\n";
  struct Row {
    Language language;
    std::vector<std::string> findings;
  };
  const Row rows[] = {
      {Language::English,
       {"line 2 (key Y1): the year is empty, so it is rejected.",
        "line 3 (key Y2): the year \"2097\" is outside the range 1850 to 2060, so it is rejected.",
        "line 4 (key Y3): the year \"-1\" means \"no year\" to the plug-in, so it is rejected."}},
      {Language::Japanese,
       {"2 行目（キー Y1）：年が空のため受け付けられません。",
        "3 行目（キー Y2）：年「2097」は 1850～2060 の範囲外のため受け付けられません。",
        "4 行目（キー Y3）：年「-1」は「年なし」を表す値のため受け付けられません。"}},
  };
  for (const Row& row : rows) {
    vqhost::CheckSettings settings;
    settings.language = row.language;
    EXPECT_EQ(FindingTexts(vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, settings)),
              row.findings);
  }
}

// The progress bar's share is the share of keys done, in either language, at any count.
TEST(Messages, ProgressShowsTheShareDone) {
  struct Row {
    std::size_t done, count;
    const char* english;
  };
  const Row rows[] = {
      {0, 1000, "looking up keys: 0/1000 (0%)"},
      {500, 1000, "looking up keys: 500/1000 (50%)"},
      {999, 1000, "looking up keys: 999/1000 (99%)"},
      {1000, 1000, "looking up keys: 1000/1000 (100%)"},
      {2, 3, "looking up keys: 2/3 (66%)"},
      {2000000000, 4000000000u, "looking up keys: 2000000000/4000000000 (50%)"},
  };
  vqhost::LookupSettings settings;
  for (const Row& row : rows) {
    EXPECT_EQ(vqhost::ProgressText(settings, row.done, row.count), row.english);
  }
  settings.language = Language::Japanese;
  settings.label = &vqhost::text::kCheckingKeys;
  EXPECT_EQ(vqhost::ProgressText(settings, 500, 1000), "キーを検査中：500/1000（50%）");
}

// A variable set to nothing is skipped like one that is not set: LC_ALL= LC_MESSAGES=
// LANG=ja_JP.UTF-8 speaks Japanese.
TEST(Language, ChosenByOptionElseByLocale) {
  struct Row {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::vector<std::string> arguments;
    Language expected;
  };
  const char* const unset = nullptr;
  const Row rows[] = {
      {unset, unset, unset, {"vq-host", "info"}, Language::English},
      {unset, unset, "ja_JP.UTF-8", {"vq-host", "info"}, Language::Japanese},
      {"", "", "ja_JP.UTF-8", {"vq-host", "info"}, Language::Japanese},
      {"", "ja_JP.UTF-8", "C", {"vq-host", "info"}, Language::Japanese},
      {"", "", "", {"vq-host", "info"}, Language::English},
      {unset, "ja_JP.eucJP", "en_US.UTF-8", {"vq-host", "info"}, Language::Japanese},
      {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", {"vq-host", "info"}, Language::English},
      {"ja", unset, unset, {"vq-host", "info"}, Language::Japanese},
      {"ja_JP.UTF-8", unset, unset, {"vq-host", "--language", "en", "info"}, Language::English},
      {unset, unset, unset, {"vq-host", "--language=ja", "info"}, Language::Japanese},
      {unset, unset, unset, {"vq-host", "--language", "ja", "--language", "en"}, Language::English},
      {"ja_JP.UTF-8", unset, unset, {"vq-host", "--language", "fr", "info"}, Language::Japanese},
      // After "--" too: vq-host refuses "--", in the language asked for.
      {unset, unset, unset, {"vq-host", "--", "--language", "ja"}, Language::Japanese},
  };
  const auto shown = [](const char* value) { return value == nullptr ? "(unset)" : value; };
  for (const Row& row : rows) {
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", row.lcAll}, {"LC_MESSAGES", row.lcMessages}, {"LANG", row.lang}}) {
      if (value != nullptr) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    EXPECT_EQ(vqhost::ChooseLanguage(row.arguments), row.expected)
        << "LC_ALL=" << shown(row.lcAll) << " LC_MESSAGES=" << shown(row.lcMessages)
        << " LANG=" << shown(row.lang) << " " << testing::PrintToString(row.arguments);
  }
}

// A file that cannot be read is told in a sentence of vq-host's own, in either language: the C
// library's text, which is English, comes only in parentheses after it, and never alone.
TEST(Messages, ReadErrorsAreSentencesOfOurOwn) {
  struct Row {
    int error;
    const char* english;
    const char* japanese;
  };
  const Row rows[] = {
      {ENOENT, "cannot read \"d.csv\". There is no such file",
       "「d.csv」を読み込めません。ファイルが見つかりません"},
      {EACCES, "cannot read \"d.csv\". Access is denied",
       "「d.csv」を読み込めません。アクセスが拒否されました"},
      {ENOTDIR, "cannot read \"d.csv\". A part of the path is a file, not a folder",
       "「d.csv」を読み込めません。パスの途中に、フォルダーではなくファイルがあります"},
      {ENAMETOOLONG, "cannot read \"d.csv\". The path is too long",
       "「d.csv」を読み込めません。パスが長すぎます"},
      {EIO, "cannot read \"d.csv\" (the system says: ",
       "「d.csv」を読み込めません（システムからのメッセージ："},
      {ENOSPC, "cannot read \"d.csv\" (the system says: ",
       "「d.csv」を読み込めません（システムからのメッセージ："},
      {0, "cannot read \"d.csv\"", "「d.csv」を読み込めません"},
  };
  for (const Row& row : rows) {
    const std::string english = vqhost::CannotRead(row.error, "d.csv", Language::English);
    const std::string japanese = vqhost::CannotRead(row.error, "d.csv", Language::Japanese);
    EXPECT_EQ(english.rfind(row.english, 0), 0u) << english;
    EXPECT_EQ(japanese.rfind(row.japanese, 0), 0u) << japanese;
    // Whatever follows the sentence is the parenthesis with the system's text, closed at the end.
    const std::string rest = japanese.substr(std::string(row.japanese).size());
    EXPECT_TRUE(rest.empty() || rest.rfind("）") == rest.size() - std::string("）").size())
        << japanese;
  }
}

}  // namespace
