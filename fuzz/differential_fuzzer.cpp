// Arbitrary text, key, kind, field and buffer size: the library's result and every byte of the
// caller's buffer, on every usable search path, held against the reference model. Then the search
// alone once more on every vector path with the small sizes, which bring checkpoints, surveys and
// changes of probes within an input's 4 KB, and its traced twin showing every start examined once.
// Any difference aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lookup/key_search.h"
#include "lookup/lookup_record_field.h"
#include "plugin/plugin_api.h"
#include "tests/reference/reference_model.h"
#include "tests/reference/search_check.h"
#include "tests/reference/search_record.h"

namespace {

constexpr char kFiller = static_cast<char>(0xA5);

[[noreturn]] void Differ(const char* what, long long got, long long expected) {
  std::fprintf(stderr, "%s: library %lld, model %lld\n", what, got, expected);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int kind = input.ConsumeIntegralInRange<int>(-3, 34);
  const int field = input.ConsumeIntegralInRange<int>(-1, 16);
  const int bufferSize = input.ConsumeIntegralInRange<int>(-2, 40);
  const std::string key = input.ConsumeRandomLengthString(24);
  // The text and key are copied to heap blocks of their exact size, so the address sanitizer
  // sees any read past their NULs.
  const std::string text = input.ConsumeRemainingBytesAsString();
  std::vector<char> textCopy(text.c_str(), text.c_str() + text.size() + 1);
  std::vector<char> keyCopy(key.c_str(), key.c_str() + key.size() + 1);

  const std::string initial(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0) + 8, kFiller);
  const vqref::CopyAnswer expected =
      vqref::TextGetter(textCopy.data(), keyCopy.data(), kind, field, bufferSize, initial);

  for (vq::SearchPath path : vq::kAllSearchPaths) {
    if (!vq::SearchPathUsable(path)) continue;
    std::vector<char> buffer(initial.begin(), initial.end());
    char* pointer = buffer.data();
    const int got = vq::LookupRecordFieldOn(path, textCopy.data(), keyCopy.data(), kind, pointer,
                                            bufferSize, field);
    if (got != expected.result) Differ(vq::SearchPathName(path), got, expected.result);
    if (std::string(buffer.begin(), buffer.end()) != expected.buffer) {
      Differ("buffer bytes", 0, 0);
    }
    if (pointer != buffer.data()) Differ("caller's pointer changed", 0, 0);
  }

  // The exported getters take the best path; hold them to the model too.
  if (field == 1) {
    std::vector<char> buffer(initial.begin(), initial.end());
    char* pointer = buffer.data();
    const int got = GetTitle(textCopy.data(), keyCopy.data(), kind, pointer, bufferSize);
    if (got != expected.result) Differ("GetTitle", got, expected.result);
  }

  const std::string searched = keyCopy.data();  // the key as the plug-in reads it
  if (searched.empty() || kind > 32 || std::strchr(textCopy.data(), '\n') == nullptr) return 0;
  const long long match = vqref::MatchOffset(textCopy.data(), searched.c_str(), kind);
  for (vq::SearchPath path : vq::kAllSearchPaths) {
    if (!vqref::Traceable(path)) continue;
    vqref::SearchRecord record;
    const std::string failure =
        vqref::SearchFailure(path, vq::kSmallSizes, textCopy.data(), searched, kind, match, record);
    if (!failure.empty()) {
      std::fprintf(stderr, "%s with the small sizes: %s\n", vq::SearchPathName(path),
                   failure.c_str());
      std::abort();
    }
  }
  return 0;
}
