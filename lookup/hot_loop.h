// The hot loop of the vector search: a group of blocks a step, until a group shows candidates,
// the NUL check ahead finds the text's end, or the stretch reaches its checkpoint.
//
// It finds candidate starts of the key with the "two bytes" filter of SIMD substring search: a
// position is a candidate when two chosen bytes of the key (the anchor and the partner, folded)
// match at their places from it. Where the two agree, a third byte of the key is compared before
// the loop is left, and an 8-byte key is compared whole, so that only real occurrences leave it:
// each exit costs far more than a step. Which bytes it compares (ProbePlan) and in which mode it
// runs (LoopMode) are the plan's to choose (search_plan.h, probe_survey.h); the loop only counts
// what it saw, for the plan to read. How a step is made (what it carries to the next, where it
// NUL-checks, what a pass leads to) is the layer's declared shape (loop_shape.h).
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

#include "lookup/folded_key.h"
#include "lookup/loop_probes.h"
#include "lookup/loop_shape.h"
#include "lookup/probe_choice.h"
#include "lookup/search_blocks.h"
#include "lookup/search_plan.h"

namespace vq {

// The instruction-set layer `Ops` provides: Vec, Mask, kWidth, Probe (a folded byte to compare
// against) and MakeProbe; LoadAligned, LoadUnaligned; Min (bytewise unsigned); and the marks:
// MarkFolded and MarkExact (the bytes that match a probe), Both, Either, NulMarks, NoMarks, AnyMark
// and Marks, in whatever form suits the instruction set (a zero byte, or 0xFF). Its tuning: kLoop,
// the loop's shape in this word size (loop_shape.h), and kThreeWhenPairAloneOnceIn (search_plan.h).
template <class Ops>
class HotLoop : LoopProbes<Ops> {
  using P = LoopProbes<Ops>;
  using B = Blocks<Ops>;
  using B::kBlocks;
  using B::kGroup;
  using B::kNulAhead;
  using B::kWidth;
  using B::Pointer;
  using P::NulMarks;
  using P::ThirdMarks;
  using typename B::Mask;
  using typename P::Probes;
  using typename P::Vec;

  static constexpr LoopShape kShape = Ops::kLoop;
  static_assert(IsLegalShape(kShape, Ops::kThreeWhenPairAloneOnceIn != 0),
                "the layer declares a loop the hot loop can make (loop_shape.h)");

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
  // What a step whose filter passed leads to.
  enum class Pass {
    kThirdFailed,   // no start of the group matches all three probes
    kNoOccurrence,  // some do, but an 8-byte key occurs at none of them
    kLeave,         // candidates, or the text's end: the loop is left with `hit`
  };

  // A step's marks: for each block the starts where the step's probes match, the NUL check's
  // marks, and both together for the step's one test.
  struct Step {
    Vec marks[kBlocks];
    Vec nul;
    Vec all;
  };

  // What a scan from `group` carries into its first step, as its shape says.
  template <StepShape kStep, bool kFoldAnchor>
  VQ_READS_WHOLE_BLOCKS static void CarryInto(std::uintptr_t group, const Probes& probes,
                                              Vec (&carried)[kBlocks]) noexcept {
    if constexpr (kStep.carry != Carry::kNothing) {
      P::template LoadGroup<false>(group, carried);
      CarryOn<kStep, kFoldAnchor>(carried, probes, carried);
    }
  }

  // What the step hands to the next: the blocks it NUL-checked, which are the next group's, or
  // their anchor marks.
  template <StepShape kStep, bool kFoldAnchor>
  static void CarryOn(const Vec (&next)[kBlocks], const Probes& probes,
                      Vec (&carried)[kBlocks]) noexcept {
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kBlocks; ++j) {
      if constexpr (kStep.carry == Carry::kAnchorMarks) {
        carried[j] = P::template Mark<kFoldAnchor>(next[j], probes.anchor, probes.fold);
      } else if constexpr (kStep.carry == Carry::kBlocks) {
        carried[j] = next[j];
      }
    }
  }

