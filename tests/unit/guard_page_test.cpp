// Texts and keys placed flush against an inaccessible page: a search that reads one byte past a
// text's NUL, or loads a vector that crosses into the next page, dies here with a fault.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lookup/key_search.h"
#include "lookup/lookup_record_field.h"
#include "tests/reference/reference_model.h"
#include "tests/unit/guarded_pages.h"

namespace {

using vqtest::GuardedPages;

constexpr int kFields[] = {0, 1, 2, 13, 14};

TEST(GuardPage, TextsAndKeysEndingAtAProtectedPage) {
  GuardedPages textPages;
  GuardedPages keyPages;
  ASSERT_TRUE(textPages.ok() && keyPages.ok());

  // Texts of every length up to a few blocks past the widest vector, with the key at every place
  // near the end: whole last field, framed, field 0, cut off by the NUL.
  const std::string keys[] = {"K", "KEY", "key0123456789abcdefghijklmnopqrstuvwxyz0123456789",
                              "zz"};
  for (const std::string& key : keys) {
    const char* keyAtEnd = keyPages.PlaceAtEnd(key);
    for (std::size_t filler = 0; filler < 140; ++filler) {
      const std::string tails[] = {",t," + key,       key + ",t,m",
                                   "1," + key + ",x", key.substr(0, key.size() - 1),
                                   key + "\r",        ",," + key + "\r\n"};
      for (const std::string& tail : tails) {
        const std::string text = "h\n" + std::string(filler, 'x') + "\n" + tail;
        const char* placed = textPages.PlaceAtEnd(text);
        for (vq::SearchPath path : vq::kAllSearchPaths) {
          if (!vq::SearchPathUsable(path)) continue;
          for (int field : kFields) {
            char buffer[64];
            char* pointer = buffer;
            const int got =
                vq::LookupRecordFieldOn(path, placed, keyAtEnd, 0, pointer, sizeof buffer, field);
            const vqref::FieldAnswer expected = vqref::FindField(placed, keyAtEnd, 0, field);
            ASSERT_EQ(got, expected.result < 0 ? expected.result
                                               : static_cast<int>(expected.field.size()))
                << vq::SearchPathName(path) << " " << testing::PrintToString(text);
          }
        }
      }
    }
  }
}

// The text starts at every offset within a block and also ends at the protected page, so the
// bytes before the records and the first block's masking are exercised at every alignment.
TEST(GuardPage, EveryStartAlignment) {
  GuardedPages pages;
  ASSERT_TRUE(pages.ok());
  for (std::size_t length = 2; length < 100; ++length) {
    std::string text = "\n" + std::string(length, 'a') + ",KEY\n";
    const char* placed = pages.PlaceAtEnd(text);
    for (vq::SearchPath path : vq::kAllSearchPaths) {
      if (!vq::SearchPathUsable(path)) continue;
      char* none = nullptr;
      EXPECT_EQ(vq::LookupRecordFieldOn(path, placed, "key", 5, none, 0, 0),
                static_cast<int>(length) + 1)
          << vq::SearchPathName(path) << " length " << length;
    }
  }
}

// Shift_JIS text up to its NUL, flush against the protected page: bytes of 0x80 and above stand
// beside the NUL in the group the hot loop checks last, so that a NUL check that compared bytes
// as signed (a high byte is then smaller than the NUL) would miss the end and read into the page.
// Every length up to a few groups of the widest layer puts the NUL at every place in its group;
// the keys are absent (the search runs to the end), Shift_JIS at the very end, and framed.
TEST(GuardPage, ShiftJisBesideTheNul) {
  GuardedPages textPages;
  GuardedPages keyPages;
  ASSERT_TRUE(textPages.ok() && keyPages.ok());
  const std::string pattern = "\x82\xa0\x82\xa2,\x83\x65\x83\x58\x83\x67\r\n";
  std::string body;
  while (body.size() < 1200) body += pattern;
  const std::string keys[] = {"0BADF00D", "\x82\xa2", "\x83\x67\r", "\x82\xa0\x82\xa2"};
  for (const std::string& key : keys) {
    const char* keyAtEnd = keyPages.PlaceAtEnd(key);
    for (std::size_t length = 0; length <= 1000; ++length) {
      const std::string text = "h\n" + body.substr(0, length);
      const char* placed = textPages.PlaceAtEnd(text);
      for (vq::SearchPath path : vq::kAllSearchPaths) {
        if (!vq::SearchPathUsable(path)) continue;
        char buffer[64];
        char* pointer = buffer;
        const int got =
            vq::LookupRecordFieldOn(path, placed, keyAtEnd, 0, pointer, sizeof buffer, 1);
        const vqref::FieldAnswer expected = vqref::FindField(placed, keyAtEnd, 0, 1);
        ASSERT_EQ(got,
                  expected.result < 0 ? expected.result : static_cast<int>(expected.field.size()))
            << vq::SearchPathName(path) << ", " << length << " bytes after the header, key "
            << testing::PrintToString(key);
      }
    }
  }
}

}  // namespace
