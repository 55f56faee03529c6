// Looking many keys up at once, as `vq-host lookup` and `check` do: the answers of the whole
// text, in the time of an index over it.
//
// A key that stands in some record as a whole field (a field equal to it, ASCII letters folded)
// has an occurrence of tier a or c there (match_tiers.h: framed by commas, or at a line edge), so
// the plug-in's winner for it is of tier a, b or c: a whole field whose normal form is the key's.
// Its line is among the key's candidate lines (candidate_index.h), and the header with those
// lines, in file order with their own line ends, gives the answer the whole text gives. A key
// that stands nowhere as a whole field may win anywhere (inside a longer field, across a line
// end), so it is handed the whole text.
//
// The lookups run on a pool sized to their work (work_pool.h), each thread with buffers of its
// own that it uses again for every key: a lookup allocates nothing once they have grown, since on
// many cores the threads would otherwise queue for the heap.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vq-host/candidate_index.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/plugin_library.h"
#include "tools/vq-host/record_lines.h"

namespace vqhost {

struct LookupSettings {
  int kind = 0;             // the key kind passed to the plug-in
  bool exhaustive = false;  // hand the plug-in the whole text for every key
  unsigned threads = 1;     // the cores the pool may use
  bool progress = false;    // a progress bar on standard error
  // Every key stands in some record as a whole field (check's keys are records' own fields):
  // the index's text is handed over without asking.
  bool keysStandAsFields = false;
  const Message* label = &text::kLookingUpKeys;  // the progress bar's label, in `language`
  Language language = Language::English;
};

// One getter's answer as a worker holds it: the code (0 on success) and the bytes, a view into
// the worker's buffers.
struct AnswerView {
  int code = 0;
  std::string_view bytes;
  bool ok() const { return code >= 0; }
};

// The plug-in's answers for one key: title, maker, version and country in PluginLibrary::Field
// order, and the year or its code.
struct KeyAnswers {
  std::array<AnswerView, 4> text;
  int year = 0;
};

// Called once for each key, on the thread `worker` (below the pool's size): the answers are
// views that last until the call returns.
using TakeAnswers =
    std::function<void(std::size_t key, const KeyAnswers& answers, unsigned worker)>;

// The number of threads for looking `keys` up on `data`: PoolSize of their work, each key
// counted as the whole text (`exhaustive`, or a key that may not stand as a field), or as the
// header and a line (`keysStandAsFields`).
unsigned LookupPool(const std::string& data, const RecordLines& lines,
                    std::span<const std::string_view> keys, const LookupSettings& settings);

// Looks each of `keys` up on `data` on `pool` threads (LookupPool), and hands the answers to
// `take`. With `index` (built for `keys`), a key that stands as a field is handed its candidate
// lines; without, every key is handed the whole text.
void LookUpEach(const PluginLibrary& plugin, const std::string& data, const CandidateIndex* index,
                std::span<const std::string_view> keys, const LookupSettings& settings,
                unsigned pool, const TakeAnswers& take);

// The plug-in's answers for each of `keys` on `data`, in the order of `keys`. Each distinct key
// is looked up once.
std::vector<Item> LookUpKeys(const PluginLibrary& plugin, const std::string& data,
                             const std::vector<std::string>& keys, const LookupSettings& settings);

// The progress bar's line when `done` of `count` keys are looked up: the label, the counts, and
// the share done in whole percent, rounded down so that 100 % means every key (500 of 1,000 is
// 50 %). Counted in 64 bits, so that a count is never too large for it on a 32-bit build.
std::string ProgressText(const LookupSettings& settings, std::size_t done, std::size_t count);

}  // namespace vqhost
