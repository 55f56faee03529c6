// The survey of the vector search: counts over text the hot loop has just passed, turned into a
// choice of probes by the rule of probe_choice.h.
//
// It looks at the last survey() bytes of a stretch (2 KB in the plug-in: some twenty records,
// enough to tell a pair of bytes that matches in one field of ten from one that matches in every
// record). It costs about what 60 chance passes do (some 0.3 us in the cache on an AMD EPYC (Zen
// 5), 64-bit code), which is why the plan (search_plan.h) makes it only where the probes pass by
// chance often.
//
// Contract. Survey assumes that `from` and `end` are group-aligned and that the hot loop has
// passed every block from `from` up to `end`:
// every aligned block before end + kNulAhead * kGroup holds text and no NUL (search_walk.h). It
// loads the aligned blocks from `from` up to `end` and windows at most key.size - 1 bytes past
// them, nothing else. Starts just before the text may be counted too; they only make the survey
// rougher. It returns the probes chosen, and in how many groups of kGroup starts the chosen
// anchor and partner matched together there, and all three: what the hot loop counts as passes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lookup/folded_key.h"
#include "lookup/probe_choice.h"
#include "lookup/search_blocks.h"

namespace vq {

struct SurveyChoice {
  ProbePlan plan;
  unsigned together;  // groups of the layer's size where its anchor and partner matched together
  unsigned triple;    // groups where all three did
};

template <class Ops>
class ProbeSurvey : Blocks<Ops> {
  using B = Blocks<Ops>;
  using B::Count;
  using B::kGroup;
  using B::kWidth;
  using B::Pointer;
  using typename B::Mask;

 public:
  // Chooses the hot loop's probes for the key of kSurveyedKeyLength bytes from the starts in the
  // aligned blocks from `from` up to `end`.
  // The key's length is fixed, so the loops unroll and the masks stay in registers (kept in
  // memory they cost ten times as much: 2 us a survey on an AMD EPYC (Zen 5), 64-bit code).
  [[nodiscard]] VQ_READS_WHOLE_BLOCKS static SurveyChoice Survey(const FoldedKey& key,
                                                                 std::uintptr_t from,
                                                                 std::uintptr_t end) noexcept {
    constexpr std::size_t kSize = kSurveyedKeyLength;
    SurveyCounts counts{};
    typename Ops::Probe probeArray[kSize];
    Mask maskArray[kSize];
    typename Ops::Probe* const probes = probeArray;
    Mask* const masks = maskArray;
    for (std::size_t p = 0; p < kSize; ++p) probes[p] = Ops::MakeProbe(key.At(p));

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
    SurveyChoice choice{ChoosePair(counts), 0, 0};
    ProbePlan& plan = choice.plan;
    // Besides the starts for the rule, the groups of kGroup starts where the pair matched, and
    // each byte with it: the unit in which the hot loop counts its passes (its groups hold kGroup
    // anchors, offset from these by the anchor).
    unsigned groupsWith[kSize] = {};
    for (std::uintptr_t group = from; group < end; group += kGroup) {
      Mask anyWith[kSize] = {};
      for (std::uintptr_t block = group; block < group + kGroup; block += kWidth) {
        MatchMasks(block, probes, masks);
        const Mask both = masks[plan.anchor] & masks[plan.partner];
#pragma GCC unroll 8
        for (std::size_t p = 0; p < kSize; ++p) {
          counts.Together(p) += Count(both & masks[p]);
          anyWith[p] |= both & masks[p];
        }
      }
#pragma GCC unroll 8
      for (std::size_t p = 0; p < kSize; ++p) groupsWith[p] += anyWith[p] != 0;
    }
    plan.third = ChooseThird(counts, plan);
    choice.together = groupsWith[plan.anchor];  // the pair alone: the anchor matches with itself
    choice.triple = groupsWith[plan.third];
    return choice;
  }

 private:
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
};

}  // namespace vq
