// The vector search: one algorithm, written once, instantiated per instruction set.
//
// It finds candidate starts of the key with the "two bytes" filter of SIMD substring search: a
// position is a candidate when two chosen bytes of the key (the anchor and the partner, folded)
// match at their places from it. Where the two agree, a third byte of the key is compared before
// the loop is left. Which three bytes the loop compares is chosen for the text at hand, from a
// survey of text it has passed (probe_choice.h); the steps before and after the loop, which find
// where the text begins and ends, always filter on the first and the last byte. Candidates are
// verified byte by byte and handed to the TierTracker, which ends the search at the first framed
// match.
//
// The text's length is unknown until its NUL, and the last-byte loads run ahead of the position
// being examined. Memory safety rests on one argument: an aligned block of W bytes never crosses
// a page boundary (W divides the page size), so reading any byte of an aligned block that holds
// at least one byte of the text (its NUL included) cannot fault. The search therefore checks
// aligned blocks for the NUL ahead of every unaligned load, and never loads from a block that
// lies past the block holding the NUL.
//
// The loop loads each block aligned at the anchor's place, and the partner's and the third's
// windows at most key.size - 1 bytes further on, never before: the anchor is the leftmost of the
// three. A candidate found at anchor position a starts at a - anchor. `next_` marks the first
// start not yet examined: no start is offered twice or out of order, and the loop always resumes
// at the pair of blocks that holds the anchor of `next_`, so that none is skipped either, also
// where the anchor changes.
//
// Sizes. Safety rests on the block width, on the NUL check ahead of the loads (Ahead) and on the
// survey reading only text the loop has passed: at most one stretch back from a checkpoint, and at
// most key.size - 1 bytes past it (SearchSizes checks survey <= stretch). Everything else is
// tuning, free to change without touching the argument: the stretch, the survey's length, the
// chance passes that call for a survey, how often the loop looks at its checkpoint, and the
// prefetch distance. The plug-in's sizes are kShippedSizes; tests run the same code with
// kSmallSizes, and compile it once more with a SearchTrace that reports every start examined.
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
#include "lookup/key_search.h"
#include "lookup/match_tiers.h"
#include "lookup/probe_choice.h"
#include "lookup/search_trace.h"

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

// kTraced: the test build's instantiation, which reports its work to a SearchTrace.
template <class Ops, bool kTraced = false>
class VectorKeySearch {
 public:
  using Mask = typename Ops::Mask;  // bit i stands for byte i of a block
  static constexpr std::uintptr_t kWidth = Ops::kWidth;
  static_assert(kWidth <= 8 * sizeof(Mask) && 4096 % (2 * kWidth) == 0,
                "a block fills its mask, and pairs of blocks tile a page");
  static_assert(kSurveyedKeyLength < 2 * kWidth && 64 % kWidth == 0,
                "anchors differ by less than a pair; surveys are whole blocks");

  VectorKeySearch(const unsigned char* records, const FoldedKey& key, const SearchSizes& sizes,
                  SearchTrace* trace = nullptr) noexcept
      : first_(Ops::MakeProbe(key.At(0))),
        last_(Ops::MakeProbe(key.At(key.size - 1))),
        records_(records),
        key_(key),
        tracker_(records, key),
        lastOffset_(key.size - 1),
        next_(Address(records)),
        stretchBytes_(sizes.stretch()),
        surveyBytes_(sizes.survey()),
        bytesPerPass_(sizes.bytesPerPass()),
        trace_(trace) {}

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
    // with a NUL in it is handed to the careful path, which finds where the text ends. It starts
    // with the key's first, last and middle byte. A key that can be surveyed is scanned in
    // stretches; where the probes passed by chance often in a stretch, its end is surveyed and
    // the next stretch is searched with the bytes the survey chose.
    const std::uintptr_t ahead = Ahead();
    CheckBlocksBefore(block + ahead);
    if (end_ == nullptr) {
      Loop loop(key_, DefaultProbePlan(key_), key_.size == kSurveyedKeyLength);
      std::uintptr_t stretch = AlignDown(Address(records_));
      std::uintptr_t checkpoint = stretch + stretchBytes_;
      std::uintptr_t passes = 0;
      std::uintptr_t expected = 0;  // chance matches the survey counted for the chosen pair
      for (;;) {
        const Hit hit = loop.Scan(block, ahead, checkpoint);
        // The scan passed every start whose anchor lies before the pair it stopped at.
        Passed(block - loop.plan.anchor, hit.block - loop.plan.anchor);
        block = hit.block;
        passes += hit.passes;
        if (hit.nul) break;
        if (hit.checkpoint) {
          if constexpr (kTraced) trace_->Checkpoint(block);
          const std::uintptr_t length = block - stretch;
          if (passes * bytesPerPass_ >= length && passes * surveyBytes_ >= 2 * expected * length) {
            const Choice choice = Survey(block - surveyBytes_, block);
            if constexpr (kTraced) trace_->Surveyed(block, loop.plan, choice.plan);
            loop = Loop(key_, choice.plan, true);
            expected = choice.together;
          }
          stretch = block;
          checkpoint = block + stretchBytes_;
          passes = 0;
        } else {
          const std::uintptr_t starts = block - loop.plan.anchor;
          if (Offer(starts, hit.candidates0) || Offer(starts + kWidth, hit.candidates1)) {
            return tracker_.Winner();
          }
          next_ = starts + 2 * kWidth;
        }
        // Resume at the pair that holds the anchor of the first start not yet examined: after a
        // pair of candidates the next pair; after a survey moved the anchor left, the pair just
        // scanned, whose last starts the new anchor puts there.
        block = AlignDownToPair(next_ + loop.plan.anchor);
      }
      checked_ = block + ahead;
      block = AlignDown(next_);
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
    bool checkpoint;  // the scan reached its limit (a bounded scan only)
    unsigned passes;  // pairs where anchor and partner agreed (counted by a bounded scan only)
  };

