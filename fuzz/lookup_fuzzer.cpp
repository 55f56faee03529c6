// vq-host lookup's shortcut (a key that stands as a whole field is handed only the lines that can
// hold its match) held to the whole-text way, on arbitrary keys and rename data. The keys come
// first, a few short strings; then the text, shaped into records of short fields for half the
// inputs (so that keys meet whole fields often) and taken as it comes for the rest.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/shaped_records.h"
#include "tools/vq-host/linked_plugin.h"
#include "tools/vq-host/lookup_keys.h"

namespace {

std::string Describe(const vqhost::FieldAnswer& answer) {
  return answer.ok() ? "[" + answer.bytes + "]" : vqhost::ResultName(answer.code);
}

std::string Describe(const vqhost::Item& item) {
  return Describe(item.title) + " " + Describe(item.maker) + " " + Describe(item.version) + " " +
         Describe(item.country) + " " + std::to_string(item.year);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  vqhost::LookupSettings settings;
  settings.kind = input.PickValueInArray({-1, 0, 1, 5, 32, 33});
  std::vector<std::string> keys(input.ConsumeIntegralInRange<std::size_t>(1, 4));
  for (std::string& key : keys) {
    key = input.ConsumeRandomLengthString(8);
    key.resize(std::min(key.size(), key.find('\0')));  // a key ends at its NUL
  }
  std::string text =
      input.ConsumeBool() ? vqfuzz::ShapedRecords(input) : input.ConsumeRemainingBytesAsString();
  text.resize(std::min(text.size(), text.find('\0')));  // the host's text ends at a NUL

  const auto shortcut = vqhost::LookUpKeys(vqhost::LinkedPlugin(), text, keys, settings);
  settings.exhaustive = true;
  const auto whole = vqhost::LookUpKeys(vqhost::LinkedPlugin(), text, keys, settings);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (Describe(shortcut[k]) != Describe(whole[k])) {
      std::fprintf(stderr, "key %zu: shortcut %s, whole text %s\n", k,
                   Describe(shortcut[k]).c_str(), Describe(whole[k]).c_str());
      std::abort();
    }
  }
  return 0;
}
