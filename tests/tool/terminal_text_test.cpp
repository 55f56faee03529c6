// How vq-host shows the plug-in's Shift_JIS bytes: converted where they are characters, escaped
// where they are not, and laid out in columns as glibc would lay them out.
#include "tools/vq-host/terminal_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "tools/vq-host/shift_jis.h"

namespace {

struct Conversion {
  const char* name;
  const char* bytes;
  const char* shown;
};

const Conversion kConversions[] = {
    {"ASCII passes", "Title 1", "Title 1"},
    {"double-byte text", "\x8e\x9e\x8c\x76", "時計"},
    {"half-width katakana", "\xb1\xb2", "ｱｲ"},
    {"a backslash is doubled", "a\\b", "a\\\\b"},
    {"control bytes are escaped", "\x1b[31m\t\r\n", "\\x1b[31m\\x09\\x0d\\x0a"},
    {"DEL is escaped", "\x7f", "\\x7f"},
    {"a lead byte at the end", "ok\x82", "ok\\x82"},
    {"a lead byte before ASCII",
     "\x82"
     "A",
     "\\x82A"},
    {"bytes that start no character", "\x80\xa0\xfd\xfe\xff", "\\x80\\xa0\\xfd\\xfe\\xff"},
    {"an unassigned pair: the lead alone is escaped", "\x85\x40", "\\x85@"},
    {"user-defined area", "\xf0\x40", "\xee\x80\x80"},
};

TEST(ShiftJisToUtf8, ConvertsCharactersAndEscapesTheRest) {
  for (const Conversion& c : kConversions) {
    EXPECT_EQ(vqhost::ShiftJisToUtf8(c.bytes), c.shown) << c.name;
  }
}

// Every character that Shift_JIS text can turn into, laid out as glibc's wcwidth lays it out:
// the platforms share one width function, and this keeps it true to the terminal's.
TEST(DisplayWidth, AgreesWithGlibcOnEveryShiftJisCharacter) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const iconv_t cd = iconv_open("UTF-32LE", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int compared = 0;
  for (unsigned code = 0x20; code <= 0xFFFF; ++code) {
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const std::size_t length = code < 0x100 ? 1 : 2;
    char* inPtr = length == 1 ? in + 1 : in;
    char32_t out[2] = {};
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = length;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        outLeft != sizeof out - sizeof(char32_t)) {
      continue;
    }
    const int glibc = wcwidth(static_cast<wchar_t>(out[0]));
    EXPECT_EQ(vqhost::CodePointWidth(out[0]), glibc < 0 ? 0 : glibc)
        << "U+" << std::hex << static_cast<unsigned>(out[0]);
    ++compared;
  }
  iconv_close(cd);
  EXPECT_GT(compared, 7000);
}

TEST(DisplayWidth, CountsColumns) {
  EXPECT_EQ(vqhost::DisplayWidth("abc"), 3u);
  EXPECT_EQ(vqhost::DisplayWidth("時計塔 4"), 8u);
  EXPECT_EQ(vqhost::DisplayWidth("ｱｲ"), 2u);        // half-width katakana
  EXPECT_EQ(vqhost::DisplayWidth("\xff\xfe"), 2u);  // bytes that are not UTF-8 count one each
  EXPECT_EQ(vqhost::PadTo("時計", 6), "時計  ");
}

}  // namespace
