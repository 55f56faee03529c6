// GetYear on arbitrary rename data and keys, held against the reference model. The input is
// shaped so that year fields are reached often: a key, then text in which the fuzzer's bytes
// fill records of fourteen and more fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plugin/plugin_api.h"
#include "tests/reference/reference_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int kind = input.ConsumeIntegralInRange<int>(-1, 33);
  const std::string key = input.ConsumeRandomLengthString(12);
  const bool shaped = input.ConsumeBool();
  std::string text = input.ConsumeRemainingBytesAsString();
  if (shaped) text = "h\n" + key + ",t,m,3,4,5,v,7,8,9,10,11,12," + text;
  std::vector<char> textCopy(text.c_str(), text.c_str() + text.size() + 1);
  std::vector<char> keyCopy(key.c_str(), key.c_str() + key.size() + 1);

  const int got = GetYear(textCopy.data(), keyCopy.data(), kind);
  const int expected = vqref::Year(textCopy.data(), keyCopy.data(), kind);
  if (got != expected) {
    std::fprintf(stderr, "GetYear: library %d, model %d\n", got, expected);
    std::abort();
  }
  return 0;
}
