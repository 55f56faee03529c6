// The hot loop of the vector search: a group of blocks a step, until a group shows candidates,
// the NUL check ahead finds the text's end, or the stretch reaches its checkpoint.
//
// It finds candidate starts of the key with the "two bytes" filter of SIMD substring search: a
// position is a candidate when two chosen bytes of the key (the anchor and the partner, folded)
// match at their places from it. Where the two agree, a third byte of the key is compared before
// the loop is left, and an 8-byte key is compared whole, so that only real occurrences leave it:
// each exit costs far more than a step. Which bytes it compares (ProbePlan) and in which mode it
// runs (LoopMode) are the plan's to choose (search_plan.h, probe_survey.h); the loop only counts
// what it saw, for the plan to read.
//
// Contract. Scan assumes what the walk (search_walk.h) establishes before every call: every
// aligned block before group + kNulAhead * kGroup holds text and no NUL. It keeps that true as it
// goes, by the page argument stated there, and loads nothing else. It returns at the first group
// (as anchor positions) that holds a candidate, or whose check kNulAhead groups on shows a NUL,
// or at the checkpoint; the starts whose anchors lie before the group it returns at were no
// candidates. Hit counts the groups where the filter passed and, of those, the groups where the
// third probe then failed.
//
// The loop loads each block aligned at the anchor's place, and the partner's and the third's
// windows further on, never before: the anchor is the leftmost of the three probes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lookup/folded_key.h"
#include "lookup/probe_choice.h"
#include "lookup/search_blocks.h"
#include "lookup/search_plan.h"

namespace vq {

// The instruction-set layer `Ops` provides: Vec, Mask, kWidth, Probe (a folded byte to compare
// against) and MakeProbe; LoadAligned, LoadUnaligned; Min (bytewise unsigned); and the marks:
// MarkFolded and MarkExact (the bytes that match a probe), Both, Either, NulMarks, AnyMark and
// Marks, in whatever form suits the instruction set (a zero byte, or 0xFF). Its tuning: kBlocks
// (blocks in a group, a step of the loop), kNulAhead (groups; 1 means the NUL check's loads
// are the next step's anchor blocks) and kKeepsMarks (where the filter passes, the third probe
// is compared with the step's marks kept, or the marks are made again out of the loop).
template <class Ops>
class HotLoop : Blocks<Ops> {
  using B = Blocks<Ops>;
  using B::CountTrailingZeros;
  using B::kBlocks;
  using B::kGroup;
  using B::kNulAhead;
  using B::kWidth;
  using B::Pointer;
  using typename B::Mask;

 public:
  // Where a scan stopped, and what it saw on the way.
  struct Hit {
    std::uintptr_t group;  // the group that stopped the scan
    Mask candidates[kBlocks];
    bool nul;              // the group kNulAhead on holds the NUL
    bool checkpoint;       // the scan reached its limit
    unsigned passes;       // groups where the filter passed (anchor and partner; kThree: all three)
    unsigned thirdFailed;  // of those, groups where the third probe then matched nowhere
  };

  struct Loop;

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
    typename Ops::Vec anchor;  // the probes' targets
    typename Ops::Vec partner;
    typename Ops::Vec third;
    typename Ops::Vec fold;  // what a letter's target is matched with OR-ed in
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

