// Rename data that makes the vector search change its probes part way, and move their anchor both
// left and right: records whose fields are near misses of an 8-byte key, each differing from it
// in one of two positions. Which two changes region by region, so the probes that the search chose
// in one region pass in every field of the next, a survey follows, and it picks the new region's
// two positions (the only pair that never matches together). Between the regions lie words that
// hold none of the key's bytes, longer than a survey, so that no survey sees two regions at once.
// The key itself occurs nowhere: every field has the key's length and differs from it. Letters
// come in either case.
#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace vqref {

struct KeyPositions {
  std::size_t left;
  std::size_t right;
};

// Pairs a survey may choose (at least half the key apart); their left ends move 2, 0, 3, 1, 0,
// 3, 2, 1, so that the anchor moves both ways, by one to three bytes.
inline constexpr KeyPositions kNearMissRegions[] = {{2, 6}, {0, 4}, {3, 7}, {1, 5},
                                                    {0, 6}, {3, 7}, {2, 7}, {1, 6}};

// "h\n" and, for each of `regions` in turn, `gapBytes` of words and `regionBytes` of records of
// near misses of `key` (8 upper-case hex digits) that differ from it at one of the region's
// positions.
inline std::string NearMissText(const std::string& key, const std::vector<KeyPositions>& regions,
                                std::size_t gapBytes, std::size_t regionBytes, unsigned seed) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::mt19937 random(seed);
  const auto pick = [&](unsigned high) {
    return std::uniform_int_distribution<unsigned>(0, high)(random);
  };
  std::string text = "h\n";
  for (const KeyPositions& region : regions) {
    const std::size_t gapEnd = text.size() + gapBytes;
    while (text.size() < gapEnd) {
      for (unsigned letters = 3 + pick(6); letters > 0; --letters) {
        text += static_cast<char>('g' + pick('z' - 'g'));
      }
      text += pick(7) == 0 ? "\r\n" : ",";
    }
    const std::size_t end = text.size() + regionBytes;
    while (text.size() < end) {
      std::string line;
      for (int field = 0; field < 8; ++field) {
        std::string nearMiss = key;
        const std::size_t at = pick(1) == 0 ? region.left : region.right;
        do {
          nearMiss[at] = kHex[pick(15)];
        } while (nearMiss[at] == key[at]);
        for (char& c : nearMiss) {
          if (c >= 'A' && pick(1) == 0) c = static_cast<char>(c + ('a' - 'A'));
        }
        line += (field == 0 ? "" : ",") + nearMiss;
      }
      text += line + "\r\n";
    }
  }
  return text;
}

// The same for the first `regions` of kNearMissRegions in turn.
inline std::string NearMissText(const std::string& key, std::size_t regions, std::size_t gapBytes,
                                std::size_t regionBytes, unsigned seed) {
  std::vector<KeyPositions> list;
  for (std::size_t r = 0; r < regions; ++r) {
    list.push_back(kNearMissRegions[r % std::size(kNearMissRegions)]);
  }
  return NearMissText(key, list, gapBytes, regionBytes, seed);
}

}  // namespace vqref