  // The marks of block j of the step at `group`: the starts where its probes match, the anchor's
  // from its block (or the marks carried), the partner's from its window at `partnerAt`, and in
  // the three-probe loop the third's from its window at `thirdAt`.
  template <StepShape kStep, bool kFoldAnchor, bool kFoldPartner, bool kThree>
  [[gnu::always_inline]] VQ_READS_WHOLE_BLOCKS static Vec BlockMarks(
      std::size_t j, std::uintptr_t group, std::uintptr_t partnerAt, std::uintptr_t thirdAt,
      const Probes& probes, const Vec (&carried)[kBlocks]) noexcept {
    Vec anchorMarks;
    if constexpr (kStep.carry == Carry::kAnchorMarks) {
      anchorMarks = carried[j];
    } else {
      const Vec bytes = kStep.carry == Carry::kBlocks
                            ? carried[j]
                            : Ops::LoadAligned(Pointer(group + j * kWidth));
      anchorMarks = P::template Mark<kFoldAnchor>(bytes, probes.anchor, probes.fold);
    }
    const Vec partnerMarks = P::template Mark<kFoldPartner>(
        Ops::LoadUnaligned(Pointer(partnerAt + j * kWidth)), probes.partner, probes.fold);
    const Vec marks = Ops::Both(anchorMarks, partnerMarks);
    if constexpr (!kThree) return marks;
    return Ops::Both(marks,
                     P::template Mark<true>(Ops::LoadUnaligned(Pointer(thirdAt + j * kWidth)),
                                            probes.third, probes.fold));
  }

  // The step at `group`, the partner's windows at `partnerAt` and the third's at `thirdAt`: the
  // marks of each block, the NUL check of the group kNulAhead on (first or last, as the shape
  // says), and what it carries to the next step, in `carried`.
  //
  // The step's one test is made as the marks are, each block's marks taken in at once (GCC keeps
  // the order of the source here, and four blocks' marks held at once would not fit in the 8
  // registers of 32-bit code); it starts from the first marks made, the NUL check's or the first
  // block's, as no instruction would be spent on NoMarks (GCC 12 folds no minimum with 0xFF).
  template <StepShape kStep, bool kFoldAnchor, bool kFoldPartner, bool kThree>
  [[gnu::always_inline]] VQ_READS_WHOLE_BLOCKS static Step Take(std::uintptr_t group,
                                                                std::uintptr_t partnerAt,
                                                                std::uintptr_t thirdAt,
                                                                const Probes& probes,
                                                                Vec (&carried)[kBlocks]) noexcept {
    constexpr bool kNulFirst = kStep.nulCheck == NulCheck::kFirst;
    Step step{};
    Vec next[kBlocks];
    step.nul = Ops::NoMarks();  // until the check is made
    if constexpr (kNulFirst) {
      P::template LoadGroup<false>(group + kNulAhead * kGroup, next);
      step.nul = NulMarks(next);
    }
    step.marks[0] = BlockMarks<kStep, kFoldAnchor, kFoldPartner, kThree>(0, group, partnerAt,
                                                                         thirdAt, probes, carried);
    step.all = kNulFirst ? Ops::Either(step.nul, step.marks[0]) : step.marks[0];
#pragma GCC unroll 4
    for (std::size_t j = 1; j < kBlocks; ++j) {
      step.marks[j] = BlockMarks<kStep, kFoldAnchor, kFoldPartner, kThree>(
          j, group, partnerAt, thirdAt, probes, carried);
      step.all = Ops::Either(step.all, step.marks[j]);
    }
    if constexpr (!kNulFirst) {
      P::template LoadGroup<true>(group + kNulAhead * kGroup, next);
      step.nul = NulMarks(next);
      step.all = Ops::Either(step.all, step.nul);
    }
    CarryOn<kStep, kFoldAnchor>(next, probes, carried);
    return step;
  }

