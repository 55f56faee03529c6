#include "tools/vq-host/winning_line.h"

#include <array>
#include <unordered_map>

#include "lookup/folded_key.h"

namespace vqhost {
namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(vq::FoldByte(static_cast<unsigned char>(c)));
  return folded;
}

// How the field at `index` of a line of `count` fields stands, if it is the key (or, between
// commas, its padded form).
std::optional<Standing> FieldStanding(std::size_t index, std::size_t count, bool isKey,
                                      bool isPadded) {
  const bool betweenCommas = index > 0 && index + 1 < count;
  if (betweenCommas && isKey) return Standing::BetweenCommas;
  if (betweenCommas && isPadded) return Standing::PaddedBetweenCommas;
  if (isKey && index == 0) return Standing::LineStart;
  if (isKey && index + 1 == count) return Standing::LineEnd;
  return std::nullopt;
}

int Rank(Standing s) {
  switch (s) {
    case Standing::BetweenCommas:
      return 0;
    case Standing::PaddedBetweenCommas:
      return 1;
    case Standing::LineStart:
    case Standing::LineEnd:
      break;
  }
  return 2;
}

bool Better(std::optional<Standing> a, std::optional<Standing> b) {
  return a && (!b || Rank(*a) < Rank(*b));
}

}  // namespace

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (vq::FoldByte(static_cast<unsigned char>(a[i])) !=
        vq::FoldByte(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool RanksAbove(Standing a, Standing b) {
  return Rank(a) < Rank(b);
}

std::string PaddedKey(std::string_view key, int kind) {
  const std::size_t width = kind == 0 || kind == 32 ? 8 : kind == 1 ? 4 : 0;
  return key.size() >= width ? std::string(key)
                             : std::string(width - key.size(), '0') + std::string(key);
}

std::optional<Standing> BestStanding(std::span<const std::string_view> fields, std::string_view key,
                                     int kind) {
  const std::string folded = Folded(key), padded = Folded(PaddedKey(key, kind));
  std::optional<Standing> best;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const bool isKey = SameKey(fields[i], folded);
    const bool isPadded = padded != folded && SameKey(fields[i], padded);
    if (const auto s = FieldStanding(i, fields.size(), isKey, isPadded); Better(s, best)) best = s;
  }
  return best;
}

std::vector<std::optional<Winner>> WinningLines(std::string_view text, const RecordLines& lines,
                                                const std::vector<std::string>& keys, int kind) {
  // Each key's folded form and padded form, to the keys that have it: the first line of each
  // rank for every key, in one pass over the fields.
  std::unordered_map<std::string, std::vector<std::size_t>> asKey, asPadded;
  // Most fields are no key's: they are passed over by their length and first byte, unfolded.
  std::vector<bool> lengths;
  std::array<bool, 256> firstBytes{};
  const auto note = [&](const std::string& folded) {
    if (folded.size() >= lengths.size()) lengths.resize(folded.size() + 1);
    lengths[folded.size()] = true;
    const auto first = static_cast<unsigned char>(folded.front());
    firstBytes[first] = true;
    if (first >= 'A' && first <= 'Z') firstBytes[first + ('a' - 'A')] = true;
  };
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string folded = Folded(keys[k]), padded = Folded(PaddedKey(keys[k], kind));
    asKey[folded].push_back(k);
    note(folded);
    if (padded != folded) {
      asPadded[padded].push_back(k);
      note(padded);
    }
  }
  std::vector<std::optional<Winner>> winners(keys.size());
  const auto offer = [&](std::size_t r, std::optional<Standing> s,
                         const std::vector<std::size_t>& to) {
    for (const std::size_t k : to) {
      if (Better(s, winners[k] ? std::optional(winners[k]->standing) : std::nullopt)) {
        winners[k] = Winner{r, *s};
      }
    }
  };
  std::string folded;
  std::vector<std::string_view> fields;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const RecordLine line = lines[r];
    SplitFields(LineContent(text, line), fields);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view field = fields[i];
      // The last field with the CR its line end began with.
      const std::size_t after = static_cast<std::size_t>(field.data() - text.data()) + field.size();
      const bool lostCr = i + 1 == fields.size() && after < line.end && text[after] == '\r';
      for (const std::size_t length : {field.size(), field.size() + 1}) {
        if (length > field.size() && !lostCr) break;
        // (The first byte read: the field's, or the CR after an empty one; no key is empty.)
        if (length >= lengths.size() || !lengths[length] ||
            !firstBytes[static_cast<unsigned char>(text[after - field.size()])]) {
          continue;
        }
        folded = Folded(text.substr(after - field.size(), length));
        for (const auto* map : {&asKey, &asPadded}) {
          const auto found = map->find(folded);
          if (found == map->end()) continue;
          offer(r, FieldStanding(i, fields.size(), map == &asKey, map == &asPadded), found->second);
        }
      }
    }
  }
  return winners;
}

}  // namespace vqhost
