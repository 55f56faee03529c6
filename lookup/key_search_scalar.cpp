// The portable path: Two-Way string matching (Crochemore and Perrin) over the folded bytes.
//
// It runs in time linear in the text whatever the key, in constant space, and finds every
// occurrence, overlapping ones included, in text order, which is what the tier ranking needs.
// The vector paths hand long keys to it, because their byte-by-byte verification of candidates
// could cost the key's length at every position of a hostile text.
//
// The text's length is unknown until its NUL: it is measured lazily, a little ahead of the
// window, never further than the window plus kLookahead bytes, and never past the NUL.
// Matching uses the same folding probe as the vector layers (ProbeFor) for the byte that most
// windows fail on.
#include <cstddef>

#include "lookup/key_search_internal.h"
#include "lookup/match_tiers.h"

namespace vq {
namespace {

using Index = std::ptrdiff_t;

constexpr std::size_t kLookahead = 64;

// The maximal suffix of the folded key under the byte order (or under its reverse): its start
// minus one, and its period.
Index MaximalSuffix(const FoldedKey& key, bool reversed, Index& period) noexcept {
  const auto m = static_cast<Index>(key.size);
  Index start = -1;
  Index j = 0;
  Index k = 1;
  period = 1;
  while (j + k < m) {
    const unsigned char a = key.At(static_cast<std::size_t>(j + k));
    const unsigned char b = key.At(static_cast<std::size_t>(start + k));
    if (reversed ? a > b : a < b) {
      j += k;
      k = 1;
      period = j - start;
    } else if (a == b) {
      if (k != period) {
        ++k;
      } else {
        j += period;
        k = 1;
      }
    } else {
      start = j;
      j = start + 1;
      k = period = 1;
    }
  }
  return start;
}

// Knows how much of the text lies before its NUL, finding out only as far as it is asked.
class LazyLength {
 public:
  explicit LazyLength(const unsigned char* text) noexcept : text_(text) {}

  // True when the text holds at least `length` bytes before its NUL.
  bool Holds(std::size_t length) noexcept {
    while (known_ < length && !ended_) {
      const std::size_t want = length - known_ + kLookahead;
      std::size_t got = 0;
      while (got < want && text_[known_ + got] != '\0') ++got;
      known_ += got;
      ended_ = got < want;
    }
    return known_ >= length;
  }

  // Takes note that the first `length` bytes are known to lie before the NUL.
  void Learn(std::size_t length) noexcept {
    if (length > known_) known_ = length;
  }

 private:
  const unsigned char* text_;
  std::size_t known_ = 0;
  bool ended_ = false;
};

}  // namespace

const unsigned char* FindKeyMatchScalar(const unsigned char* records,
                                        const FoldedKey& key) noexcept {
  TierTracker tracker(records, key);
  LazyLength length(records);
  const auto m = static_cast<Index>(key.size);
  auto x = [&key](Index i) { return key.At(static_cast<std::size_t>(i)); };
  auto y = [records](Index i) { return FoldByte(records[i]); };

  // Critical factorisation: the later of the two maximal suffixes.
  Index period = 0;
  Index reversedPeriod = 0;
  const Index suffix = MaximalSuffix(key, false, period);
  const Index reversedSuffix = MaximalSuffix(key, true, reversedPeriod);
  const Index ell = suffix > reversedSuffix ? suffix : reversedSuffix;
  if (reversedSuffix >= suffix) period = reversedPeriod;

  bool periodic = true;
  for (Index i = 0; i <= ell && periodic; ++i) periodic = x(i) == x(i + period);

  // Most windows fail at the first byte compared, x(ell + 1), and move on by one. With nothing
  // remembered, that case runs in a tight loop of its own, which watches for the NUL itself
  // (the probe never matches a NUL). Returns false at the end of the text.
  const Index first = ell + 1;
  const ProbeBytes probe = ProbeFor(x(first));
  const auto target = static_cast<unsigned char>(probe.target);
  const auto fold = static_cast<unsigned char>(probe.fold);
  auto skipToCandidate = [&](Index& j) {
    if (!length.Holds(static_cast<std::size_t>(j + first))) return false;
    const unsigned char* p = records + j + first;
    while ((*p | fold) != target) {
      if (*p == '\0') return false;
      ++p;
    }
    j = (p - records) - first;
    length.Learn(static_cast<std::size_t>(p - records));
    return length.Holds(static_cast<std::size_t>(j + m));
  };

  if (periodic) {
    // The key repeats with `period`: after a match, the first m - period bytes of the next
    // window are known to match already (`memory`).
    Index memory = -1;
    for (Index j = 0;;) {
      if (memory < 0 ? !skipToCandidate(j) : !length.Holds(static_cast<std::size_t>(j + m))) {
        break;
      }
      Index i = (ell > memory ? ell : memory) + 1;
      while (i < m && x(i) == y(i + j)) ++i;
      if (i >= m) {
        i = ell;
        while (i > memory && x(i) == y(i + j)) --i;
        if (i <= memory && tracker.Offer(records + j)) break;
        j += period;
        memory = m - period - 1;
      } else {
        j += i - ell;
        memory = -1;
      }
    }
  } else {
    // Occurrences lie at least `shift` apart.
    const Index shift = (ell + 1 > m - ell - 1 ? ell + 1 : m - ell - 1) + 1;
    for (Index j = 0; skipToCandidate(j);) {
      Index i = first;
      while (i < m && x(i) == y(i + j)) ++i;
      if (i >= m) {
        i = ell;
        while (i >= 0 && x(i) == y(i + j)) --i;
        if (i < 0 && tracker.Offer(records + j)) break;
        j += shift;
      } else {
        j += i - ell;
      }
    }
  }
  return tracker.Winner();
}

}  // namespace vq
