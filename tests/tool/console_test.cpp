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

}  // namespace
