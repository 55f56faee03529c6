// Rename data shaped from fuzz input: a header, then records of one to seventeen short fields,
// ending in LF or CR LF, so that records are long enough for the getters and keys meet each other
// and whole fields often.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace vqfuzz {

inline std::string ShapedRecords(FuzzedDataProvider& input) {
  std::string text = "h\n";
  while (input.remaining_bytes() > 0) {
    const int fields = input.ConsumeIntegralInRange<int>(1, 17);
    for (int f = 0; f < fields; ++f) {
      if (f > 0) text += ',';
      text += input.ConsumeRandomLengthString(6);
    }
    text += input.ConsumeBool() ? "\r\n" : "\n";
  }
  return text;
}

}  // namespace vqfuzz
