#include "plugin/copy_out.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/cases/guarded_buffer.h"

namespace {

using vqtest::GuardedBuffer;

struct CopyCase {
  std::string text;
  int bufferSize;
  int expected;
  std::string written;  // what lies before the NUL; unused for size queries
};

class CopyOutText : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyOutText, WritesAtMostBufferSizeBytes) {
  const CopyCase& c = GetParam();
  GuardedBuffer guarded(c.bufferSize);
  char* buffer = guarded.data();
  char* const original = buffer;

  EXPECT_EQ(vq::CopyOutText(c.text.data(), c.text.size(), buffer, c.bufferSize), c.expected);
  EXPECT_EQ(buffer, original) << "the caller's pointer must never change";

  std::string expected = guarded.Untouched();
  if (c.bufferSize > 0) expected.replace(0, c.written.size() + 1, c.written + '\0');
  EXPECT_EQ(guarded.Contents(), expected);
  EXPECT_TRUE(guarded.LeadingGuardIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CopyOutText,
    testing::Values(CopyCase{"hello", 0, 6, ""},                 // size query
                    CopyCase{"hello", 1, 0, ""},                 // only the NUL
                    CopyCase{"hello", 5, 4, "hell"},             // size L: one byte short
                    CopyCase{"hello", 6, 5, "hello"},            // exactly enough
                    CopyCase{"hello", 40, 5, "hello"},           // rest of the buffer untouched
                    CopyCase{"", 0, 1, ""},                      // empty text, size query
                    CopyCase{"", 5, 0, ""},                      // empty text copied
                    CopyCase{"\x82\xa0\x82\xa2", 2, 1, "\x82"},  // cut inside a character
                    CopyCase{"hello", -1, 6, ""},                // negative size: a size query
                    CopyCase{"hello", -2147483647 - 1, 6, ""}));

TEST(CopyOutTextContract, NullPointerBehindTheReferenceIsASizeQuery) {
  char* buffer = nullptr;
  EXPECT_EQ(vq::CopyOutText("abc", 3, buffer, 10), 4);
  EXPECT_EQ(buffer, nullptr);
}

}  // namespace
