// The vector search: one algorithm, written once, instantiated per instruction set.
//
// It finds candidate starts of the key with the "first and last byte" filter of SIMD substring
// search: a position is a candidate when its byte matches the key's first byte and the byte
// key.size - 1 further on matches the key's last byte (both folded). Where the two agree, a third
// byte from the middle of the key is compared before the loop is left. Candidates are verified
// byte by byte and handed to the TierTracker, which ends the search at the first framed match.
//
// The text's length is unknown until its NUL, and the last-byte loads run ahead of the position
// being examined. Memory safety rests on one argument: an aligned block of W bytes never crosses
// a page boundary (W divides the page size), so reading any byte of an aligned block that holds
// at least one byte of the text (its NUL included) cannot fault. The search therefore checks
// aligned blocks for the NUL ahead of every unaligned load, and never loads from a block that
// lies past the block holding the NUL.
//
// An instruction-set layer `Ops` provides: Vec, kWidth, LoadAligned, LoadUnaligned, Probe (a
// folded byte to compare against), Mask, MakeProbe, Matches (case folded), MatchesExact, IsNul,
// Min (bytewise unsigned), And, Or, MoveMask and AnySet (whether either of two masks has a bit
// set). Matches, IsNul, And and Or may work on vectors (SSE2, AVX2: MoveMask turns them into a
// Mask) or on mask registers directly (AVX-512: MoveMask is the identity).
#pragma once

#include <cstddef>
#include <cstdint>

#include "lookup/folded_key.h"
#include "lookup/match_tiers.h"

// The loads of this kernel deliberately read whole aligned blocks, including bytes before the
// text's start and after its NUL. The address and thread sanitizers would report those reads
// (as overflows, or as uses of a freed neighbour), though the page argument above makes them
// safe; functions that make such loads opt out of both. Verification and the tier tracking stay
// instrumented.
#if defined(__clang__) || defined(__GNUC__)
#define VQ_READS_WHOLE_BLOCKS __attribute__((no_sanitize("address", "thread")))
#else
#define VQ_READS_WHOLE_BLOCKS
#endif

namespace vq {

template <class Ops>
class VectorKeySearch {
 public:
  using Mask = typename Ops::Mask;  // bit i stands for byte i of a block
  static constexpr std::uintptr_t kWidth = Ops::kWidth;
  static_assert(kWidth <= 8 * sizeof(Mask) && 4096 % (2 * kWidth) == 0,
                "a block fills its mask, and pairs of blocks tile a page");

  VectorKeySearch(const unsigned char* records, const FoldedKey& key) noexcept
      : first_(Ops::MakeProbe(key.At(0))),
        last_(Ops::MakeProbe(key.At(key.size - 1))),
        middle_(Ops::MakeProbe(key.At(key.size / 2))),
        records_(records),
        key_(key),
        tracker_(records, key),
        lastOffset_(key.size - 1),
        middleOffset_(key.size / 2),
        scan_(PickScan(IsFoldedLetter(key.At(0)), IsFoldedLetter(key.At(key.size - 1)))) {}

  VQ_READS_WHOLE_BLOCKS const unsigned char* Run() noexcept {
    std::uintptr_t block = AlignDown(Address(records_));
    checked_ = block;

    // The first block holds bytes before the text: take it on the careful path, and one more
    // block when needed so that the hot loop starts on a pair boundary.
    if (CarefulStep(block)) return tracker_.Winner();
    block += kWidth;
    if (end_ == nullptr && block % (2 * kWidth) != 0) {
      if (CarefulStep(block)) return tracker_.Winner();
      block += kWidth;
    }

    // The hot loop: Scan runs ahead until a pair of blocks shows a candidate or a NUL. A pair
    // with a NUL in it is handed to the careful path, which finds where the text ends.
    const std::uintptr_t ahead = Ahead();
    CheckBlocksBefore(block + ahead);
    if (end_ == nullptr) {
      for (;;) {
        const Hit hit = scan_(block, ahead, first_, last_, middle_, lastOffset_, middleOffset_);
        block = hit.block;
        if (hit.nul) break;
        if (Offer(block, hit.candidates0) || Offer(block + kWidth, hit.candidates1)) {
          return tracker_.Winner();
        }
        block += 2 * kWidth;
      }
      checked_ = block + ahead;
    }

    while (!CarefulStep(block)) block += kWidth;
    return tracker_.Winner();
  }

 private:
  struct Hit {
    std::uintptr_t block;  // the first block of the pair that stopped the scan
    Mask candidates0;
    Mask candidates1;
    bool nul;
  };

