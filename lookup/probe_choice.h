// Which bytes of the key the vector search's hot loop compares, chosen for the text at hand.
//
// The loop passes a position when two bytes of the key match at their places from it, the anchor
// and the partner; only then is a third byte compared, and only when all three match is the loop
// left to verify. Each chance pass of the two costs a mispredicted branch, and each pass of all
// three a trip out of the loop. How often bytes agree by chance depends on the text: a checksum's
// digits are common in numeric rename data, its letters A to F in titles of English words, and
// two bytes close together in the key fit together into more of the text's hex fields than the
// first and the last byte, which only a field of the key's own length holds both of.
//
// So the kernel counts the loop's chance passes in stretches of the text, and where they are
// frequent it surveys the end of the stretch just passed: for every position there, which bytes
// of the key match at their places. The rule then picks
//   - anchor and partner: among pairs at least half the key apart, the anchor leaving room for a
//     third probe after it, the pair that matched together least often; on a tie the pair whose
//     bytes are rarer one by one (the product of their counts), then the wider pair, then the one
//     nearer the start;
//   - third: of the positions after the anchor other than the partner, the one that matched least
//     often together with the pair; on a tie the rarer byte, then the leftmost.
// Keys of kSurveyedKeyLength bytes are surveyed, the checksums that users look up; every other
// key keeps the first, last and middle byte. No probe lies left of the anchor, so every load of
// the loop starts at or after the block it searches.
#pragma once

#include <cstddef>

#include "lookup/folded_key.h"

namespace vq {

inline constexpr std::size_t kSurveyedKeyLength = 8;

struct ProbePlan {
  std::size_t anchor;
  std::size_t partner;
  std::size_t third;
  friend bool operator==(const ProbePlan&, const ProbePlan&) = default;
};

inline ProbePlan DefaultProbePlan(const FoldedKey& key) noexcept {
  return {0, key.size - 1, key.size / 2};
}

// Whether positions i < j of a key of `size` bytes may serve as anchor and partner.
constexpr bool PairAllowed(std::size_t size, std::size_t i, std::size_t j) noexcept {
  const std::size_t lastAnchor = size < 3 ? 0 : size - 3;
  return i < j && j < size && j - i >= size / 2 && i <= lastAnchor;
}

// What the survey counted, for a key of kSurveyedKeyLength bytes.
class SurveyCounts {
 public:
  // How often the key's byte p matched.
  unsigned& Single(std::size_t p) noexcept { return *(single_ + p); }
  // How often bytes i and j matched together (for allowed pairs).
  unsigned& Pair(std::size_t i, std::size_t j) noexcept { return *(pair_ + i * kSize + j); }
  // How often byte p matched together with the chosen anchor and partner.
  unsigned& Together(std::size_t p) noexcept { return *(together_ + p); }
  [[nodiscard]] unsigned Single(std::size_t p) const noexcept { return *(single_ + p); }
  [[nodiscard]] unsigned Pair(std::size_t i, std::size_t j) const noexcept {
    return *(pair_ + i * kSize + j);
  }
  [[nodiscard]] unsigned Together(std::size_t p) const noexcept { return *(together_ + p); }

 private:
  static constexpr std::size_t kSize = kSurveyedKeyLength;
  unsigned single_[kSize] = {};
  unsigned pair_[kSize * kSize] = {};
  unsigned together_[kSize] = {};
};

// The anchor and partner by the rule above; the plan's third is left to ChooseThird.
inline ProbePlan ChoosePair(const SurveyCounts& counts) noexcept {
  constexpr std::size_t kSize = kSurveyedKeyLength;
  ProbePlan plan{0, kSize - 1, kSize - 1};
  bool chosen = false;
  unsigned bestTogether = 0;
  unsigned long long bestProduct = 0;
  for (std::size_t i = 0; i < kSize; ++i) {
    for (std::size_t j = kSize - 1; j > i; --j) {  // wider first: a later pair must beat it
      if (!PairAllowed(kSize, i, j)) continue;
      const unsigned together = counts.Pair(i, j);
      const unsigned long long product =
          (static_cast<unsigned long long>(counts.Single(i)) + 1) * (counts.Single(j) + 1);
      const bool better = !chosen || together < bestTogether ||
                          (together == bestTogether &&
                           (product < bestProduct ||
                            (product == bestProduct && j - i > plan.partner - plan.anchor)));
      if (better) {
        chosen = true;
        bestTogether = together;
        bestProduct = product;
        plan = {i, j, j};
      }
    }
  }
  return plan;
}

// The third probe by the rule above, for a plan from ChoosePair.
inline std::size_t ChooseThird(const SurveyCounts& counts, const ProbePlan& plan) noexcept {
  std::size_t third = plan.partner;
  for (std::size_t p = plan.anchor + 1; p < kSurveyedKeyLength; ++p) {
    if (p == plan.partner) continue;
    if (third == plan.partner || counts.Together(p) < counts.Together(third) ||
        (counts.Together(p) == counts.Together(third) && counts.Single(p) < counts.Single(third))) {
      third = p;
    }
  }
  return third;
}

}  // namespace vq
