// Looking many keys up at once, as `vq-host lookup` does: the answers of the whole text, in the
// time of an index over it.
//
// A key that stands in some record as a whole field (a field equal to it, ASCII letters folded)
// has an occurrence of tier a or c there (match_tiers.h: framed by commas, or at a line edge), so
// the plug-in's winner for it is of tier a, b or c: a whole field whose normal form is the key's.
// Its line is among the key's candidate lines (candidate_index.h), and the header with those
// lines, in file order with their own line ends, gives the answer the whole text gives. A key
// that stands nowhere as a whole field may win anywhere (inside a longer field, across a line
// end), so it is handed the whole text.
#pragma once

#include <string>
#include <vector>

#include "tools/vq-host/item.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/plugin_library.h"
#include "tools/vq-host/record_lines.h"

namespace vqhost {

struct LookupSettings {
  int kind = 0;             // the key kind passed to the plug-in
  bool exhaustive = false;  // hand the plug-in the whole text for every key
  unsigned threads = 1;
  bool progress = false;                         // a progress bar on standard error
  const Message* label = &text::kLookingUpKeys;  // the progress bar's label, in `language`
  Language language = Language::English;
};

// The plug-in's answers for each of `keys` on `data`, in the order of `keys`. Each distinct key
// is looked up once, on `threads` threads.
std::vector<Item> LookUpKeys(const PluginLibrary& plugin, const std::string& data,
                             const std::vector<std::string>& keys, const LookupSettings& settings);

// The progress bar's line when `done` of `count` keys are looked up: the label, the counts, and
// the share done in whole percent, rounded down so that 100 % means every key (500 of 1,000 is
// 50 %). Counted in 64 bits, so that a count is never too large for it on a 32-bit build.
std::string ProgressText(const LookupSettings& settings, std::size_t done, std::size_t count);

// The same for keys that are already distinct, on data already cut into `lines` (what check
// has at hand): the answer for each of `keys`, in their order.
std::vector<Item> LookUpDistinctKeys(const PluginLibrary& plugin, const std::string& data,
                                     const RecordLines& lines, const std::vector<std::string>& keys,
                                     const LookupSettings& settings);

}  // namespace vqhost