  // Two blocks per step from `block` until a pair shows a candidate or a NUL. Invariant: every
  // aligned block before block + ahead holds no NUL; block + ahead starts a pair of blocks (a
  // 2W-aligned region, which never crosses a page); and the last-byte windows of both blocks
  // end before that pair does. So every load of a step touches only pages that hold text,
  // whether or not the pair holds the NUL.
  //
  // Kept apart and free of calls so that the compiler holds the probes and positions in
  // registers; with a call in the loop it keeps them in memory and reloads them every step.
  //
  // Each step prefetches the lines kPrefetchDistance ahead. A prefetch never faults, so it may
  // reach past the text's end and its page.
  //
  // Only a letter needs the case fold (an OR before the compare); the loop is made once for each
  // combination of probes, so a digit or a comma costs one compare and nothing more.
  template <bool kFoldFirst, bool kFoldLast>
  [[gnu::noinline]] VQ_READS_WHOLE_BLOCKS static Hit Scan(
      std::uintptr_t block, std::uintptr_t ahead, const typename Ops::Probe first,
      const typename Ops::Probe last, const typename Ops::Probe middle, std::uintptr_t lastOffset,
      std::uintptr_t middleOffset) noexcept {
    for (;; block += 2 * kWidth) {
      const std::uintptr_t checked = block + ahead;
      for (std::uintptr_t line = 0; line < 2 * kWidth; line += 64) {
        __builtin_prefetch(Pointer(block + kPrefetchDistance + line));
      }
      // min(a, b) has a zero byte exactly where a or b has one: one compare for both blocks.
      const auto nul = Ops::IsNul(Ops::Min(Ops::LoadAligned(Pointer(checked)),
                                           Ops::LoadAligned(Pointer(checked + kWidth))));
      const auto candidates0 =
          Ops::And(Match<kFoldFirst>(Ops::LoadAligned(Pointer(block)), first),
                   Match<kFoldLast>(Ops::LoadUnaligned(Pointer(block + lastOffset)), last));
      const auto candidates1 = Ops::And(
          Match<kFoldFirst>(Ops::LoadAligned(Pointer(block + kWidth)), first),
          Match<kFoldLast>(Ops::LoadUnaligned(Pointer(block + kWidth + lastOffset)), last));
      if (Ops::AnySet(Ops::Or(candidates0, candidates1), nul)) [[unlikely]] {
        // A third probe, a byte from the middle of the key, before leaving the loop: on data
        // dense in hex digits, first and last byte agree by chance about once a kilobyte, and
        // each exit costs far more than these compares (measured: a fifth of the time of a
        // full scan of such data). Its window lies between the other two, so it is as safe to
        // load. A key of one or two bytes probes a byte already compared, which changes nothing.
        const auto refined0 = Ops::And(
            candidates0, Ops::Matches(Ops::LoadUnaligned(Pointer(block + middleOffset)), middle));
        const auto refined1 = Ops::And(
            candidates1,
            Ops::Matches(Ops::LoadUnaligned(Pointer(block + kWidth + middleOffset)), middle));
        if (Ops::AnySet(Ops::Or(refined0, refined1), nul)) {
          return {block, Ops::MoveMask(refined0), Ops::MoveMask(refined1), Ops::MoveMask(nul) != 0};
        }
      }
    }
  }

  template <bool kFold>
  static auto Match(typename Ops::Vec v, const typename Ops::Probe& probe) noexcept {
    if constexpr (kFold) {
      return Ops::Matches(v, probe);
    } else {
      return Ops::MatchesExact(v, probe);
    }
  }

  // From main memory the hardware prefetchers alone did not keep the loop fed: its window loads
  // span two cache lines (always, for 64-byte blocks), and on an AMD EPYC (Zen 5) the AVX-512 loop
  // ran at 1.2 to 1.7 times strlen on 100 MB, its loads alone at 1.5 (1.1 with the windows
  // aligned). Asking for each line 16 KB ahead brought every path to 1.0 to 1.2 there, with
  // AVX-512 level with AVX2 (medians of interleaved runs; 8 KB left AVX-512 up to 6 % behind,
  // 4 KB and 2 KB did less, 32 KB no better), and cost nothing measurable in the cache.
  static constexpr std::uintptr_t kPrefetchDistance = 16384;

  using ScanFn = Hit (*)(std::uintptr_t, std::uintptr_t, typename Ops::Probe, typename Ops::Probe,
                         typename Ops::Probe, std::uintptr_t, std::uintptr_t) noexcept;
  static ScanFn PickScan(bool foldFirst, bool foldLast) noexcept {
    if (foldFirst) return foldLast ? &Scan<true, true> : &Scan<true, false>;
    return foldLast ? &Scan<false, true> : &Scan<false, false>;
  }

