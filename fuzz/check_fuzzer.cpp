// vq-host check's shortcut (only the lines that can hold a key's match handed to the plug-in)
// held to the whole-text way on arbitrary rename data. Half the inputs are shaped into records of
// about sixteen short fields, so that records are long enough to be checked and keys meet each
// other often; the other half are taken as they come. Every input also goes through the judgement
// of a file's form that precedes a check.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/shaped_records.h"
#include "tools/vq-host/check.h"
#include "tools/vq-host/file_form.h"
#include "tools/vq-host/linked_plugin.h"

namespace {

// The report as the command prints it.
std::string Describe(const vqhost::CheckReport& report) {
  std::ostringstream out;
  vqhost::PrintCheckReport(report, vqhost::Language::English, out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  vqhost::CheckSettings settings;
  settings.kind = input.PickValueInArray({-1, 0, 1, 5, 32, 33});
  settings.keyField = input.ConsumeIntegralInRange<std::size_t>(0, 16);
  std::string text =
      input.ConsumeBool() ? vqfuzz::ShapedRecords(input) : input.ConsumeRemainingBytesAsString();
  // The judgement of the file's form takes any bytes; what it refuses names a byte in the file.
  const vqhost::FileForm form = vqhost::JudgeFileForm(text);
  if (form.unusable == vqhost::Unusable::NotText &&
      (form.offset >= text.size() || static_cast<unsigned char>(text[form.offset]) != form.byte)) {
    std::fprintf(stderr, "JudgeFileForm names byte %zu of %zu\n", form.offset, text.size());
    std::abort();
  }
  text.resize(std::min(text.size(), text.find('\0')));  // the host's text ends at a NUL

  const vqhost::CheckReport shortcut =
      vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, settings);
  settings.exhaustive = true;
  const vqhost::CheckReport whole = vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, settings);
  if (Describe(shortcut) != Describe(whole)) {
    std::fprintf(stderr, "shortcut:\n%s\nwhole text:\n%s\n", Describe(shortcut).c_str(),
                 Describe(whole).c_str());
    std::abort();
  }
  return 0;
}
