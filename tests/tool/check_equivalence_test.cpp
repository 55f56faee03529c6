// check's shortcut (only the lines that can hold a key's match handed to the plug-in) held to the
// whole-text way on random rename data made to break it (random_check_data.h).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tool/random_check_data.h"
#include "tools/vq-host/check.h"
#include "tools/vq-host/linked_plugin.h"

namespace {

// The report as the command prints it.
std::string Describe(const vqhost::CheckReport& report) {
  std::ostringstream out;
  vqhost::PrintCheckReport(report, vqhost::Language::English, out);
  return out.str();
}

TEST(CheckEquivalence, ShortcutReportsWhatTheWholeTextReports) {
  const vqhost::PluginLibrary& plugin = vqhost::LinkedPlugin();
  vqtest::RandomCheckData random(20261215);
  int reported = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = random.Text();
    vqhost::CheckSettings settings;
    settings.kind = std::vector<int>{0, 1, 5, 32, 33}[static_cast<std::size_t>(random.Pick(0, 4))];
    settings.keyField = static_cast<std::size_t>(std::vector<int>{0, 0, 1, 7}[round % 4]);
    settings.threads = 2;
    const vqhost::CheckReport shortcut = vqhost::CheckRenameData(plugin, text, settings);
    settings.exhaustive = true;
    const vqhost::CheckReport whole = vqhost::CheckRenameData(plugin, text, settings);
    ASSERT_EQ(Describe(shortcut), Describe(whole))
        << "kind " << settings.kind << ", key field " << settings.keyField << ", text:\n"
        << testing::PrintToString(text);
    reported += static_cast<int>(whole.elsewhere);
  }
  // The data must exercise the point of the check: keys that resolve to other records.
  EXPECT_GT(reported, 1000);
}

// Hand-written cases, each checked both ways against the report it must give. Every record
// after `id,title` ends in the same fields, up to a country and CR LF.
const char* const kRest = ",a,b,c,1.0,d,e,f,g,h,i,2000,JP\r\n";

void ExpectReportBothWays(const std::string& records, const char* expected) {
  const std::string text = "id,title\r\n" + records;
  for (bool exhaustive : {false, true}) {
    vqhost::CheckSettings settings;
    settings.exhaustive = exhaustive;
    const vqhost::CheckReport report =
        vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, settings);
    EXPECT_EQ(Describe(report), expected) << (exhaustive ? "whole text" : "shortcut");
  }
}

// The cases where a shortcut could most plausibly go wrong, each told why it finds the other
// record: the padded key between commas before a key at a line's start; duplicate keys, letters
// folded, the first in the file.
TEST(CheckEquivalence, KeysThatResolveElsewhere) {
  ExpectReportBothWays(
      std::string("R1,0000BEEF,m") + kRest +            // BEEF's widened key, framed, first
          "BEEF,beef title,m" + kRest +                 // so BEEF resolves there
          "r3,x,m" + kRest + "R3,r3 again,m" + kRest +  // keys fold: R3 is r3
          "DUP,first,m" + kRest + "DUP,second,m" + kRest,
      "line 3 (key BEEF):\n"
      "  the key finds the record on line 2 (title \"0000BEEF\"), not this one: a key\n"
      "  padded with zeros to 0000BEEF, between commas, as there, wins over one at the\n"
      "  start of a line, as here. Change the field on line 2 that holds it.\n"
      "line 5 (key R3):\n"
      "  the same key is also on line 4 (title \"x\"), which comes first in the file, so\n"
      "  the key finds that record. Delete one of the two records, or correct a key.\n"
      "line 7 (key DUP):\n"
      "  the same key is also on line 6 (title \"first\"), which comes first in the\n"
      "  file, so the key finds that record. Delete one of the two records, or correct\n"
      "  a key.\n"
      "6 records:\n  3 fine\n  0 not found\n  3 find another record\n"
      "  0 with a rejected year\n  0 with too few fields\n");
}

// A key that ends in CR (a stray CR inside its field) stands as a whole last field, to the
// plug-in, in a line that ends in that text and CR LF; the shortcut must hand over that line, and
// the report reads that last field with its CR too.
TEST(CheckEquivalence, KeyEndingInCrResolvesToALineEnd) {
  ExpectReportBothWays(
      std::string("R1,first,m") + kRest + "JP\r,second,m" + kRest,
      "line 3 (key JP\\x0d):\n"
      "  the key finds the record on line 2 (title \"first\"), not this one: a key at\n"
      "  the end of a line, as there, ranks equally with one at the start of a line,\n"
      "  as here, and the first such line in the file wins. Change the field on line 2\n"
      "  that holds it, or move this record above line 2.\n"
      "2 records:\n  1 fine\n  0 not found\n  1 finds another record\n"
      "  0 with a rejected year\n  0 with too few fields\n");
}

}  // namespace