  // How far ahead of the pair being searched the hot loop checks for the NUL: two pairs on, or
  // further where the windows of a long key reach (they must end within the pair being checked,
  // and the careful steps before the loop may have checked further already).
  //
  // The distance changes nothing in what is read, only when, and that shows: on AVX-512 the
  // same loop ran a third slower with the NUL loads one block ahead than one pair ahead (the
  // loads of a step falling differently on the cache lines), and two pairs ahead was a few per
  // cent faster again on AVX2 and AVX-512.
  [[nodiscard]] std::uintptr_t Ahead() const noexcept {
    const std::uintptr_t pair = 2 * kWidth;
    const std::uintptr_t covering = (lastOffset_ + kWidth + pair - 1) / pair * pair;
    return covering > 2 * pair ? covering : 2 * pair;
  }

  // NUL-checks the aligned blocks from checked_ up to `limit`, stopping at the NUL.
  VQ_READS_WHOLE_BLOCKS void CheckBlocksBefore(std::uintptr_t limit) noexcept {
    while (end_ == nullptr && checked_ < limit) {
      Mask nul = Ops::MoveMask(Ops::IsNul(Ops::LoadAligned(Pointer(checked_))));
      nul &= BitsFrom(checked_, Address(records_));  // a NUL before the text is not its end
      if (nul != 0) {
        end_ = Pointer(checked_ + CountTrailingZeros(nul));
      } else {
        checked_ += kWidth;
      }
    }
  }

  // Works on one block of candidate starts, making no assumption about where the text ends.
  // Returns true when the search is over (a framed match, or no start can lie in this block or
  // beyond).
  VQ_READS_WHOLE_BLOCKS bool CarefulStep(std::uintptr_t block) noexcept {
    const std::uintptr_t windowBlock = AlignDown(block + lastOffset_ + kWidth - 1);
    CheckBlocksBefore(windowBlock + kWidth);
    // Starts past this one leave no room for the key before the NUL.
    const std::uintptr_t lastStart =
        end_ == nullptr ? ~std::uintptr_t{0} : Address(end_) - key_.size;
    if (end_ != nullptr && (Address(end_) < key_.size || block > lastStart)) return true;

    Mask candidates = Ops::MoveMask(Ops::Matches(Ops::LoadAligned(Pointer(block)), first_));
    // Skip the last-byte filter when its window would reach past the block holding the NUL;
    // verification alone is exact.
    if (end_ == nullptr || windowBlock <= AlignDown(Address(end_))) {
      candidates &=
          Ops::MoveMask(Ops::Matches(Ops::LoadUnaligned(Pointer(block + lastOffset_)), last_));
    }
    candidates &= BitsFrom(block, Address(records_));
    if (lastStart - block < kWidth - 1) candidates &= (Mask{2} << (lastStart - block)) - 1;
    return Offer(block, candidates);
  }

  // Verifies each candidate start, in text order. True when the search is over.
  bool Offer(std::uintptr_t block, Mask candidates) noexcept {
    while (candidates != 0) {
      const unsigned char* at = Pointer(block + CountTrailingZeros(candidates));
      candidates &= candidates - 1;
      if (KeyOccursAt(at, key_) && tracker_.Offer(at)) return true;
    }
    return false;
  }

  static std::uintptr_t Address(const unsigned char* p) noexcept {
    return reinterpret_cast<std::uintptr_t>(p);
  }
  // Block arithmetic is done on addresses, never on pointers past the text, so that no pointer
  // is formed that the language does not allow; only addresses known to be safe are loaded.
  static const unsigned char* Pointer(std::uintptr_t address) noexcept {
    return reinterpret_cast<const unsigned char*>(address);  // NOLINT(performance-no-int-to-ptr)
  }
  static std::uintptr_t AlignDown(std::uintptr_t address) noexcept {
    return address & ~(kWidth - 1);
  }
  // The bits of the block at `block` that stand for addresses from `from` on.
  static Mask BitsFrom(std::uintptr_t block, std::uintptr_t from) noexcept {
    return from <= block ? ~Mask{0} : ~Mask{0} << (from - block);
  }
  static unsigned CountTrailingZeros(Mask mask) noexcept {
    return static_cast<unsigned>(sizeof(Mask) > 4 ? __builtin_ctzll(mask)
                                                  : __builtin_ctz(static_cast<unsigned>(mask)));
  }

  // The probes first: vectors want the widest alignment.
  typename Ops::Probe first_;
  typename Ops::Probe last_;
  typename Ops::Probe middle_;
  const unsigned char* records_;
  const FoldedKey& key_;
  TierTracker tracker_;
  std::uintptr_t lastOffset_;
  std::uintptr_t middleOffset_;
  std::uintptr_t checked_ = 0;          // aligned blocks before this one hold no NUL
  const unsigned char* end_ = nullptr;  // the text's NUL, once a block has shown it
  ScanFn scan_;
};

}  // namespace vq
