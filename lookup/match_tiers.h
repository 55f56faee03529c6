// Ranking the places where the key occurs.
//
// Every search path finds the occurrences of the folded key in the records, in text order, and
// offers each one here. The tracker sorts them into four tiers and keeps the first of each:
//   a. framed by commas (",KEY,"): the search ends at the first one;
//   b. inside the widened key framed by commas (",000KEY,"), for kinds that widen;
//   c. a whole field at a line edge: field 0 of a line or the last field of a line;
//   d. anywhere.
// Every tier-a, b and c match contains an occurrence of the key, so one pass over the occurrences
// finds all four, and the first occurrence of each tier is also its first match position.
#pragma once

#include <cstddef>

#include "lookup/folded_key.h"

namespace vq {

// True when the folded key occurs at `at`. The key holds no NUL, so the comparison stops at the
// text's terminator and never reads beyond it.
inline bool KeyOccursAt(const unsigned char* at, const FoldedKey& key) noexcept {
  for (std::size_t i = 0; i < key.size; ++i) {
    if (FoldByte(at[i]) != key.At(i)) return false;
  }
  return true;
}

class TierTracker {
 public:
  // `records` is the first byte after the header line; no match may begin before it.
  TierTracker(const unsigned char* records, const FoldedKey& key) noexcept
      : records_(records), key_(key) {}

  // Offers an occurrence of the key at `at` (verified by the caller); occurrences must come in
  // text order. Returns true when it is framed by commas: nothing later can beat it.
  bool Offer(const unsigned char* at) noexcept;

  // The winning match position: the leading comma for tiers a and b, the key's first byte for
  // tiers c and d; null when the key never occurred.
  [[nodiscard]] const unsigned char* Winner() const noexcept;

 private:
  const unsigned char* records_;
  FoldedKey key_;
  const unsigned char* framed_ = nullptr;
  const unsigned char* widened_ = nullptr;
  const unsigned char* lineEdge_ = nullptr;
  const unsigned char* anywhere_ = nullptr;
};

}  // namespace vq