  // A group of kBlocks blocks per step from `group` until one shows a candidate (as anchor
  // positions) or the group kNulAhead on a NUL, or until `group` has reached `limit`, which is
  // looked at every fourth step (at every step, that compare alone cost 5 to 25 % in the cache on
  // Zen 5): the loop stops at the first group it looks at there, worked out before it starts.
  //
  // Each step NUL-checks the group kNulAhead on, as the page argument asks (search_walk.h); with
  // kNulAhead 1 the check's loads are the anchor's blocks of the next step.
  //
  // The filter marks the bytes that match each probe and keeps the marks of both (Both); one test
  // a step covers the group's candidates and the checked group's NUL (Either). Where it passes,
  // the third probe is compared before the loop is left (kThree: in every step), and for an
  // 8-byte key the candidates are compared whole, so that only real occurrences leave the loop:
  // each exit costs far more than a step.
  //
  // Registers. The probes, the fold and the positions stay in registers through the loop: in
  // 64-bit code (16 or 32 vector registers) with room to spare; in 32-bit code, what users run,
  // there are 8, so a step keeps only what its test needs. Where the filter passes it then makes
  // the marks again in a function of its own (MarksAgain), since a call in the loop itself makes
  // the compiler keep the probes in memory. A layer that would keep its marks (kKeepsMarks) checks
  // all three probes in the loop first, from the blocks loaded again (AllThreeOrNul), and most
  // chance passes end there without the call: 32-bit AVX2, 3 to 5 % faster on English titles and
  // hex columns (Zen 5). Not where the step carries the anchor marks (32-bit AVX-512), whose
  // step it would cost a register; and not on SSE2, which makes its marks again by choice (there
  // the check was level in 32-bit code and up to 15 % slower on hex columns in 64-bit code). The
  // loops over a group's blocks are unrolled, and each window's address moves with the group, so
  // that a load is a register and a constant. Held by tests/windows/check_hot_loops.pl on the
  // 32-bit DLL.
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
    const std::uintptr_t stop = StopAt(group, limit);
    unsigned passes = 0;
    unsigned thirdFailed = 0;
    // What a step carries to the next. With kNulAhead 1 the NUL check's loads are the next
    // step's blocks: 64-bit code carries them, as measured; 32-bit code, with 8 vector registers,
    // carries the anchor marks of two blocks instead, which frees the fold and a target for the
    // step, and carries nothing in the three-probe loop or for more blocks (it loads the blocks
    // again: the probes, the fold and the carried marks would leave no room for the step).
    constexpr Carry kCarry = kNulAhead != 1          ? Carry::kNothing
                             : sizeof(void*) == 8    ? Carry::kBlocks
                             : kThree || kBlocks > 2 ? Carry::kNothing
                                                     : Carry::kAnchorMarks;
    // Where the filter passes, the step's marks serve again where the layer keeps them (the
    // layer says what it measured); 32-bit code has too few registers to keep them through the
    // step, and makes them again out of the loop.
    constexpr bool kKeepMarks = sizeof(void*) == 8 && Ops::kKeepsMarks;
    constexpr bool kNulLast = kCarry == Carry::kAnchorMarks;
    static_assert(!(kNulLast && kKeepMarks),
                  "kept marks begin their third-probe test at the step's NUL check");
    Vec carried[kBlocks];
    if constexpr (kCarry != Carry::kNothing) {
#pragma GCC unroll 4
      for (std::size_t j = 0; j < kBlocks; ++j) {
        carried[j] = Ops::LoadAligned(Pointer(group + j * kWidth));
        if constexpr (kCarry == Carry::kAnchorMarks) {
          carried[j] = Mark<kFoldAnchor>(carried[j], probes.anchor, probes.fold);
        }
      }
    }
    std::uintptr_t partnerAt = group + probes.partnerOffset;
    std::uintptr_t thirdAt = group + probes.thirdOffset;
    for (;; group += kGroup, partnerAt += kGroup, thirdAt += kGroup) {
      if (group == stop) return {group, {}, false, true, passes, thirdFailed};
      if constexpr (kPrefetch) {
        for (std::uintptr_t line = 0; line < kGroup; line += 64) {
          __builtin_prefetch(Pointer(group + kPrefetchDistance + line));
        }
      }
      // The check of the group kNulAhead on, first: what the step's test holds from the start.
      // Where the anchor marks are carried (32-bit code), last instead: the step's windows and
      // marks are done with by then, and the blocks it loads stay in their registers.
      Vec next[kBlocks];
      Vec nul{};
      if constexpr (!kNulLast) {
        LoadGroup<false>(group + kNulAhead * kGroup, next);
        nul = NulMarks(next);
      }
      Vec marks[kBlocks];
      Vec all = nul;
#pragma GCC unroll 4
      for (std::size_t j = 0; j < kBlocks; ++j) {
        const std::uintptr_t block = group + j * kWidth;
        Vec anchorMarks;
        if constexpr (kCarry == Carry::kAnchorMarks) {
          anchorMarks = carried[j];
        } else {
          const Vec bytes =
              kCarry == Carry::kBlocks ? carried[j] : Ops::LoadAligned(Pointer(block));
          anchorMarks = Mark<kFoldAnchor>(bytes, probes.anchor, probes.fold);
        }
        marks[j] = Ops::Both(anchorMarks,
                             Mark<kFoldPartner>(Ops::LoadUnaligned(Pointer(partnerAt + j * kWidth)),
                                                probes.partner, probes.fold));
        if constexpr (kThree) {
          marks[j] =
              Ops::Both(marks[j], Mark<true>(Ops::LoadUnaligned(Pointer(thirdAt + j * kWidth)),
                                             probes.third, probes.fold));
        }
        all = kNulLast && j == 0 ? marks[j] : Ops::Either(all, marks[j]);
      }
      if constexpr (kNulLast) {
        LoadGroup<true>(group + kNulAhead * kGroup, next);
        all = Ops::Either(all, NulMarks(next));
      }
      if constexpr (kCarry != Carry::kNothing) {
#pragma GCC unroll 4
        for (std::size_t j = 0; j < kBlocks; ++j) {
          carried[j] = kCarry == Carry::kBlocks
                           ? next[j]
                           : Mark<kFoldAnchor>(next[j], probes.anchor, probes.fold);
        }
      }
      if (Ops::AnyMark(all)) [[unlikely]] {
        ++passes;
        // Where the pair agreed (kThree: all three): the starts where all three probes match.
        if constexpr (kKeepMarks) {
          if constexpr (!kThree) {
            // The third probe, before anything else.
            Vec three = nul;
#pragma GCC unroll 4
            for (std::size_t j = 0; j < kBlocks; ++j) {
              marks[j] = Ops::Both(marks[j], ThirdMarks(group + j * kWidth, probes));
              three = Ops::Either(three, marks[j]);
            }
            if (!Ops::AnyMark(three)) {
              ++thirdFailed;
              continue;
            }
          }
          Hit hit{group, {}, Ops::AnyMark(nul), false, passes, thirdFailed};
#pragma GCC unroll 4
          for (std::size_t j = 0; j < kBlocks; ++j) hit.candidates[j] = Ops::Marks(marks[j]);
          if (Occur(hit, probes) == Pass::kLeave) return hit;
        } else {
          if constexpr (!kThree && Ops::kKeepsMarks && kCarry != Carry::kAnchorMarks) {
            if (!AllThreeOrNul<kFoldAnchor, kFoldPartner>(group, probes)) {
              ++thirdFailed;
              continue;
            }
          }
          Hit hit{group, {}, false, false, passes, thirdFailed};
          const Pass pass = MarksAgain<kFoldAnchor, kFoldPartner>(hit, probes);
          if (pass == Pass::kLeave) return hit;
          if (!kThree && pass == Pass::kThirdFailed) ++thirdFailed;
        }
      }
    }
  }