  // Where the filter of the step at `group` passed (kThree: all three probes), with `passes` and
  // `thirdFailed` counted so far: what it leads to. `hit` is made only where the third probe
  // matches somewhere (a chance pass ends before), and holds the group's candidates and its NUL
  // check where the loop is to be left.
  template <StepShape kStep, bool kFoldAnchor, bool kFoldPartner, bool kThree>
  [[gnu::always_inline]] VQ_READS_WHOLE_BLOCKS static Pass AfterPass(
      std::uintptr_t group, Step& step, const Probes& probes, unsigned passes, unsigned thirdFailed,
      Hit& hit) noexcept {
    if constexpr (kStep.onPass == OnPass::kKeptMarks) {
      if constexpr (!kThree) {
        // The third probe, before anything else.
        Vec three = step.nul;
#pragma GCC unroll 4
        for (std::size_t j = 0; j < kBlocks; ++j) {
          step.marks[j] = Ops::Both(step.marks[j], ThirdMarks(group + j * kWidth, probes));
          three = Ops::Either(three, step.marks[j]);
        }
        if (!Ops::AnyMark(three)) return Pass::kThirdFailed;
      }
      hit = {group, {}, Ops::AnyMark(step.nul), false, passes, thirdFailed};
#pragma GCC unroll 4
      for (std::size_t j = 0; j < kBlocks; ++j) hit.candidates[j] = Ops::Marks(step.marks[j]);
      return Occur(hit, probes);
    } else {
      if constexpr (kStep.onPass == OnPass::kAllThreeFirst) {
        if (!AllThreeOrNul<kFoldAnchor, kFoldPartner>(group, probes)) return Pass::kThirdFailed;
      }
      hit = {group, {}, false, false, passes, thirdFailed};
      return MarksAgain<kFoldAnchor, kFoldPartner>(hit, probes);
    }
  }

  // A group of kBlocks blocks per step from `group` until one shows a candidate (as anchor
  // positions) or the group kNulAhead on a NUL, or until `group` reaches the checkpoint at
  // `limit`. Each step is as its shape says (Take); where its filter passes, the third probe is
  // compared before the loop is left, and for an 8-byte key the candidates are compared whole
  // (AfterPass). kPrefetch: each step asks for the lines kPrefetchDistance ahead; a prefetch never
  // faults, so it may reach past the text's end and its page.
  //
  // Registers. The probes, the fold and the positions stay in registers through the loop, which
  // the shapes the layers declare are chosen to fit (8 vector registers in 32-bit code, what users
  // run); the loops over a group's blocks are unrolled, and each window's address moves with the
  // group, so that a load is a register and a constant. Held by tests/code/check_hot_loops.pl.
  template <bool kFoldAnchor, bool kFoldPartner, bool kThree, bool kPrefetch>
  [[gnu::noinline]] VQ_READS_WHOLE_BLOCKS static Hit Scan(std::uintptr_t group,
                                                          std::uintptr_t limit,
                                                          const Probes probes) noexcept {
    constexpr StepShape kStep = kThree ? kShape.three : kShape.two;
    const std::uintptr_t stop = StopAt(group, limit);
    unsigned passes = 0;
    unsigned thirdFailed = 0;
    Vec carried[kBlocks];
    CarryInto<kStep, kFoldAnchor>(group, probes, carried);
    std::uintptr_t partnerAt = group + probes.partnerOffset;
    std::uintptr_t thirdAt = group + probes.thirdOffset;
    for (;; group += kGroup, partnerAt += kGroup, thirdAt += kGroup) {
      if (group == stop) return {group, {}, false, true, passes, thirdFailed};
      if constexpr (kPrefetch) Prefetch(group);
      Step step = Take<kStep, kFoldAnchor, kFoldPartner, kThree>(group, partnerAt, thirdAt, probes,
                                                                 carried);
      if (!Ops::AnyMark(step.all)) [[likely]] {
        continue;
      }
      ++passes;
      Hit hit{};
      const Pass pass = AfterPass<kStep, kFoldAnchor, kFoldPartner, kThree>(
          group, step, probes, passes, thirdFailed, hit);
      if (pass == Pass::kLeave) return hit;
      if (!kThree && pass == Pass::kThirdFailed) ++thirdFailed;
    }
  }

