// The sentences vq-host shows: arguments put in place in either language, English counts in
// agreement, and the language chosen as the user expects.
#include "tools/vq-host/messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/vq-host/check.h"
#include "tools/vq-host/language.h"
#include "tools/vq-host/linked_plugin.h"

namespace {

using vqhost::Language;
using vqhost::Say;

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
      {&vqhost::text::kElsewhere, "1", "1 resolves to another record"},
      {&vqhost::text::kElsewhere, "11", "11 resolve to another record"},
      {&vqhost::text::kFail, "1", "1 fails"},
      {&vqhost::text::kFail, "3", "3 fail"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Say(Language::English, *row.message, {row.count}), row.english);
  }
  EXPECT_EQ(Say(Language::English, vqhost::text::kTooShort, {"1", "15", "14"}),
            "only 1 field; the plug-in needs 15 (fields 0 to 14)");
  EXPECT_EQ(Say(Language::English, vqhost::text::kKeyFieldBeyond, {"3", "1", "0"}),
            "--key-field 3 is beyond every record: the records have only 1 field (0)");
  EXPECT_EQ(Say(Language::Japanese, vqhost::text::kRecords, {"1"}), "レコード 1 件");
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
            "line 3: only 15 fields, so no field 16 to take the key from\n"
            "line 4: only 2 fields; the plug-in needs 15 (fields 0 to 14)\n"
            "line 5: field 16 is empty: no key to look up\n"
            "4 records: 1 fine, 0 resolve to another record, 1 fails, 0 with a rejected year, "
            "2 too short\n");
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
      {unset, unset, unset, {"vq-host", "--", "--language", "ja"}, Language::English},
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

}  // namespace
