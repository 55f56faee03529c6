// check's shortcut (only the lines that can hold a key's match handed to the plug-in) held to the
// whole-text way on random rename data made to break it: duplicate keys, keys in both letter
// cases, short keys that the plug-in widens with zeros, keys that are also other records'
// fields or parts of them, LF and CR LF, a last line without a line end, lines too short, and
// stray CRs: inside a field, and before a line end's own CR.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vq-host/check.h"
#include "tools/vq-host/linked_plugin.h"

namespace {

// Values that collide on purpose: the same key in both cases and with leading zeros, keys that
// widen to others for kinds 0 and 1, and plain words.
const char* const kValues[] = {"AB12",     "ab12",     "00AB12", "0000AB12", "12",   "0012",
                               "00000012", "BEEF",     "beef",   "0BEEF",    "7",    "0",
                               "00",       "",         "Title",  "JP",       "1987", "xAB12x",
                               "AB12 ",    "\x83\x65", "JP\r",   "\r"};

class RandomCheckData {
 public:
  explicit RandomCheckData(unsigned seed) : rng_(seed) {}

  std::string Text() {
    std::string text = Pick(0, 1) ? "id,title,maker\n" : "id,title,maker\r\n";
    const int records = Pick(0, 40);
    for (int r = 0; r < records; ++r) {
      // Mostly full records of sixteen fields; now and then too short, or longer.
      const int fields = Pick(0, 5) == 0 ? Pick(1, 15) : Pick(16, 17);
      for (int f = 0; f < fields; ++f) {
        if (f > 0) text += ',';
        text += Pick(0, 2) == 0 ? std::to_string(Pick(1840, 2070)) : Value();
      }
      const bool last = r + 1 == records;
      if (!last || Pick(0, 2) != 0) text += Pick(0, 1) ? "\r\n" : "\n";
      if (Pick(0, 30) == 0) text += "\n";  // an empty line
    }
    return text;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  std::string Value() {
    std::string value = kValues[Pick(0, std::size(kValues) - 1)];
    if (Pick(0, 4) == 0) value += std::to_string(Pick(0, 3));  // near misses
    return value;
  }
  std::mt19937 rng_;
};

// The report as the command prints it.
std::string Describe(const vqhost::CheckReport& report) {
  std::ostringstream out;
  vqhost::PrintCheckReport(report, out);
  return out.str();
}

TEST(CheckEquivalence, ShortcutReportsWhatTheWholeTextReports) {
  const vqhost::PluginLibrary& plugin = vqhost::LinkedPlugin();
  RandomCheckData random(20261215);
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

// The cases where a shortcut could most plausibly go wrong.
TEST(CheckEquivalence, KeysThatResolveElsewhere) {
  ExpectReportBothWays(std::string("R1,0000BEEF,m") + kRest +  // BEEF's widened key, framed, first
                           "BEEF,beef title,m" + kRest +       // so BEEF resolves there
                           "r3,x,m" + kRest + "R3,r3 again,m" + kRest +  // keys fold: R3 is r3
                           "DUP,first,m" + kRest + "DUP,second,m" + kRest,
                       "line 3: key BEEF: resolves to line 2 (title 0000BEEF)\n"
                       "line 5: key R3: resolves to line 4 (title x)\n"
                       "line 7: key DUP: resolves to line 6 (title first)\n"
                       "6 records: 3 fine, 3 resolve to another record, 0 fail, 0 with a rejected "
                       "year, 0 too short\n");
}

// A key that ends in CR (a stray CR inside its field) stands as a whole last field, to the
// plug-in, in a line that ends in that text and CR LF; the shortcut must hand over that line.
TEST(CheckEquivalence, KeyEndingInCrResolvesToALineEnd) {
  ExpectReportBothWays(std::string("R1,first,m") + kRest + "JP\r,second,m" + kRest,
                       "line 3: key JP\\x0d: resolves to line 2 (title first)\n"
                       "2 records: 1 fine, 1 resolve to another record, 0 fail, 0 with a rejected "
                       "year, 0 too short\n");
}

}  // namespace
