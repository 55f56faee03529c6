#include "tools/vq-host/lookup_keys.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "tools/vq-host/candidate_index.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {
namespace {

// What one thread looks keys up with, kept from key to key.
struct Buffers {
  std::string key;       // NUL-terminated for the plug-in
  std::string listText;  // the header and the key's candidate lines
  std::array<std::string, 4> text;
};

// The bytes a lookup of one of `keys` hands the plug-in, on average: the header and a line for a
// key that stands as a field, the whole text for one that does not, told by a sample of at most
// 64 keys, evenly spread.
std::size_t BytesPerKey(const std::string& data, const RecordLines& lines,
                        std::span<const std::string_view> keys, const CandidateIndex& index) {
  const std::size_t fromIndex =
      lines.headerEnd + data.size() / std::max<std::size_t>(lines.size(), 1);
  if (keys.empty()) return fromIndex;
  const std::size_t step = std::max<std::size_t>(keys.size() / 64, 1);
  std::size_t sampled = 0, standing = 0;
  for (std::size_t i = 0; i < keys.size(); i += step, ++sampled) {
    if (index.StandsAsField(i, keys[i])) ++standing;
  }
  return (standing * fromIndex + (sampled - standing) * data.size()) / sampled;
}

}  // namespace

std::string ProgressText(const LookupSettings& settings, std::size_t done, std::size_t count) {
  // With no keys the divisor becomes 1, so 0 of 0 shows 0 percent instead of dividing by zero.
  const auto percent =
      static_cast<unsigned long long>(done) * 100 / std::max<std::size_t>(count, 1);
  return Say(settings.language, text::kProgress,
             {Say(settings.language, *settings.label), std::to_string(done), std::to_string(count),
              std::to_string(percent)});
}

unsigned LookupPool(const std::string& data, const RecordLines& lines,
                    std::span<const std::string_view> keys, const LookupSettings& settings) {
  const std::size_t perKey =
      settings.exhaustive || !settings.keysStandAsFields
          ? data.size()
          : lines.headerEnd + data.size() / std::max<std::size_t>(lines.size(), 1);
  return PoolSize(keys.size(), perKey + kLookupOverhead, settings.threads);
}

void LookUpEach(const PluginLibrary& plugin, const std::string& data, const CandidateIndex* index,
                std::span<const std::string_view> keys, const LookupSettings& settings,
                unsigned pool, const TakeAnswers& take) {
  std::vector<Buffers> buffers(pool);
  const auto progressLine = [&settings](std::size_t done, std::size_t count) {
    return ProgressText(settings, done, count);
  };
  RunInChunks(keys.size(), pool, settings.progress, progressLine,
              [&](std::size_t begin, std::size_t end, unsigned worker) {
                Buffers& b = buffers[worker];
                for (std::size_t i = begin; i < end; ++i) {
                  b.key.assign(keys[i]);
                  const char* listText = data.c_str();
                  if (index && (settings.keysStandAsFields || index->StandsAsField(i, keys[i]))) {
                    index->TextFor(i, b.listText);
                    listText = b.listText.c_str();
                  }
                  KeyAnswers answers;
                  for (std::size_t f = 0; f < answers.text.size(); ++f) {
                    const int code = plugin.TextInto(static_cast<PluginLibrary::Field>(f), listText,
                                                     b.key.c_str(), settings.kind, b.text[f]);
                    answers.text[f] = {code, b.text[f]};
                  }
                  answers.year = plugin.Year(listText, b.key.c_str(), settings.kind);
                  take(i, answers, worker);
                }
              });
}

std::vector<Item> LookUpKeys(const PluginLibrary& plugin, const std::string& data,
                             const std::vector<std::string>& keys, const LookupSettings& settings) {
  // Each distinct key once: the plug-in's answer depends only on the key.
  std::vector<std::string_view> distinct;
  std::vector<std::size_t> distinctOf;
  std::unordered_map<std::string_view, std::size_t> seen;
  seen.reserve(keys.size());
  for (const std::string& key : keys) {
    const auto [it, inserted] = seen.emplace(key, distinct.size());
    if (inserted) distinct.push_back(key);
    distinctOf.push_back(it->second);
  }

  // Each thread keeps the answers' bytes in a store of its own; the items are made from them once
  // every lookup is done, on this thread alone.
  struct Kept {
    std::array<int, 4> code{};
    std::array<std::uint32_t, 4> at{}, size{};
    int year = 0;
    unsigned worker = 0;
  };
  // The index is built on the threads that lookups of keys standing as fields would get; the
  // lookups then get as many as the keys' own work asks for.
  const RecordLines lines = settings.exhaustive ? RecordLines{} : SplitRecordLines(data);
  LookupSettings standing = settings;
  standing.keysStandAsFields = true;
  unsigned pool = LookupPool(data, lines, distinct, settings.exhaustive ? settings : standing);
  std::optional<CandidateIndex> index;
  if (!settings.exhaustive) {
    index.emplace(data, lines, distinct, pool);
    pool = PoolSize(distinct.size(), BytesPerKey(data, lines, distinct, *index) + kLookupOverhead,
                    settings.threads);
  }
  std::vector<std::string> stores(pool);
  std::vector<Kept> kept(distinct.size());
  LookUpEach(plugin, data, index ? &*index : nullptr, distinct, settings, pool,
             [&](std::size_t key, const KeyAnswers& answers, unsigned worker) {
               Kept& k = kept[key];
               std::string& store = stores[worker];
               for (std::size_t f = 0; f < answers.text.size(); ++f) {
                 k.code[f] = answers.text[f].code;
                 k.at[f] = static_cast<std::uint32_t>(store.size());
                 k.size[f] = static_cast<std::uint32_t>(answers.text[f].bytes.size());
                 store.append(answers.text[f].bytes);
               }
               k.year = answers.year;
               k.worker = worker;
             });

  std::vector<Item> items;
  items.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Kept& k = kept[distinctOf[i]];
    const std::string& store = stores[k.worker];
    const auto answer = [&](std::size_t f) {
      return FieldAnswer{k.code[f], store.substr(k.at[f], k.size[f])};
    };
    items.push_back({keys[i], answer(0), answer(1), answer(2), answer(3), k.year});
  }
  return items;
}

}  // namespace vqhost
