#include "tools/vq-host/candidate_index.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lookup/folded_key.h"
#include "tools/vq-host/index_set.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {

std::uint64_t CandidateIndex::Signature(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == '0') ++i;
  // FNV-1a over the bytes after the leading zeros, folded exactly as the plug-in folds them.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (; i < field.size(); ++i) {
    hash = (hash ^ vq::FoldByte(static_cast<unsigned char>(field[i]))) * 0x100000001b3u;
  }
  return hash;
}

namespace {

using Hit = std::pair<std::uint32_t, std::uint32_t>;  // (group, record)
constexpr std::uint32_t kNoGroup = IndexSet::kMissing;

// The keys' normal forms, each a group: the group of a field's normal form, if some key has it.
class Groups {
 public:
  explicit Groups(std::span<const std::string_view> keys, std::vector<std::uint32_t>& groupOfKey)
      : set_(keys.size()) {
    groupOfKey.reserve(keys.size());
    for (const std::string_view key : keys) {
      const std::uint64_t signature = CandidateIndex::Signature(key);
      const auto next = static_cast<std::uint32_t>(signatures_.size());
      const std::uint32_t group = set_.FindOrAdd(
          signature, next, [&](std::uint32_t held) { return signatures_[held] == signature; });
      if (group == next) signatures_.push_back(signature);
      groupOfKey.push_back(group);
    }
  }

  std::size_t size() const { return signatures_.size(); }

  // The group of `field`'s normal form, or kNoGroup; any number of threads may ask at once.
  std::uint32_t Of(std::string_view field) const {
    const std::uint64_t signature = CandidateIndex::Signature(field);
    return set_.Find(signature, [&](std::uint32_t held) { return signatures_[held] == signature; });
  }

 private:
  IndexSet set_;
  std::vector<std::uint64_t> signatures_;
};

// The line's last field with the CR that SplitRecordLines took for part of the line end, or an
// empty view when the line ends without one. The plug-in also reads that CR as the end of a key
// that ends in CR: ",KEY\r" followed by LF is a whole last field to it.
std::string_view LastFieldWithCr(std::string_view text, const RecordLine& line) {
  const std::string_view content = LineContent(text, line);
  const std::size_t after = line.begin + content.size();
  if (after >= line.end || text[after] != '\r') return {};
  const std::size_t comma = content.rfind(',');
  const std::size_t start = comma == std::string_view::npos ? line.begin : line.begin + comma + 1;
  return text.substr(start, after + 1 - start);
}

// The hits of records [begin, end): (group, record) for each field that is some key, each record
// once per group. Records are independent of each other, so ranges can be done at once.
void HitsOf(std::string_view text, const RecordLines& lines, const Groups& groups,
            std::size_t begin, std::size_t end, std::vector<Hit>& hits) {
  std::vector<std::uint32_t> groupsOfLine;
  // A record's own key is one hit, and a few records hold another key too: room for that, so
  // that the hits are not copied as the vector grows, nor take twice the room they need.
  hits.reserve(hits.size() + (end - begin) + (end - begin) / 8);
  const auto offer = [&](std::string_view field, std::size_t r) {
    const std::uint32_t group = groups.Of(field);
    if (group == kNoGroup) return;
    if (std::find(groupsOfLine.begin(), groupsOfLine.end(), group) != groupsOfLine.end()) return;
    groupsOfLine.push_back(group);
    hits.emplace_back(group, static_cast<std::uint32_t>(r));
  };
  for (std::size_t r = begin; r < end; ++r) {
    groupsOfLine.clear();
    const RecordLine line = lines[r];
    ForEachField(LineContent(text, line), [&](std::string_view field) { offer(field, r); });
    const std::string_view withCr = LastFieldWithCr(text, line);
    if (!withCr.empty()) offer(withCr, r);
  }
}

// True when `field` is `key` with ASCII letters folded.
bool FoldedEqual(std::string_view field, std::string_view key) {
  if (field.size() != key.size()) return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (vq::FoldByte(static_cast<unsigned char>(field[i])) !=
        vq::FoldByte(static_cast<unsigned char>(key[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

CandidateIndex::CandidateIndex(std::string_view text, const RecordLines& lines,
                               std::span<const std::string_view> keys, unsigned threads)
    : text_(text), lines_(lines) {
  const Groups groups(keys, groupOfKey_);

  // One pass over every field, a range of records at a time on each thread; then a counting sort
  // by group, taking the ranges in file order, which keeps each group's lines in file order.
  const std::size_t records = lines.size();
  const std::size_t ranges = std::max<std::size_t>(1, std::min<std::size_t>(threads, records));
  std::vector<std::vector<Hit>> hits(ranges);
  RunInChunks(ranges, static_cast<unsigned>(ranges), false, {},
              [&](std::size_t first, std::size_t last, unsigned) {
                for (std::size_t i = first; i < last; ++i) {
                  HitsOf(text, lines, groups, records * i / ranges, records * (i + 1) / ranges,
                         hits[i]);
                }
              });
  // Each group's end first; filling from the last hit back moves it to the group's start, so the
  // counts need no second array.
  const std::size_t groupCount = groups.size();
  groupStart_.assign(groupCount + 1, 0);
  for (const auto& range : hits) {
    for (const Hit& hit : range) ++groupStart_[hit.first + 1];
  }
  for (std::size_t g = 0; g < groupCount; ++g) groupStart_[g + 1] += groupStart_[g];
  groupLines_.resize(groupStart_[groupCount]);
  for (std::size_t g = 0; g < groupCount; ++g) groupStart_[g] = groupStart_[g + 1];
  for (auto range = hits.rbegin(); range != hits.rend(); ++range) {
    for (auto hit = range->rbegin(); hit != range->rend(); ++hit) {
      groupLines_[--groupStart_[hit->first]] = hit->second;
    }
    std::vector<Hit>().swap(*range);  // each range's memory back as soon as it is sorted in
  }
}

bool CandidateIndex::StandsAsField(std::size_t key, std::string_view keyText) const {
  const std::uint32_t group = groupOfKey_[key];
  for (std::uint32_t i = groupStart_[group]; i < groupStart_[group + 1]; ++i) {
    const RecordLine line = lines_[groupLines_[i]];
    bool found = false;
    ForEachField(LineContent(text_, line),
                 [&](std::string_view field) { found = found || FoldedEqual(field, keyText); });
    if (found) return true;
    const std::string_view withCr = LastFieldWithCr(text_, line);
    if (!withCr.empty() && FoldedEqual(withCr, keyText)) return true;
  }
  return false;
}

void CandidateIndex::TextFor(std::size_t key, std::string& listText) const {
  listText.assign(text_.substr(0, lines_.headerEnd));
  const std::uint32_t group = groupOfKey_[key];
  for (std::uint32_t i = groupStart_[group]; i < groupStart_[group + 1]; ++i) {
    const RecordLine line = lines_[groupLines_[i]];
    listText.append(text_.substr(line.begin, line.end - line.begin));
  }
}

}  // namespace vqhost
