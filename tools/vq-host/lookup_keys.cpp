/*
 * Answers many keys by giving the plug-in, for each one, the shortest text known to yield the
 * right answer. LookUpKeys removes duplicates and cuts the data into lines, LookUpDistinctKeys
 * builds the index and spreads the lookups over threads, and LookUpKeys then copies the answers
 * back into the caller's order.
 */
#include "tools/vq-host/lookup_keys.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "tools/vq-host/candidate_index.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {

std::string ProgressText(const LookupSettings& settings, std::size_t done, std::size_t count) {
  // With no keys the divisor becomes 1, so 0 of 0 shows 0 percent instead of dividing by zero.
  const auto percent =
      static_cast<unsigned long long>(done) * 100 / std::max<std::size_t>(count, 1);
  return Say(settings.language, text::kProgress,
             {Say(settings.language, *settings.label), std::to_string(done), std::to_string(count),
              std::to_string(percent)});
}

std::vector<Item> LookUpDistinctKeys(const PluginLibrary& plugin, const std::string& data,
                                     const RecordLines& lines, const std::vector<std::string>& keys,
                                     const LookupSettings& settings) {
  std::optional<CandidateIndex> index;
  if (!settings.exhaustive) index.emplace(data, lines, keys, settings.threads);
  // Sized before the threads start: each call writes only its own element, so the vector never
  // moves and needs no lock.
  std::vector<Item> answers(keys.size());
  const auto progressLine = [&settings](std::size_t done, std::size_t count) {
    return ProgressText(settings, done, count);
  };
  RunOnAllCores(keys.size(), settings.threads, settings.progress, progressLine, [&](std::size_t i) {
    if (!index || !index->StandsAsField(i, keys[i])) {
      answers[i] = LookUp(plugin, data, keys[i], settings.kind);
      return;
    }
    std::string listText;
    index->TextFor(i, listText);
    answers[i] = LookUp(plugin, listText, keys[i], settings.kind);
  });
  return answers;
}

std::vector<Item> LookUpKeys(const PluginLibrary& plugin, const std::string& data,
                             const std::vector<std::string>& keys, const LookupSettings& settings) {
  // Each distinct key once: the plug-in's answer depends only on the key.
  std::vector<std::string> distinct;
  std::vector<std::size_t> distinctOf;
  // The views point into `keys`, which stays unchanged here, and not into `distinct`, whose
  // strings may move as it grows.
  std::unordered_map<std::string_view, std::size_t> seen;
  seen.reserve(keys.size());
  for (const std::string& key : keys) {
    const auto [it, inserted] = seen.emplace(key, distinct.size());
    // Keys B, A, B give distinct {B, A} and distinctOf {0, 1, 0}.
    if (inserted) distinct.push_back(key);
    distinctOf.push_back(it->second);
  }

  const RecordLines lines = settings.exhaustive ? RecordLines{} : SplitRecordLines(data);
  const std::vector<Item> answers = LookUpDistinctKeys(plugin, data, lines, distinct, settings);
  std::vector<Item> items;
  items.reserve(keys.size());
  for (std::size_t d : distinctOf) items.push_back(answers[d]);
  return items;
}

}  // namespace vqhost
