// The identity entry points and CopyOutText with every buffer size, and arbitrary texts for
// CopyOutText: at most bufferSize bytes are written, the bytes written are the text's prefix
// and a NUL, the rest of the buffer is untouched, and the result follows the convention.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/copy_out.h"
#include "plugin/plugin_api.h"

namespace {

constexpr char kFiller = static_cast<char>(0xA5);

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

// Calls `copy` with a buffer of exactly `bufferSize` bytes (plus a guard) and checks the
// copy-out convention for `text`.
template <class Copy>
void CheckCopy(const std::string& text, int bufferSize, Copy copy) {
  const std::size_t usable = static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0);
  std::vector<char> buffer(usable + 16, kFiller);
  char* pointer = buffer.data();
  const int result = copy(pointer, bufferSize);
  Check(pointer == buffer.data(), "caller's pointer changed");
  if (bufferSize <= 0) {
    Check(result == static_cast<int>(text.size()) + 1, "size query result");
    Check(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == kFiller; }),
          "size query wrote");
    return;
  }
  const std::size_t copied = std::min(text.size(), usable - 1);
  Check(result == static_cast<int>(copied), "copy result");
  Check(std::memcmp(buffer.data(), text.data(), copied) == 0, "copied bytes");
  Check(buffer[copied] == '\0', "terminating NUL");
  for (std::size_t i = copied + 1; i < buffer.size(); ++i) Check(buffer[i] == kFiller, "overrun");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int bufferSize = input.ConsumeIntegralInRange<int>(-4, 100);
  const std::string text = input.ConsumeRemainingBytesAsString();
  const std::string withoutNul = text.substr(0, text.find('\0'));

  CheckCopy(withoutNul, bufferSize, [&](char*& buffer, int n) {
    return vq::CopyOutText(withoutNul.data(), withoutNul.size(), buffer, n);
  });

  char* none = nullptr;
  std::vector<char> author(static_cast<std::size_t>(GetPluginAuthor(none, 0)));
  char* pointer = author.data();
  GetPluginAuthor(pointer, static_cast<int>(author.size()));
  CheckCopy(std::string(author.data()), bufferSize, GetPluginAuthor);

  std::vector<char> info(static_cast<std::size_t>(GetPluginInfo(none, 0)));
  pointer = info.data();
  GetPluginInfo(pointer, static_cast<int>(info.size()));
  Check(info.size() == 69, "information text is 68 bytes");
  CheckCopy(std::string(info.data()), bufferSize, GetPluginInfo);

  Check(GetPluginVersion() == 101, "version");
  return 0;
}