  // Two blocks per step from `block` until a pair shows a candidate (as anchor positions) or a
  // NUL, or (kBounded) until `block` has reached `limit`, which is looked at every fourth step
  // (at every step, that compare alone cost 5 to 25 % in the cache on Zen 5). Invariant: every
  // aligned block before block + ahead holds no NUL; block + ahead starts a pair of blocks (a
  // 2W-aligned region, which never crosses a page); and the windows of both blocks, at most
  // key.size - 1 bytes on, end before that pair does. So every load of a step touches only pages
  // that hold text, whether or not the pair holds the NUL.
  //
  // Kept apart and free of calls so that the compiler holds the probes and positions in
  // registers; with a call in the loop it keeps them in memory and reloads them every step.
  //
  // Each step prefetches the lines kPrefetchDistance ahead. A prefetch never faults, so it may
  // reach past the text's end and its page.
  //
  // Only a letter needs the case fold (an OR before the compare); the loop is made once for each
  // combination of probes, so a digit or a comma costs one compare and nothing more.
  template <bool kFoldAnchor, bool kFoldPartner, bool kBounded>
  [[gnu::noinline]] VQ_READS_WHOLE_BLOCKS static Hit Scan(
      std::uintptr_t block, std::uintptr_t ahead, std::uintptr_t limit,
      const typename Ops::Probe anchor, const typename Ops::Probe partner,
      const typename Ops::Probe third, std::uintptr_t partnerOffset,
      std::uintptr_t thirdOffset) noexcept {
    unsigned passes = 0;
    for (unsigned step = 0;; block += 2 * kWidth, ++step) {
      if constexpr (kBounded) {
        if (step % 4 == 0 && block >= limit) return {block, 0, 0, false, true, passes};
      }
      const std::uintptr_t checked = block + ahead;
      for (std::uintptr_t line = 0; line < 2 * kWidth; line += 64) {
        __builtin_prefetch(Pointer(block + kPrefetchDistance + line));
      }
      // min(a, b) has a zero byte exactly where a or b has one: one compare for both blocks.
      const auto nul = Ops::IsNul(Ops::Min(Ops::LoadAligned(Pointer(checked)),
                                           Ops::LoadAligned(Pointer(checked + kWidth))));
      const auto candidates0 = Ops::And(
          Match<kFoldAnchor>(Ops::LoadAligned(Pointer(block)), anchor),
          Match<kFoldPartner>(Ops::LoadUnaligned(Pointer(block + partnerOffset)), partner));
      const auto candidates1 =
          Ops::And(Match<kFoldAnchor>(Ops::LoadAligned(Pointer(block + kWidth)), anchor),
                   Match<kFoldPartner>(Ops::LoadUnaligned(Pointer(block + kWidth + partnerOffset)),
                                       partner));
      if (Ops::AnySet(Ops::Or(candidates0, candidates1), nul)) [[unlikely]] {
        if constexpr (kBounded) ++passes;
        // The third probe before leaving the loop: each exit costs far more than these compares
        // (measured on data dense in hex digits, where two bytes agree by chance about once a
        // kilobyte: a fifth of the time of a full scan). Its window lies no further on than the
        // partner's, so it is as safe to load.
        const auto refined0 = Ops::And(
            candidates0, Ops::Matches(Ops::LoadUnaligned(Pointer(block + thirdOffset)), third));
        const auto refined1 = Ops::And(
            candidates1,
            Ops::Matches(Ops::LoadUnaligned(Pointer(block + kWidth + thirdOffset)), third));
        if (Ops::AnySet(Ops::Or(refined0, refined1), nul)) {
          return {block,
                  Ops::MoveMask(refined0),
                  Ops::MoveMask(refined1),
                  Ops::MoveMask(nul) != 0,
                  false,
                  passes};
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

  using ScanFn = Hit (*)(std::uintptr_t, std::uintptr_t, std::uintptr_t, typename Ops::Probe,
                         typename Ops::Probe, typename Ops::Probe, std::uintptr_t,
                         std::uintptr_t) noexcept;
  template <bool kBounded>
  static ScanFn PickScan(bool foldAnchor, bool foldPartner) noexcept {
    if (foldAnchor) return foldPartner ? &Scan<true, true, kBounded> : &Scan<true, false, kBounded>;
    return foldPartner ? &Scan<false, true, kBounded> : &Scan<false, false, kBounded>;
  }

  // The hot loop's probes for a plan, and the Scan made for them.
  struct Loop {
    typename Ops::Probe anchor;
    typename Ops::Probe partner;
    typename Ops::Probe third;
    ProbePlan plan;
    ScanFn scan;

    Loop(const FoldedKey& key, ProbePlan chosen, bool bounded) noexcept
        : anchor(Ops::MakeProbe(key.At(chosen.anchor))),
          partner(Ops::MakeProbe(key.At(chosen.partner))),
          third(Ops::MakeProbe(key.At(chosen.third))),
          plan(chosen),
          scan(bounded ? PickScan<true>(IsFoldedLetter(key.At(chosen.anchor)),
                                        IsFoldedLetter(key.At(chosen.partner)))
                       : PickScan<false>(IsFoldedLetter(key.At(chosen.anchor)),
                                         IsFoldedLetter(key.At(chosen.partner)))) {}

    [[nodiscard]] Hit Scan(std::uintptr_t block, std::uintptr_t ahead,
                           std::uintptr_t limit) const noexcept {
      return scan(block, ahead, limit, anchor, partner, third, plan.partner - plan.anchor,
                  plan.third - plan.anchor);
    }
  };

  // The survey looks at the last surveyBytes_ of a stretch (2 KB in the plug-in: some twenty
  // records, enough to tell a pair of bytes that matches in one field of ten from one that
  // matches in every record). It costs about what 60 chance passes do (some 0.3 us in the cache),
  // so it is made only where the probes passed by chance once every bytesPerPass_ (1 KB) or more,
  // and, after a survey, twice as often as it counted for the bytes it chose; a key whose bytes
  // are rare in the text passes none. A checkpoint every stretchBytes_ (64 KB) catches a text
  // whose fields change further on.

  // For the block at `block`, which key bytes match at their places: bit b of masks[p] when the
  // key's byte p matches the text at block + b + p.
  VQ_READS_WHOLE_BLOCKS static void MatchMasks(std::uintptr_t block,
                                               const typename Ops::Probe* probes,
                                               Mask* masks) noexcept {
#pragma GCC unroll 8
    for (std::size_t p = 0; p < kSurveyedKeyLength; ++p) {
      masks[p] = Ops::MoveMask(Ops::Matches(Ops::LoadUnaligned(Pointer(block + p)), probes[p]));
    }
  }

  struct Choice {
    ProbePlan plan;
    unsigned together;  // how often its anchor and partner matched together in the survey
  };

  // Chooses the hot loop's probes (probe_choice.h) from the starts in the aligned blocks from
  // `from` up to `end`, which the hot loop has passed: every aligned block before end + Ahead()
  // holds text and no NUL, and the loads reach at most key.size - 1 bytes past `end`. Starts just
  // before the text may be counted too; they only make the survey rougher.
  // The key has kSurveyedKeyLength bytes, so the loops unroll and the masks stay in registers
  // (kept in memory they cost ten times as much: 2 us a survey on Zen 5).
  [[nodiscard]] VQ_READS_WHOLE_BLOCKS Choice Survey(std::uintptr_t from,
                                                    std::uintptr_t end) const noexcept {
    constexpr std::size_t kSize = kSurveyedKeyLength;
    SurveyCounts counts{};
    typename Ops::Probe probeArray[kSize];
    Mask maskArray[kSize];
    typename Ops::Probe* const probes = probeArray;
    Mask* const masks = maskArray;
    for (std::size_t p = 0; p < kSize; ++p) probes[p] = Ops::MakeProbe(key_.At(p));

    for (std::uintptr_t block = from; block < end; block += kWidth) {
      MatchMasks(block, probes, masks);
#pragma GCC unroll 8
      for (std::size_t i = 0; i < kSize; ++i) {
        counts.Single(i) += Count(masks[i]);
#pragma GCC unroll 8
        for (std::size_t j = i + 1; j < kSize; ++j) {
          if (PairAllowed(kSize, i, j)) counts.Pair(i, j) += Count(masks[i] & masks[j]);
        }
      }
    }
    Choice choice{ChoosePair(counts), 0};
    ProbePlan& plan = choice.plan;
    choice.together = counts.Pair(plan.anchor, plan.partner);
    for (std::uintptr_t block = from; block < end; block += kWidth) {
      MatchMasks(block, probes, masks);
      const Mask both = masks[plan.anchor] & masks[plan.partner];
#pragma GCC unroll 8
      for (std::size_t p = 0; p < kSize; ++p) counts.Together(p) += Count(both & masks[p]);
    }
    plan.third = ChooseThird(counts, plan);
    return choice;
  }

  static unsigned Count(Mask mask) noexcept {
    return static_cast<unsigned>(sizeof(Mask) > 4
                                     ? __builtin_popcountll(mask)
                                     : __builtin_popcount(static_cast<unsigned>(mask)));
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
    if (lastStart - block < kWidth - 1) candidates &= (Mask{2} << (lastStart - block)) - 1;
    if (Offer(block, candidates)) return true;
    next_ = block + kWidth;
    return false;
  }

  // Verifies each candidate start from `next_` on (the starts are those of the block at `block`),
  // in text order. True when the search is over.
  bool Offer(std::uintptr_t block, Mask candidates) noexcept {
    if constexpr (kTraced) {
      const std::uintptr_t from = next_ > block ? next_ : block;
      if (from < block + kWidth) trace_->Examined(from, block + kWidth);
    }
    candidates &= BitsFrom(block, next_);
    while (candidates != 0) {
      const unsigned char* at = Pointer(block + CountTrailingZeros(candidates));
      candidates &= candidates - 1;
      if constexpr (kTraced) trace_->Verified(Address(at));
      if (KeyOccursAt(at, key_) && tracker_.Offer(at)) return true;
    }
    return false;
  }

  // The hot loop passed the starts from `from` up to `to` as no candidates; those before `next_`
  // it had examined already.
  void Passed(std::uintptr_t from, std::uintptr_t to) noexcept {
    if (from < next_) from = next_;
    if (from >= to) return;
    if constexpr (kTraced) trace_->Examined(from, to);
    next_ = to;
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
  static std::uintptr_t AlignDownToPair(std::uintptr_t address) noexcept {
    return address & ~(2 * kWidth - 1);
  }
  // The bits of the block at `block` that stand for addresses from `from` on (none when `from`
  // lies beyond the block, as after a survey moved the anchor left and the loop scans a pair
  // again).
  static Mask BitsFrom(std::uintptr_t block, std::uintptr_t from) noexcept {
    if (from <= block) return ~Mask{0};
    return from - block < kWidth ? ~Mask{0} << (from - block) : Mask{0};
  }
  static unsigned CountTrailingZeros(Mask mask) noexcept {
    return static_cast<unsigned>(sizeof(Mask) > 4 ? __builtin_ctzll(mask)
                                                  : __builtin_ctz(static_cast<unsigned>(mask)));
  }

  // The probes of the careful steps first: vectors want the widest alignment.
  typename Ops::Probe first_;
  typename Ops::Probe last_;
  const unsigned char* records_;
  const FoldedKey& key_;
  TierTracker tracker_;
  std::uintptr_t lastOffset_;
  std::uintptr_t next_;                 // the first start not yet examined
  std::uintptr_t checked_ = 0;          // aligned blocks before this one hold no NUL
  const unsigned char* end_ = nullptr;  // the text's NUL, once a block has shown it
  std::uintptr_t stretchBytes_;
  std::uintptr_t surveyBytes_;
  std::uintptr_t bytesPerPass_;
  SearchTrace* trace_;  // only the traced instantiation reports to it
};

}  // namespace vq