  // What a step whose filter passed leads to.
  enum class Pass {
    kThirdFailed,   // no start of the group matches all three probes
    kNoOccurrence,  // some do, but an 8-byte key occurs at none of them
    kLeave,         // candidates, or the text's end: the loop is left with `hit`
  };

  // For the candidates of the group in `hit` (where all three probes match): for an 8-byte key
  // the ones where it occurs whole.
  VQ_READS_WHOLE_BLOCKS static Pass Occur(Hit& hit, const Probes& probes) noexcept {
    Mask any = 0;
    for (std::size_t j = 0; j < kBlocks; ++j) any |= hit.candidates[j];
    if (any == 0 && !hit.nul) return Pass::kThirdFailed;
    any = 0;
    for (std::size_t j = 0; j < kBlocks; ++j) {
      hit.candidates[j] = Occurrences(hit.candidates[j], hit.group + j * kWidth, probes);
      any |= hit.candidates[j];
    }
    return any != 0 || hit.nul ? Pass::kLeave : Pass::kNoOccurrence;
  }

  // Occur for the group at hit.group, its marks and its NUL check made again from the blocks
  // loaded again: kept out of the loop, so that the compiler leaves the loop its registers.
  template <bool kFoldAnchor, bool kFoldPartner>
  [[gnu::noinline]] VQ_READS_WHOLE_BLOCKS static Pass MarksAgain(Hit& hit,
                                                                 const Probes& probes) noexcept {
    typename Ops::Vec next[kBlocks];
    LoadGroup<false>(hit.group + kNulAhead * kGroup, next);
    hit.nul = Ops::AnyMark(NulMarks(next));
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kBlocks; ++j) {
      hit.candidates[j] =
          Ops::Marks(AllThreeMarks<kFoldAnchor, kFoldPartner>(hit.group + j * kWidth, probes));
    }
    return Occur(hit, probes);
  }

  // Whether a start of the group at `group` matches all three probes, or the group kNulAhead on
  // holds the NUL: where neither, MarksAgain would find the third probe failed. Made in the loop
  // from the blocks loaded again, with no call, so that most chance passes end here.
  template <bool kFoldAnchor, bool kFoldPartner>
  [[gnu::always_inline]] VQ_READS_WHOLE_BLOCKS static bool AllThreeOrNul(
      std::uintptr_t group, const Probes& probes) noexcept {
    // The blocks are loaded again, not taken from the step: keeping them for here would cost the
    // step registers.
    asm volatile("" ::: "memory");
    typename Ops::Vec next[kBlocks];
    LoadGroup<false>(group + kNulAhead * kGroup, next);
    typename Ops::Vec any = NulMarks(next);
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kBlocks; ++j) {
      any = Ops::Either(any, AllThreeMarks<kFoldAnchor, kFoldPartner>(group + j * kWidth, probes));
    }
    return Ops::AnyMark(any);
  }

  enum class Carry { kNothing, kBlocks, kAnchorMarks };

  // The blocks of the group at `at`. kPinned: each held in a register of its own, for the step to
  // read twice (its NUL check, the next step's anchor marks); GCC would otherwise fold the load
  // into both instructions and load each block twice (32-bit AVX-512: on plain text in the cache
  // 7 to 12 % slower on Zen 5, where the step's loads are the limit).
  template <bool kPinned>
  VQ_READS_WHOLE_BLOCKS static void LoadGroup(std::uintptr_t at,
                                              typename Ops::Vec (&blocks)[kBlocks]) noexcept {
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kBlocks; ++j) {
      blocks[j] = Ops::LoadAligned(Pointer(at + j * kWidth));
      if constexpr (kPinned) asm("" : "+v"(blocks[j]));
    }
  }

  // The marks of the NUL in the blocks of a group, as the layer marks them.
  static typename Ops::Vec NulMarks(const typename Ops::Vec (&blocks)[kBlocks]) noexcept {
    typename Ops::Vec least = blocks[0];
#pragma GCC unroll 4
    for (std::size_t j = 1; j < kBlocks; ++j) least = Ops::Min(least, blocks[j]);
    return Ops::NulMarks(least);
  }

  // The group at which a scan from `group` stops for its checkpoint at `limit`: the first group
  // at or past it of those it looks at, every fourth.
  static std::uintptr_t StopAt(std::uintptr_t group, std::uintptr_t limit) noexcept {
    constexpr std::uintptr_t kLooksEvery = 4 * kGroup;
    if (group >= limit) return group;
    return group + (limit - group + kLooksEvery - 1) / kLooksEvery * kLooksEvery;
  }

  // The starts (as anchor positions) of the block at `block` where all three probes match, marked
  // as the layer marks them.
  template <bool kFoldAnchor, bool kFoldPartner>
  VQ_READS_WHOLE_BLOCKS static typename Ops::Vec AllThreeMarks(std::uintptr_t block,
                                                               const Probes& probes) noexcept {
    const typename Ops::Vec both =
        Ops::Both(Mark<kFoldAnchor>(Ops::LoadAligned(Pointer(block)), probes.anchor, probes.fold),
                  Mark<kFoldPartner>(Ops::LoadUnaligned(Pointer(block + probes.partnerOffset)),
                                     probes.partner, probes.fold));
    return Ops::Both(both, ThirdMarks(block, probes));
  }

  // The third probe is marked with the fold whatever its byte, so that no loop is made for each
  // kind of third byte: its target is the byte with the fold's bit set, which a byte without that
  // bit (@, [, a Shift_JIS lead byte) matches as well as the one with it. The filter lets a few
  // more candidates through, and verification drops them.
  static typename Ops::Vec ThirdTarget(unsigned char folded) noexcept {
    return Ops::MakeProbe(static_cast<unsigned char>(folded | 0x20)).target;
  }

  // The third probe's marks for the block at `block`. Its window lies no further on than the
  // partner's, so it is as safe to load.
  VQ_READS_WHOLE_BLOCKS static typename Ops::Vec ThirdMarks(std::uintptr_t block,
                                                            const Probes& probes) noexcept {
    return Mark<true>(Ops::LoadUnaligned(Pointer(block + probes.thirdOffset)), probes.third,
                      probes.fold);
  }

  // The bytes of `v` that match the probe `target`, marked as the layer marks them; a letter's
  // target matches in either case, `fold` OR-ed in.
  template <bool kFold>
  static typename Ops::Vec Mark(typename Ops::Vec v, typename Ops::Vec target,
                                typename Ops::Vec fold) noexcept {
    if constexpr (kFold) {
      return Ops::MarkFolded(v, target, fold);
    } else {
      return Ops::MarkExact(v, target);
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

  // The loops a layer holds: for each fold of anchor and partner, the two-probe loop, the one
  // that asks for the text ahead (the streaming mode compares two probes, search_plan.h), and
  // where the layer takes it the three-probe loop.
  static ScanFn PickScan(LoopMode mode, bool foldAnchor, bool foldPartner) noexcept {
    constexpr bool kTakesThree = Ops::kThreeWhenPairAloneOnceIn != 0;
    if (mode.prefetch) return PickScan<false, true>(foldAnchor, foldPartner);
    return mode.three ? PickScan<kTakesThree, false>(foldAnchor, foldPartner)
                      : PickScan<false, false>(foldAnchor, foldPartner);
  }

 public:
  // The hot loop for a plan and a mode: its probes, and the Scan made for them.
  struct Loop {
    Probes probes;  // first: vectors want the widest alignment
    ScanFn scan;
    ProbePlan plan;
    LoopMode mode;

    Loop(const FoldedKey& key, ProbePlan chosen, LoopMode chosenMode) noexcept
        : probes{Ops::MakeProbe(key.At(chosen.anchor)).target,
                 Ops::MakeProbe(key.At(chosen.partner)).target,
                 ThirdTarget(key.At(chosen.third)),
                 Ops::MakeProbe('A').fold,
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
};

}  // namespace vq
