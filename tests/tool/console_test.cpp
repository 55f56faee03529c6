// When vq-host waits for Enter before its console window closes: only in a window of its own,
// never in a command prompt's and never with input or output redirected.
#include "tools/vq-host/console.h"

#include <gtest/gtest.h>

namespace {

struct WaitCase {
  const char* situation;
  vqhost::ConsoleFacts facts;
  bool waits;
};

const WaitCase kWaitCases[] = {
    {"started from Explorer: its own window", {true, true, 1}, true},
    {"started from a command prompt, which shares the console", {true, true, 2}, false},
    {"output redirected to a file or a pipe", {true, false, 1}, false},
    {"input redirected from a file or a pipe", {false, true, 1}, false},
    {"no console at all", {false, false, 0}, false},
    {"the process count unknown", {true, true, 0}, false},
};

TEST(Console, WaitsBeforeClosingOnlyAWindowOfItsOwn) {
  for (const WaitCase& c : kWaitCases) {
    EXPECT_EQ(vqhost::ShouldWaitBeforeClosing(c.facts), c.waits) << c.situation;
  }
}

// What may go to a console now: never a character cut short at the end.
TEST(Console, WritesWholeCharactersOnly) {
  struct Row {
    const char* bytes;
    std::size_t whole;
  };
  const Row rows[] = {
      {"", 0},
      {"abc", 3},
      {"\xE6\x99\x82", 3},      // 時, whole
      {"a\xE6\x99", 1},         // 時 cut after two of three bytes
      {"a\xE6", 1},             // cut after its lead byte
      {"\xC3\xA9\xC3", 2},      // é whole, then a lead byte alone
      {"\xF0\x9F\x93\xA6", 4},  // 📦, four bytes
      {"\xF0\x9F\x93", 0},      // cut after three of four
      {"x\x80\x80\x80", 4},     // continuation bytes without a lead: whole (U+FFFD)
      {"\x82\xA0", 2},          // Shift_JIS bytes (--raw): shown as U+FFFD, not held
  };
  for (const Row& row : rows) {
    EXPECT_EQ(vqhost::WholeCharacters(row.bytes), row.whole) << testing::PrintToString(row.bytes);
  }
}

}  // namespace
