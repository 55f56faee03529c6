// How each output is written: the encoding of each form on each platform, the text in a code
// page with CR LF, the bytes --raw carries through; and the small rules beside it, a key
// without the spaces around it, a size as Explorer writes it, and a file too large to read.
#include "tools/vq-host/output_streams.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/vq-host/commands.h"
#include "tools/vq-host/rename_data_file.h"

namespace {

using vqhost::OutputForm;
using vqhost::StreamEncoding;

TEST(OutputStreams, EachFormHasOneEncoding) {
  struct Case {
    OutputForm form;
    bool windows;
    StreamEncoding encoding;
  } const cases[] = {
      {OutputForm::Report, true, {932, true, false}},
      {OutputForm::Csv, true, {65001, true, true}},
      {OutputForm::Json, true, {65001, true, false}},
      {OutputForm::ShiftJis, true, {932, true, false}},
      {OutputForm::Report, false, {0, false, false}},
      {OutputForm::Csv, false, {0, false, false}},
      {OutputForm::Json, false, {0, false, false}},
      {OutputForm::ShiftJis, false, {932, false, false}},
  };
  for (const Case& c : cases) {
    const StreamEncoding got = vqhost::EncodingFor(c.form, c.windows, 932);
    EXPECT_EQ(got, c.encoding) << static_cast<int>(c.form) << (c.windows ? " on Windows" : "");
  }
  // The report follows the console's code page, whichever it is (chcp 65001 too).
  EXPECT_EQ(vqhost::EncodingFor(OutputForm::Report, true, 437).codePage, 437u);
  EXPECT_EQ(vqhost::EncodingFor(OutputForm::Report, true, 65001).codePage, 65001u);
}

TEST(OutputStreams, TextInACodePage) {
  struct Case {
    const char* what;
    std::string utf8;
    StreamEncoding encoding;
    std::string bytes;
    bool lossy;
  } const cases[] = {
      {"UTF-8 as it is", "キー 1\n", {0, false, false}, "キー 1\n", false},
      {"UTF-8 with CR LF", "a\nb\n", {65001, true, false}, "a\r\nb\r\n", false},
      {"Shift_JIS", "時計塔\n", {932, false, false}, "\x8E\x9E\x8C\x76\x93\x83\n", false},
      {"Shift_JIS with CR LF", "キー\n\n", {932, true, false}, "\x83\x4C\x81\x5B\r\n\r\n", false},
      {"a character Shift_JIS lacks", "a\xF0\x9F\x93\xA6z", {932, false, false}, "a?z", true},
      {"an invalid byte", "a\xFFz", {932, false, false}, "a?z", true},
  };
  for (const Case& c : cases) {
    bool lossy = false;
    EXPECT_EQ(vqhost::EncodeText(c.utf8, c.encoding, lossy), c.bytes) << c.what;
    EXPECT_EQ(lossy, c.lossy) << c.what;
  }
}

TEST(OutputStreams, RawBytesCarriedThroughAnyEncoding) {
  // Every byte, among text of vq-host's own that is converted around it.
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string carried = vqhost::CarryBytes(bytes);
  for (const StreamEncoding& encoding :
       {StreamEncoding{932, false, false}, StreamEncoding{0, false, false}}) {
    bool lossy = false;
    const std::string text = "キー " + carried + " 国";
    const std::string expected = (encoding.codePage == 932 ? "\x83\x4C\x81\x5B " : "キー ") +
                                 bytes + (encoding.codePage == 932 ? " \x8D\x91" : " 国");
    EXPECT_EQ(vqhost::EncodeText(text, encoding, lossy), expected) << encoding.codePage;
    EXPECT_FALSE(lossy);
  }
  // A carried byte is one character of one column, as the byte is in Shift_JIS.
  unsigned char byte = 0;
  EXPECT_TRUE(vqhost::CarriedByte(vqhost::CarryBytes("\x82"), 0, byte));
  EXPECT_EQ(byte, 0x82);
  EXPECT_FALSE(vqhost::CarriedByte("\xEF\x9E\x7F", 0, byte));  // not a continuation byte
  EXPECT_FALSE(vqhost::CarriedByte("\xEF\x9D\xBF", 0, byte));  // U+F77F, below the carried
}

TEST(Keys, SpacesFullWidthOnesTooAndTabsAroundAKeyAreNotPartOfIt) {
  struct Case {
    const char* typed;
    const char* key;
  } const cases[] = {
      {"9FE7D333", "9FE7D333"},
      {"9FE7D333 ", "9FE7D333"},
      {" 0E541B3B ", "0E541B3B"},
      {"\t0E541B3B\t", "0E541B3B"},
      {" \t A B \t ", "A B"},
      {"A  B", "A  B"},
      {"   ", ""},
      {"", ""},
      // The full-width space: in UTF-8 (the command line's), around the key and not inside it.
      {"1F2E3D4C\xE3\x80\x80", "1F2E3D4C"},
      {"\xE3\x80\x80 1F2E3D4C\t\xE3\x80\x80", "1F2E3D4C"},
      {"1F2E\xE3\x80\x80"
       "3D4C",
       "1F2E\xE3\x80\x80"
       "3D4C"},
      {"\xE3\x80\x80\xE3\x80\x80", ""},
      // ...and in Shift_JIS (a pipe from a Japanese Command Prompt), a character at a time.
      {"\x81\x40"
       "1F2E3D4C\x81\x40",
       "1F2E3D4C"},
      {"\x81\x40 \x81\x40", ""},
      {"\x93\xfa\x96\x7b\x81\x40", "\x93\xfa\x96\x7b"},
      // 81 as the trail byte of a kanji (88 81), then @: no space at all.
      {"A\x88\x81@", "A\x88\x81@"},
      // 81 40 in UTF-8 text is a continuation byte and an @ (U+00C1, then @): no space either.
      {"\xC3\x81@", "\xC3\x81@"},
      // In Shift_JIS text E3 80 80 is a kanji and a stray byte, no space; read a character at a
      // time, E3 81 and 82 81 are kanji, and 40 an @.
      {"\x81\x40\xE3\x80\x80", "\xE3\x80\x80"},
      {"\xE3\x81\x82\x81\x40", "\xE3\x81\x82\x81\x40"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vqhost::TrimKey(c.typed), c.key) << "[" << c.typed << "]";
  }
}

TEST(Sizes, AsExplorerWritesThem) {
  using vqhost::Language;
  struct Case {
    std::uint64_t bytes;
    const char* english;
  } const cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {1023, "1,023 bytes"},
      {1024, "1.00 KB (1,024 bytes)"},
      {4150303, "3.95 MB (4,150,303 bytes)"},
      {277073103, "264 MB (277,073,103 bytes)"},
      {681574400, "650 MB (681,574,400 bytes)"},
      {2147483647, "1.99 GB (2,147,483,647 bytes)"},
      {2147483648, "2.00 GB (2,147,483,648 bytes)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vqhost::SizeText(c.bytes, Language::English), c.english);
  }
  EXPECT_EQ(vqhost::SizeText(2147483648, Language::Japanese), "2.00 GB（2,147,483,648 バイト）");
}

// A file larger than the limit is too large to read, with the limit named, however small; a
// limit of 0 leaves no room for any file, so the cause is memory, and it is told so.
TEST(Sizes, AFileOverTheLimitIsTooLargeUnlessThereIsNoRoomAtAll) {
  using vqhost::Language;
  struct Case {
    std::uint64_t size, limit;
    const char* english;
  } const cases[] = {
      {2147483648, 2147483647,
       "\"r.csv\" is too large to read: it is 2.00 GB (2,147,483,648 bytes), and vq-host can read "
       "at most 1.99 GB (2,147,483,647 bytes)"},
      {18547, 12,
       "\"r.csv\" is too large to read: it is 18.1 KB (18,547 bytes), and vq-host can "
       "read at most 12 bytes"},
      {18547, 0, "there is not enough memory for \"r.csv\", which is 18.1 KB (18,547 bytes)"},
      {1, 0, "there is not enough memory for \"r.csv\", which is 1 byte"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vqhost::TooLargeSentence("r.csv", c.size, c.limit, Language::English), c.english);
  }
  EXPECT_EQ(
      vqhost::TooLargeSentence("r.csv", 18547, 0, Language::Japanese),
      "メモリが不足しているため、「r.csv」を処理できません。ファイルのサイズは 18.1 KB（18,547 "
      "バイト）です");
}

}  // namespace
