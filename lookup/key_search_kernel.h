// The vector search: one algorithm, written once, instantiated per instruction set.
//
// It finds candidate starts of the key with the "two bytes" filter of SIMD substring search: a
// position is a candidate when two chosen bytes of the key (the anchor and the partner, folded)
// match at their places from it. Where the two agree, a third byte of the key is compared before
// the loop is left, and an 8-byte key is compared whole. Which three bytes the loop compares is
// chosen for the text at hand, from a survey of text it has passed (probe_choice.h); the steps
// before and after the loop, which find where the text begins and ends, always filter on the
// first and the last byte. Candidates are verified byte by byte and handed to the TierTracker,
// which ends the search at the first framed match.
//
// The text's length is unknown until its NUL, and the window loads run ahead of the position
// being examined. Memory safety rests on one argument: an aligned block of W bytes, or a group of
// blocks aligned to its size, never crosses a page boundary (it divides the page size), so
// reading any byte of an aligned block or group that holds at least one byte of the text (its NUL
// included) cannot fault. The hot loop therefore checks the groups kNulAhead ahead of the one it
// searches for the NUL, and its windows, at most key.size - 1 bytes past a block, end before the
// group being checked does; the steps outside the loop check blocks one by one. Nothing is loaded
// from a block or group that lies past the one holding the NUL.
//
// The loop loads each block aligned at the anchor's place, and the partner's and the third's
// windows further on, never before: the anchor is the leftmost of the three. A candidate found at
// anchor position a starts at a - anchor. `next_` marks the first start not yet examined: no
// start is offered twice or out of order, and the loop always resumes at the group of blocks that
// holds the anchor of `next_`, so that none is skipped either, also where the anchor changes.
//
// Sizes. Safety rests on the block width, the group, kNulAhead and the survey reading only text
// the loop has passed: at most a survey's length back from a checkpoint, which lies at least that
// far into the text, and at most key.size - 1 bytes past it. Everything else is tuning, free to
// change without touching the argument: the stretch, the survey's length, the chance passes that
// call for a survey, where the text counts as streaming, when the loop compares all three probes,
// how often it looks at its checkpoint, and the prefetch distance. The plug-in's sizes are
// kShippedSizes; tests run the same code with kSmallSizes, and compile it once more with a
// SearchTrace that reports every start examined.
//
// An instruction-set layer `Ops` provides: Vec, Mask, kWidth, Probe (a folded byte to compare
// against) and MakeProbe; LoadAligned, LoadUnaligned; Matches (case folded), IsNul and MoveMask
// for the careful steps and the survey (they may work on vectors, which MoveMask turns into a
// Mask, or on mask registers directly); Min (bytewise unsigned); and the hot loop's marks:
// MarkFolded and MarkExact (the bytes that match a probe), Both, Either, NulMarks, AnyMark and
// Marks, in whatever form suits the instruction set (a zero byte, or 0xFF). Its tuning: kBlocks
// (blocks in a group, a step of the loop), kNulAhead (groups; 1 means the NUL check's loads are
// the next step's anchor blocks) and kThreeWhenPairAloneOnceIn (0: never compare all three probes
// in every step).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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
  static constexpr std::size_t kBlocks = Ops::kBlocks;  // blocks in a group, a step of the loop
  static constexpr std::uintptr_t kNulAhead = Ops::kNulAhead;  // groups; 1: the anchors' own loads
  static constexpr std::uintptr_t kGroup = kBlocks * kWidth;
  static_assert(kWidth <= 8 * sizeof(Mask) && 4096 % kGroup == 0,
                "a block fills its mask, and groups of blocks tile a page");
  static_assert(kLongestVectorKey - 1 <= kNulAhead * kGroup && kSurveyedKeyLength < kGroup &&
                    64 % kWidth == 0,
                "windows end before the group being checked does; anchors differ by less than a "
                "group; surveys are whole blocks");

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
        streamingBytes_(sizes.streaming()),
        trace_(trace) {}

  VQ_READS_WHOLE_BLOCKS const unsigned char* Run() noexcept {
    std::uintptr_t block = AlignDown(Address(records_));
    checked_ = block;

    // The first block holds bytes before the text: take it on the careful path, and the blocks
    // after it up to a group boundary, where the hot loop starts.
    do {
      if (CarefulStep(block)) return tracker_.Winner();
      block += kWidth;
    } while (end_ == nullptr && block % kGroup != 0);

    // The hot loop: Scan runs on until a group of blocks shows a candidate, or the group it checks
    // a NUL; from there the careful path finds where the text ends. It starts with the key's
    // first, last and middle byte, and runs in stretches: at the end of each it may change its
    // probes and its mode (NextLoop).
    CheckBlocksBefore(block + kNulAhead * kGroup);
    if (end_ == nullptr) {
      Loop loop(key_, DefaultProbePlan(key_), Mode{false, false});
      const std::uintptr_t start = AlignDown(Address(records_));
      Stretch stretch{start, start + FirstStretchBytes(), 0, 0, 0};
      for (;;) {
        const Hit hit = loop.Scan(block, stretch.checkpoint);
        // The scan passed every start whose anchor lies before the group it stopped at.
        Passed(block - loop.plan.anchor, hit.group - loop.plan.anchor);
        block = hit.group;
        stretch.passes += hit.passes;
        stretch.thirdFailed += hit.thirdFailed;
        if (hit.nul) break;
        if (hit.checkpoint) {
          NextLoop(loop, block, block - start, stretch);
          if constexpr (kTraced) trace_->Checkpoint(block, loop.mode.three, loop.mode.prefetch);
          stretch = {block, block + stretchBytes_, 0, 0, stretch.expected};
        } else {
          const std::uintptr_t starts = block - loop.plan.anchor;
          for (std::size_t j = 0; j < kBlocks; ++j) {
            if (Offer(starts + j * kWidth, hit.candidates[j])) return tracker_.Winner();
          }
          next_ = starts + kGroup;
        }
        // Resume at the group that holds the anchor of the first start not yet examined: after
        // candidates the next group; after a survey moved the anchor left, the group just
        // scanned, whose last starts the new anchor puts there.
        block = AlignDownToGroup(next_ + loop.plan.anchor);
      }
      checked_ = block + kNulAhead * kGroup;  // the group there holds the NUL
      block = AlignDown(next_);
    }

    while (!CarefulStep(block)) block += kWidth;
    return tracker_.Winner();
  }

 private:
  // An 8-byte key as one word: a text word matches where (word | fold) == value.
  struct KeyWord {
    std::uint64_t value;
    std::uint64_t fold;
    bool whole;  // false for keys of other lengths, which the loop does not compare whole
  };
  static KeyWord MakeKeyWord(const FoldedKey& key) noexcept {
    KeyWord word{0, 0, key.size == sizeof(std::uint64_t)};
    if (!word.whole) return word;
    for (std::size_t i = 0; i < key.size; ++i) {
      const ProbeBytes bytes = ProbeFor(key.At(i));
      word.value |= std::uint64_t{static_cast<unsigned char>(bytes.target)} << (8 * i);
      word.fold |= std::uint64_t{static_cast<unsigned char>(bytes.fold)} << (8 * i);
    }
    return word;
  }

  // What the hot loop compares, for a plan: the three probes, where the partner's and the third's
  // windows lie from the anchor's, and the key as one word.
  struct Probes {
    typename Ops::Probe anchor;
    typename Ops::Probe partner;
    typename Ops::Probe third;
    std::uintptr_t anchorIndex;
    std::uintptr_t partnerOffset;
    std::uintptr_t thirdOffset;
    KeyWord word;
  };

  // Of the candidates of the block at `block` (as anchor positions), those where an 8-byte key
  // occurs whole, the chance ones dropped without leaving the loop; for other keys all of them.
  // A candidate's 8 bytes lie within the group and the next, or (anchor > 0) at most the anchor
  // before the block, in the text the loop has passed.
  VQ_READS_WHOLE_BLOCKS static Mask Occurrences(Mask candidates, std::uintptr_t block,
                                                const Probes& probes) noexcept {
    if (!probes.word.whole) return candidates;
    Mask found = 0;
    for (Mask left = candidates; left != 0; left &= left - 1) {
      const unsigned bit = CountTrailingZeros(left);
      std::uint64_t word = 0;
      std::memcpy(&word, Pointer(block - probes.anchorIndex + bit), sizeof word);
      if ((word | probes.word.fold) == probes.word.value) found |= Mask{1} << bit;
    }
    return found;
  }

  // The loop's mode: whether it compares all three probes in every step, and whether it asks for
  // the text ahead.
  struct Mode {
    bool three;
    bool prefetch;
    friend bool operator==(const Mode&, const Mode&) = default;
  };

  // The stretch being scanned: where it began, where its checkpoint lies, how often the loop's
  // filter passed in it (and of those, how often the third probe then failed), and how often the
  // last survey expected its pair (or three) to pass.
  struct Stretch {
    std::uintptr_t from;
    std::uintptr_t checkpoint;
    std::uintptr_t passes;
    std::uintptr_t thirdFailed;
    std::uintptr_t expected;
  };

  // The first checkpoint comes early where the layer uses the three-probe mode, so that a text
  // dense in chance passes gets it before much of the text is scanned, but no earlier than a
  // survey's length into the text.
  [[nodiscard]] std::uintptr_t FirstStretchBytes() const noexcept {
    if (Ops::kThreeWhenPairAloneOnceIn == 0) return stretchBytes_;
    return stretchBytes_ / 8 > surveyBytes_ ? stretchBytes_ / 8 : surveyBytes_;
  }

  struct Hit {
    std::uintptr_t group;  // the group that stopped the scan
    Mask candidates[kBlocks];
    bool nul;              // the group kNulAhead on holds the NUL
    bool checkpoint;       // the scan reached its limit
    unsigned passes;       // groups where the filter passed (anchor and partner; kThree: all three)
    unsigned thirdFailed;  // of those, groups where the third probe then matched nowhere
  };

  // A group of kBlocks blocks per step from `group` until one shows a candidate (as anchor
  // positions) or the group kNulAhead on a NUL, or until `group` has reached `limit`, which is
  // looked at every fourth step (at every step, that compare alone cost 5 to 25 % in the cache on
  // Zen 5).
  //
  // Invariant: every block before group + kNulAhead * kGroup holds no NUL. A step checks the
  // group there; it is kGroup-aligned, so it lies within one page, and that page holds text. The
  // windows of the step's blocks reach at most key.size - 1 <= kNulAhead * kGroup bytes past the
  // group, so they end before the checked group does. So every load touches only pages that hold
  // text. With kNulAhead 1 the check's loads are the anchor's blocks of the next step.
  //
  // The filter marks the bytes that match each probe and keeps the marks of both (Both); one test
  // a step covers the group's candidates and the checked group's NUL (Either). Where the pair
  // passes, the third probe is compared before the loop is left (kThree: in every step), and for
  // an 8-byte key the candidates are compared whole, so that only real occurrences leave the
  // loop: each exit costs far more than a step.
  //
  // Kept apart and free of calls so that the compiler holds the probes and positions in
  // registers; with a call in the loop it keeps them in memory and reloads them every step. The
  // loops over a group's blocks are unrolled, so that no block is kept in memory either.
  //
  // kPrefetch: each step asks for the lines kPrefetchDistance ahead. A prefetch never faults, so
  // it may reach past the text's end and its page.
  //
  // Only a letter needs the case fold; the loop is made once for each combination of probes, so
  // a digit or a comma costs one operation and nothing more.
  template <bool kFoldAnchor, bool kFoldPartner, bool kThree, bool kPrefetch>
  [[gnu::noinline]] VQ_READS_WHOLE_BLOCKS static Hit Scan(std::uintptr_t group,
                                                          std::uintptr_t limit,
                                                          const Probes probes) noexcept {
    using Vec = typename Ops::Vec;
    unsigned passes = 0;
    unsigned thirdFailed = 0;
    Vec blocks[kBlocks];
    if constexpr (kNulAhead == 1) {
#pragma GCC unroll 4
      for (std::size_t j = 0; j < kBlocks; ++j) {
        blocks[j] = Ops::LoadAligned(Pointer(group + j * kWidth));
      }
    }
    for (unsigned step = 0;; group += kGroup, ++step) {
      if (step % 4 == 0 && group >= limit) return {group, {}, false, true, passes, thirdFailed};
      if constexpr (kPrefetch) {
        for (std::uintptr_t line = 0; line < kGroup; line += 64) {
          __builtin_prefetch(Pointer(group + kPrefetchDistance + line));
        }
      }
      Vec next[kBlocks];
      Vec marks[kBlocks];
#pragma GCC unroll 4
      for (std::size_t j = 0; j < kBlocks; ++j) {
        const std::uintptr_t block = group + j * kWidth;
        if constexpr (kNulAhead > 1) blocks[j] = Ops::LoadAligned(Pointer(block));
        next[j] = Ops::LoadAligned(Pointer(group + kNulAhead * kGroup + j * kWidth));
        marks[j] =
            Ops::Both(Mark<kFoldAnchor>(blocks[j], probes.anchor),
                      Mark<kFoldPartner>(Ops::LoadUnaligned(Pointer(block + probes.partnerOffset)),
                                         probes.partner));
        if constexpr (kThree) marks[j] = Ops::Both(marks[j], ThirdMarks(block, probes));
      }
      Vec nul = next[0];
#pragma GCC unroll 4
      for (std::size_t j = 1; j < kBlocks; ++j) nul = Ops::Min(nul, next[j]);
      nul = Ops::NulMarks(nul);
      Vec all = nul;
#pragma GCC unroll 4
      for (std::size_t j = 0; j < kBlocks; ++j) all = Ops::Either(all, marks[j]);
      if (Ops::AnyMark(all)) [[unlikely]] {
        ++passes;
        if constexpr (!kThree) {
          // Where the pair agreed, the third probe, before anything else.
          all = nul;
#pragma GCC unroll 4
          for (std::size_t j = 0; j < kBlocks; ++j) {
            marks[j] = Ops::Both(marks[j], ThirdMarks(group + j * kWidth, probes));
            all = Ops::Either(all, marks[j]);
          }
        }
        if (!kThree && !Ops::AnyMark(all)) ++thirdFailed;
        if (kThree || Ops::AnyMark(all)) {
          Hit hit{group, {}, Ops::Marks(nul) != 0, false, passes, thirdFailed};
          Mask any = 0;
#pragma GCC unroll 4
          for (std::size_t j = 0; j < kBlocks; ++j) hit.candidates[j] = Ops::Marks(marks[j]);
          for (std::size_t j = 0; j < kBlocks; ++j) {
            hit.candidates[j] = Occurrences(hit.candidates[j], group + j * kWidth, probes);
            any |= hit.candidates[j];
          }
          if (any != 0 || hit.nul) return hit;
        }
      }
      if constexpr (kNulAhead == 1) {
#pragma GCC unroll 4
        for (std::size_t j = 0; j < kBlocks; ++j) blocks[j] = next[j];
      }
    }
  }

  // The third probe's marks for the block at `block`. Its window lies no further on than the
  // partner's, so it is as safe to load.
  VQ_READS_WHOLE_BLOCKS static typename Ops::Vec ThirdMarks(std::uintptr_t block,
                                                            const Probes& probes) noexcept {
    return Mark<true>(Ops::LoadUnaligned(Pointer(block + probes.thirdOffset)), probes.third);
  }

  // The bytes of `v` that match the probe, marked as the layer marks them.
  template <bool kFold>
  static typename Ops::Vec Mark(typename Ops::Vec v, const typename Ops::Probe& probe) noexcept {
    if constexpr (kFold) {
      return Ops::MarkFolded(v, probe);
    } else {
      return Ops::MarkExact(v, probe);
    }
  }

  // From main memory the hardware prefetchers alone did not keep the loop fed: its window loads
  // span two cache lines (always, for 64-byte blocks), and on an AMD EPYC (Zen 5) the AVX-512 loop
  // ran at 1.2 to 1.7 times strlen on 100 MB, its loads alone at 1.5 (1.1 with the windows
  // aligned). Asking for each line 16 KB ahead brought every path to 1.0 to 1.2 there, with
  // AVX-512 level with AVX2 (medians of interleaved runs; 8 KB left AVX-512 up to 6 % behind,
  // 4 KB and 2 KB did less, 32 KB no better), and cost nothing measurable in the cache.
  static constexpr std::uintptr_t kPrefetchDistance = 16384;

  using ScanFn = Hit (*)(std::uintptr_t, std::uintptr_t, Probes) noexcept;
  template <bool kThree, bool kPrefetch>
  static ScanFn PickScan(bool foldAnchor, bool foldPartner) noexcept {
    if (foldAnchor) {
      return foldPartner ? &Scan<true, true, kThree, kPrefetch>
                         : &Scan<true, false, kThree, kPrefetch>;
    }
    return foldPartner ? &Scan<false, true, kThree, kPrefetch>
                       : &Scan<false, false, kThree, kPrefetch>;
  }
  static ScanFn PickScan(Mode mode, bool foldAnchor, bool foldPartner) noexcept {
    if (mode.prefetch) {
      return mode.three ? PickScan<true, true>(foldAnchor, foldPartner)
                        : PickScan<false, true>(foldAnchor, foldPartner);
    }
    return mode.three ? PickScan<true, false>(foldAnchor, foldPartner)
                      : PickScan<false, false>(foldAnchor, foldPartner);
  }

  // The hot loop for a plan and a mode: its probes, and the Scan made for them.
  struct Loop {
    Probes probes;  // first: vectors want the widest alignment
    ScanFn scan;
    ProbePlan plan;
    Mode mode;

    Loop(const FoldedKey& key, ProbePlan chosen, Mode chosenMode) noexcept
        : probes{Ops::MakeProbe(key.At(chosen.anchor)),
                 Ops::MakeProbe(key.At(chosen.partner)),
                 Ops::MakeProbe(key.At(chosen.third)),
                 chosen.anchor,
                 chosen.partner - chosen.anchor,
                 chosen.third - chosen.anchor,
                 MakeKeyWord(key)},
          scan(PickScan(chosenMode, IsFoldedLetter(key.At(chosen.anchor)),
                        IsFoldedLetter(key.At(chosen.partner)))),
          plan(chosen),
          mode(chosenMode) {}

    [[nodiscard]] Hit Scan(std::uintptr_t group, std::uintptr_t limit) const noexcept {
      return scan(group, limit, probes);
    }
  };

  // At the checkpoint at `block`, `into` bytes into the text, after `stretch`: the loop for the
  // next stretch.
  //   - Beyond streamingBytes_ the text comes from the outer caches or memory: the loop asks for
  //     the text ahead and compares two probes, whose chance passes the memory's latency hides
  //     (there the third probe's loads only slowed the loop, by half on Zen 5).
  //   - Before, in the cache, each chance pass costs a mispredicted branch: where the pair passed
  //     and the third probe then failed in one group of kThreeWhenPairAloneOnceIn or more, the
  //     loop compares all three probes. Where the third passes as well, the three-probe loop
  //     would leave just as often, so those passes do not count.
  //   - An 8-byte key whose filter passed often is surveyed (probe_choice.h), from the first full
  //     stretch on.
  void NextLoop(Loop& loop, std::uintptr_t block, std::uintptr_t into, Stretch& stretch) noexcept {
    const std::uintptr_t length = block - stretch.from;
    const std::uintptr_t passes = stretch.passes;
    std::uintptr_t& expected = stretch.expected;
    Mode mode = loop.mode;
    if (into >= streamingBytes_) {
      mode = Mode{false, true};
    } else if (!mode.three && Ops::kThreeWhenPairAloneOnceIn != 0 &&
               stretch.thirdFailed * kGroup * Ops::kThreeWhenPairAloneOnceIn >= length) {
      mode.three = true;
    }
    if (mode != loop.mode) expected = 0;  // what passes now is another filter
    ProbePlan plan = loop.plan;
    // Not at the early first checkpoint: there a survey cost as much as all it saved on 256 KB
    // of hex data or English titles (7 to 10 % of the time on Zen 5).
    if (key_.size == kSurveyedKeyLength && into >= stretchBytes_ &&
        passes * bytesPerPass_ >= length && passes * surveyBytes_ >= 2 * expected * length) {
      const Choice choice = Survey(block - surveyBytes_, block);
      if constexpr (kTraced) trace_->Surveyed(block, loop.plan, choice.plan);
      plan = choice.plan;
      expected = mode.three ? choice.triple : choice.together;
    }
    if (mode != loop.mode || plan != loop.plan) loop = Loop(key_, plan, mode);
  }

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
    unsigned triple;    // how often all three did
  };

  // Chooses the hot loop's probes (probe_choice.h) from the starts in the aligned blocks from
  // `from` up to `end`, which the hot loop has passed: every aligned block before
  // end + kNulAhead * kGroup holds text and no NUL, and the loads reach at most key.size - 1
  // bytes past `end`. Starts just before the text may be counted too; they only make the survey
  // rougher.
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
    Choice choice{ChoosePair(counts), 0, 0};
    ProbePlan& plan = choice.plan;
    choice.together = counts.Pair(plan.anchor, plan.partner);
    for (std::uintptr_t block = from; block < end; block += kWidth) {
      MatchMasks(block, probes, masks);
      const Mask both = masks[plan.anchor] & masks[plan.partner];
#pragma GCC unroll 8
      for (std::size_t p = 0; p < kSize; ++p) counts.Together(p) += Count(both & masks[p]);
    }
    plan.third = ChooseThird(counts, plan);
    choice.triple = counts.Together(plan.third);
    return choice;
  }

  static unsigned Count(Mask mask) noexcept {
    return static_cast<unsigned>(sizeof(Mask) > 4
                                     ? __builtin_popcountll(mask)
                                     : __builtin_popcount(static_cast<unsigned>(mask)));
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
  static std::uintptr_t AlignDownToGroup(std::uintptr_t address) noexcept {
    return address & ~(kGroup - 1);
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
  std::uintptr_t streamingBytes_;
  SearchTrace* trace_;  // only the traced instantiation reports to it
};

}  // namespace vq
