#include "tools/vq-host/candidate_index.h"

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace vqhost {

std::uint64_t CandidateIndex::Signature(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == '0') ++i;
  // FNV-1a over the folded bytes after the leading zeros.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (; i < field.size(); ++i) {
    auto c = static_cast<unsigned char>(field[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - ('a' - 'A'));
    hash = (hash ^ c) * 0x100000001b3u;
  }
  return hash;
}

CandidateIndex::CandidateIndex(std::string_view text, const RecordLines& lines,
                               const std::vector<std::string>& keys)
    : text_(text), lines_(lines) {
  std::unordered_map<std::uint64_t, std::uint32_t> groupOfSignature;
  groupOfKey_.reserve(keys.size());
  for (const std::string& key : keys) {
    const auto next = static_cast<std::uint32_t>(groupOfSignature.size());
    groupOfKey_.push_back(groupOfSignature.emplace(Signature(key), next).first->second);
  }
  const std::size_t groups = groupOfSignature.size();

  // One pass over every field: (group, line) for each field that is some key, each line once
  // per group. Then a counting sort by group, which keeps each group's lines in file order.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> hits;
  std::vector<std::uint32_t> lastLine(groups, UINT32_MAX);
  for (std::size_t r = 0; r < lines.records.size(); ++r) {
    const auto line = static_cast<std::uint32_t>(r);
    for (std::string_view field : lines.records[r].fields) {
      const auto found = groupOfSignature.find(Signature(field));
      if (found == groupOfSignature.end() || lastLine[found->second] == line) continue;
      lastLine[found->second] = line;
      hits.emplace_back(found->second, line);
    }
  }
  groupStart_.assign(groups + 1, 0);
  for (const auto& hit : hits) ++groupStart_[hit.first + 1];
  for (std::size_t g = 0; g < groups; ++g) groupStart_[g + 1] += groupStart_[g];
  groupLines_.resize(hits.size());
  std::vector<std::uint32_t> fill(groupStart_.begin(), groupStart_.end() - 1);
  for (const auto& hit : hits) groupLines_[fill[hit.first]++] = hit.second;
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
