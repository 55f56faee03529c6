// Input the contract does not allow but a host may still send: every call answers without a
// crash and writes nothing where it should not.
#include <gtest/gtest.h>

#include <string>

#include "plugin/plugin_api.h"
#include "tests/cases/guarded_buffer.h"

namespace {

using vqtest::GuardedBuffer;

constexpr int kNoRecord = -512;
constexpr int kNoField = -768;

using Getter = int (*)(const char*, const char*, int, char*&, int);
constexpr Getter kGetters[] = {GetTitle, GetMaker, GetVersion, GetCountry};

// Runs every text getter on `text` and `key` with a guarded buffer; the result must be `expected`
// and, for a failure, the buffer untouched.
void ExpectEveryGetter(const char* text, const char* key, int expected) {
  for (Getter getter : kGetters) {
    GuardedBuffer guarded(32);
    char* buffer = guarded.data();
    EXPECT_EQ(getter(text, key, 0, buffer, 32), expected);
    EXPECT_EQ(guarded.Contents(), guarded.Untouched());
    EXPECT_TRUE(guarded.LeadingGuardIntact());
  }
  EXPECT_EQ(GetYear(text, key, 0), expected);
}

TEST(HostileInput, NullAndMalformedTexts) {
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {nullptr, "K"},
      {"h\nK,t\n", nullptr},
      {nullptr, nullptr},
      {"K,t,m,no line end", "K"},
      {"h\nno commas at all\n", "K"},
      {",,,,\n,,,,\n,,,", "K"},
      {"", "K"},
      {"\n", "K"},
      {"h\nK,t\n", ""},
  };
  for (const Case& c : cases) ExpectEveryGetter(c.text, c.key, kNoRecord);
}

TEST(HostileInput, TextsWithoutCommasOrFields) {
  ExpectEveryGetter("h\nK\n", "K", kNoField);  // the record has field 0 only
  ExpectEveryGetter("h\n,,,,,,,,,,,,,,,,,,\nK\n", "K", kNoField);
}

TEST(HostileInput, NullBufferAndNegativeSizeAreSizeQueries) {
  const char* text = "h\nK,title,maker,3,4,5,ver,7,8,9,10,11,12,2000,jp\n";
  char* none = nullptr;
  EXPECT_EQ(GetTitle(text, "K", 0, none, 64), 6);
  EXPECT_EQ(none, nullptr);
  GuardedBuffer guarded(8);
  char* buffer = guarded.data();
  EXPECT_EQ(GetCountry(text, "K", 0, buffer, -1), 3);
  EXPECT_EQ(GetMaker(text, "K", 0, buffer, -2147483647 - 1), 6);
  EXPECT_EQ(GetPluginInfo(buffer, -5), 69);
  EXPECT_EQ(guarded.Contents(), guarded.Untouched());
}

TEST(HostileInput, HugeKeys) {
  const std::string key(64 * 1024, 'Q');
  ExpectEveryGetter("h\nQQQQ,t\n", key.c_str(), kNoRecord);  // longer than the text
  const std::string text = "h\n" + key + "," + key + "\n";
  GuardedBuffer guarded(4);
  char* buffer = guarded.data();
  EXPECT_EQ(GetTitle(text.c_str(), key.c_str(), 0, buffer, 4), 3);  // field 0, title cut to 3
  EXPECT_EQ(guarded.Contents().substr(0, 4), std::string("QQQ\0", 4));
}

// A long key that matches almost everywhere: a byte-by-byte verification at every position
// would take minutes here. The search stays linear in the text.
TEST(HostileInput, LongKeyThatAlmostMatchesEverywhere) {
  const std::string half(32 * 1024, 'a');
  const std::string key = half + "b" + half;
  std::string text = "h\n" + std::string(4u << 20, 'a') + "\n" + key + ",found\n";
  GuardedBuffer guarded(8);
  char* buffer = guarded.data();
  EXPECT_EQ(GetTitle(text.c_str(), key.c_str(), 0, buffer, 8), 5);
  EXPECT_EQ(GetTitle(text.c_str(), (half + "c" + half).c_str(), 0, buffer, 8), kNoRecord);
}

TEST(HostileInput, HundredMegabyteTextWithTheRecordLast) {
  std::string text = "id,title\r\n";
  const std::string filler = "0123456789ABCDEF,some title,maker,a,b,c,1.0,d,e,f,g,h,i,1999,JP\r\n";
  text.reserve(100u << 20);
  while (text.size() < (100u << 20)) text += filler;
  text += "FEEDC0DE,the last one,m,a,b,c,2.0,d,e,f,g,h,i,2001,DE\r\n";

  char out[32];
  char* buffer = out;
  EXPECT_EQ(GetTitle(text.c_str(), "feedc0de", 0, buffer, sizeof out), 12);
  EXPECT_STREQ(out, "the last one");
  EXPECT_EQ(GetYear(text.c_str(), "FEEDC0DE", 0), 2001);
  EXPECT_EQ(GetCountry(text.c_str(), "0BADF00D", 0, buffer, sizeof out), kNoRecord);
}

}  // namespace
