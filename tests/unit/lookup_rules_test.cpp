// Rules that need texts built at run time: long fields, long keys, big numbers.
#include <gtest/gtest.h>

#include <string>

#include "lookup/year.h"
#include "plugin/plugin_api.h"
#include "tests/reference/reference_model.h"

namespace {

constexpr int kNoRecord = -512;
constexpr int kNoField = -768;
constexpr int kOutOfRange = -769;

// A record whose year field (field 13) holds `year`.
std::string WithYear(const std::string& year) {
  return "hdr\nK,t,m,3,4,5,v,7,8,9,10,11,12," + year + ",jp,z\r\n";
}

TEST(YearField, OnlyTheFirst254BytesAreRead) {
  struct Case {
    std::string field;
    int expected;
  };
  const Case cases[] = {
      {std::string(250, ' ') + "1999", 1999},         // the digits end at byte 254
      {std::string(251, ' ') + "1999", kOutOfRange},  // only "199" fits
      {std::string(254, ' ') + "1999", kOutOfRange},  // nothing but spaces fits
      {std::string(300, '9'), kOutOfRange},           // far too long for an int
      {"99999999999999999999", kOutOfRange},          // overflow is just out of range
      {"-99999999999999999999", kOutOfRange},
      {"4294967297", kOutOfRange},  // wraps to 1 in 32 bits
      {"4294969312", kOutOfRange},  // wraps to 2016 in 32 bits
      {"-0001", kNoField},          // reads as -1
      {"+2000", 2000},
      {"\t2000", 2000},
      {"20 00", kOutOfRange},
  };
  for (const Case& c : cases) {
    const std::string text = WithYear(c.field);
    EXPECT_EQ(GetYear(text.c_str(), "K", 0), c.expected) << c.field;
    EXPECT_EQ(vqref::Year(text.c_str(), "K", 0), c.expected) << c.field;
  }
}

TEST(YearField, ReadLeadingNumberSaturates) {
  EXPECT_EQ(vq::ReadLeadingNumber("2147483648"), vq::kNumberCeiling);
  EXPECT_EQ(vq::ReadLeadingNumber("-2147483649"), -vq::kNumberCeiling);
  EXPECT_EQ(vq::ReadLeadingNumber("  -12x"), -12);
  EXPECT_EQ(vq::ReadLeadingNumber("x"), 0);
  EXPECT_EQ(vq::ReadLeadingNumber("-"), 0);
}

TEST(LongInputs, SixtyFourKilobyteKey) {
  const std::string key(64 * 1024, 'k');
  std::string text = "h\n1,short,kkk\n" + key + ",found,m\n";
  char buffer[16];
  char* pointer = buffer;
  EXPECT_EQ(GetTitle(text.c_str(), key.c_str(), 0, pointer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "found");
  EXPECT_EQ(GetTitle("h\nk,t\n", key.c_str(), 0, pointer, sizeof buffer), kNoRecord);
}

TEST(LongInputs, RecordAfterAVeryLongLine) {
  std::string text = "h\n" + std::string(1 << 20, 'x') + "\nKEY,far,m\n";
  char buffer[8];
  char* pointer = buffer;
  EXPECT_EQ(GetTitle(text.c_str(), "key", 0, pointer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "far");
}

}  // namespace