  // For the candidates of the group in `hit` (where all three probes match): for an 8-byte key
  // the ones where it occurs whole.
  VQ_READS_WHOLE_BLOCKS static Pass Occur(Hit& hit, const Probes& probes) noexcept {
    Mask any = 0;
    for (std::size_t j = 0; j < kBlocks; ++j) any |= hit.candidates[j];
    if (any == 0 && !hit.nul) return Pass::kThirdFailed;
    any = 0;
    for (std::size_t j = 0; j < kBlocks; ++j) {
      hit.candidates[j] = P::Occurrences(hit.candidates[j], hit.group + j * kWidth, probes);
      any |= hit.candidates[j];
    }
    return any != 0 || hit.nul ? Pass::kLeave : Pass::kNoOccurrence;
  }

  // Occur for the group at hit.group, its marks and its NUL check made again from the blocks
  // loaded again: kept out of the loop, so that the compiler leaves the loop its registers (a
  // call in the loop itself makes it keep the probes in memory).
  template <bool kFoldAnchor, bool kFoldPartner>
  [[gnu::noinline]] VQ_READS_WHOLE_BLOCKS static Pass MarksAgain(Hit& hit,
                                                                 const Probes& probes) noexcept {
    Vec next[kBlocks];
    P::template LoadGroup<false>(hit.group + kNulAhead * kGroup, next);
    hit.nul = Ops::AnyMark(NulMarks(next));
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kBlocks; ++j) {
      hit.candidates[j] = Ops::Marks(
          P::template AllThreeMarks<kFoldAnchor, kFoldPartner>(hit.group + j * kWidth, probes));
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
    Vec next[kBlocks];
    P::template LoadGroup<false>(group + kNulAhead * kGroup, next);
    Vec any = NulMarks(next);
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kBlocks; ++j) {
      any = Ops::Either(
          any, P::template AllThreeMarks<kFoldAnchor, kFoldPartner>(group + j * kWidth, probes));
    }
    return Ops::AnyMark(any);
  }

  // The group at which a scan from `group` stops for its checkpoint at `limit`: of every fourth
  // group from `group` on, the first at or past it. Every step compares its group with this stop,
  // worked out before the loop. Where the checkpoint falls decides which text a survey there reads
  // (the stretch's last survey() bytes), and with it the probes chosen: stopping at the first
  // group past the limit instead made the worst random key on hex columns at 100 MB 30 % slower
  // (AVX-512, 32-bit code, AMD EPYC Zen 5), so the stop stays as it was set when the loop looked
  // at its limit every fourth step only.
  static std::uintptr_t StopAt(std::uintptr_t group, std::uintptr_t limit) noexcept {
    constexpr std::uintptr_t kLooksEvery = 4 * kGroup;
    if (group >= limit) return group;
    return group + (limit - group + kLooksEvery - 1) / kLooksEvery * kLooksEvery;
  }

  // Asks for the lines of the group kPrefetchDistance on.
  static void Prefetch(std::uintptr_t group) noexcept {
    for (std::uintptr_t line = 0; line < kGroup; line += 64) {
      __builtin_prefetch(Pointer(group + kPrefetchDistance + line));
    }
  }

  // From main memory the hardware prefetchers alone did not keep the loop fed: its window loads
  // span two cache lines (always, for 64-byte blocks), and on an AMD EPYC (Zen 5) the AVX-512 loop
  // ran at 1.2 to 1.7 times strlen on 100 MB, its loads alone at 1.5 (1.1 with the windows
  // aligned). Asking for each line 16 KB ahead brought every path to 1.0 to 1.2 there, with
  // AVX-512 level with AVX2 (medians of interleaved runs, 64-bit code; 8 KB left AVX-512 up to 6 %
  // behind, 4 KB and 2 KB did less, 32 KB no better).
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
        : probes(P::MakeProbes(key, chosen)),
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
