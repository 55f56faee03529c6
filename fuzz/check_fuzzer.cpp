// vq-host check's shortcut (only the lines that can hold a key's match handed to the plug-in)
// held to the whole-text way on arbitrary rename data. Half the inputs are shaped into records of
// about sixteen short fields, so that records are long enough to be checked and keys meet each
// other often; the other half are taken as they come. Every input also goes through the judgement
// of a file's form that precedes a check. The line the report reads as the winner for a record's
// key, to say why it wins, must hold the very answers the plug-in gives for the key.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/shaped_records.h"
#include "tools/vq-host/check.h"
#include "tools/vq-host/file_form.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/linked_plugin.h"
#include "tools/vq-host/record_lines.h"
#include "tools/vq-host/winning_line.h"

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

  if (settings.kind > 32) return 0;
  const vqhost::RecordLines lines = vqhost::SplitRecordLines(text);
  std::vector<std::string> keys;
  std::vector<std::string_view> fields;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    vqhost::SplitFields(vqhost::LineContent(text, lines[r]), fields);
    if (fields.size() > settings.keyField && !fields[settings.keyField].empty()) {
      keys.emplace_back(fields[settings.keyField]);
    }
    if (keys.size() == 64) break;
  }
  const auto winners = vqhost::WinningLines(text, lines, keys, settings.kind);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const vqhost::Item item = vqhost::LookUp(vqhost::LinkedPlugin(), text, keys[k], settings.kind);
    if (!winners[k]) {
      std::fprintf(stderr, "no winner read for key %s\n", keys[k].c_str());
      std::abort();
    }
    const vqhost::RecordLine w = lines[winners[k]->record];
    vqhost::SplitFields(vqhost::LineContent(text, w), fields);
    std::size_t index = 0;
    for (const vqhost::FieldAnswer* answer :
         {&item.title, &item.maker, &item.version, &item.country}) {
      const std::size_t field = std::array<std::size_t, 4>{1, 2, 6, 14}[index++];
      if (answer->ok() != (fields.size() > field) ||
          (answer->ok() && answer->bytes != fields[field])) {
        std::fprintf(stderr, "key %s: the winner read, line %zu, is not the plug-in's\n",
                     keys[k].c_str(), w.lineNumber);
        std::abort();
      }
    }
  }
  return 0;
}
