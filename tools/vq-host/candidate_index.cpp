#include "tools/vq-host/candidate_index.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "lookup/folded_key.h"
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
using GroupOfSignature = std::unordered_map<std::uint64_t, std::uint32_t>;

// The line's last field with the CR that SplitRecordLines took for part of the line end, or an
// empty view when the line ends without one. The plug-in also reads that CR as the end of a key
// that ends in CR: ",KEY\r" followed by LF is a whole last field to it.
std::string_view LastFieldWithCr(std::string_view text, const RecordLine& line) {
  const std::string_view last = line.fields.back();
  const std::size_t after = static_cast<std::size_t>(last.data() - text.data()) + last.size();
  if (after >= line.end || text[after] != '\r') return {};
  return text.substr(after - last.size(), last.size() + 1);
}

// The hits of records [begin, end): (group, record) for each field that is some key, each record
// once per group. Records are independent of each other, so ranges can be done at once.
std::vector<Hit> HitsOf(std::string_view text, const RecordLines& lines,
                        const GroupOfSignature& groupOfSignature, std::size_t begin,
                        std::size_t end) {
  std::vector<Hit> hits;
  std::vector<std::uint32_t> groupsOfLine;
  const auto offer = [&](std::string_view field, std::size_t r) {
    const auto found = groupOfSignature.find(CandidateIndex::Signature(field));
    if (found == groupOfSignature.end()) return;
    const std::uint32_t group = found->second;
    if (std::find(groupsOfLine.begin(), groupsOfLine.end(), group) != groupsOfLine.end()) return;
    groupsOfLine.push_back(group);
    hits.emplace_back(group, static_cast<std::uint32_t>(r));
  };
  for (std::size_t r = begin; r < end; ++r) {
    groupsOfLine.clear();
    for (std::string_view field : lines.records[r].fields) offer(field, r);
    const std::string_view withCr = LastFieldWithCr(text, lines.records[r]);
    if (!withCr.empty()) offer(withCr, r);
  }
  return hits;
}

}  // namespace

CandidateIndex::CandidateIndex(std::string_view text, const RecordLines& lines,
                               const std::vector<std::string>& keys, unsigned threads)
    : text_(text), lines_(lines) {
  GroupOfSignature groupOfSignature;
  groupOfSignature.reserve(keys.size());
  groupOfKey_.reserve(keys.size());
  for (const std::string& key : keys) {
    const auto next = static_cast<std::uint32_t>(groupOfSignature.size());
    groupOfKey_.push_back(groupOfSignature.emplace(Signature(key), next).first->second);
  }
  const std::size_t groups = groupOfSignature.size();

  // One pass over every field, a range of records on each core; then a counting sort by group,
  // taking the ranges in file order, which keeps each group's lines in file order.
  const std::size_t records = lines.records.size();
  const std::size_t ranges = std::max(1u, threads);
  std::vector<std::vector<Hit>> hits(ranges);
  RunOnAllCores(ranges, threads, false, {}, [&](std::size_t i) {
    hits[i] =
        HitsOf(text, lines, groupOfSignature, records * i / ranges, records * (i + 1) / ranges);
  });
  groupStart_.assign(groups + 1, 0);
  for (const auto& range : hits) {
    for (const Hit& hit : range) ++groupStart_[hit.first + 1];
  }
  for (std::size_t g = 0; g < groups; ++g) groupStart_[g + 1] += groupStart_[g];
  groupLines_.resize(groupStart_[groups]);
  std::vector<std::uint32_t> fill(groupStart_.begin(), groupStart_.end() - 1);
  for (const auto& range : hits) {
    for (const Hit& hit : range) groupLines_[fill[hit.first]++] = hit.second;
  }
}

bool CandidateIndex::StandsAsField(std::size_t key, std::string_view keyText) const {
  const auto equal = [keyText](std::string_view field) {
    if (field.size() != keyText.size()) return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (vq::FoldByte(static_cast<unsigned char>(field[i])) !=
          vq::FoldByte(static_cast<unsigned char>(keyText[i]))) {
        return false;
      }
    }
    return true;
  };
  const std::uint32_t group = groupOfKey_[key];
  for (std::uint32_t i = groupStart_[group]; i < groupStart_[group + 1]; ++i) {
    const RecordLine& line = lines_.records[groupLines_[i]];
    for (std::string_view field : line.fields) {
      if (equal(field)) return true;
    }
    const std::string_view withCr = LastFieldWithCr(text_, line);
    if (!withCr.empty() && equal(withCr)) return true;
  }
  return false;
}

void CandidateIndex::TextFor(std::size_t key, std::string& listText) const {
  listText.assign(text_.substr(0, lines_.headerEnd));
  const std::uint32_t group = groupOfKey_[key];
  for (std::uint32_t i = groupStart_[group]; i < groupStart_[group + 1]; ++i) {
    const RecordLine& line = lines_.records[groupLines_[i]];
    listText.append(text_.substr(line.begin, line.end - line.begin));
  }
}

}  // namespace vqhost
