// The vector search: one algorithm, written once, instantiated per instruction set. This file
// puts its four rooms together; docs/search.md is the map.
//   - the walk (search_walk.h): which starts have been examined, the careful steps at the text's
//     two ends, and the page argument that makes every load safe;
//   - the hot loop (hot_loop.h): a group of blocks a step, until candidates, the NUL or the
//     checkpoint;
//   - the survey (probe_survey.h): counts over the stretch just passed, turned into a choice of
//     probes (probe_choice.h);
//   - the plan (search_plan.h): at each checkpoint, whether to survey and which loop to run next.
// Candidates are verified byte by byte and handed to the TierTracker (match_tiers.h), which ends
// the search at the first framed match.
//
// Sizes. Safety rests on the block width, the group, kNulAhead and the survey reading only text
// the loop has passed: at most a survey's length back from a checkpoint, which lies at least that
// far into the text, and at most key.size - 1 bytes past it. Everything else is tuning, free to
// change without touching the page argument: the stretch, the survey's length, the chance passes
// that call for a survey, where the text counts as streaming, when the loop compares all three
// probes, where it stops for a checkpoint, and the prefetch distance. The plug-in's sizes are
// kShippedSizes; tests run the same code with kSmallSizes, and compile it once more with a
// SearchTrace that reports every start examined.
//
// An instruction-set layer `Ops` provides what hot_loop.h lists, and for the walk and the survey:
// Matches (case folded), IsNul and MoveMask (they may work on vectors, which MoveMask turns into
// a Mask, or on mask registers directly). Its tuning: kLoop, the hot loop's shape in this word
// size (loop_shape.h: the blocks in a group, how far ahead the NUL check runs, the step), and
// kThreeWhenPairAloneOnceIn (0: never compare all three probes in every step).
#pragma once

#include <cstddef>
#include <cstdint>

#include "lookup/folded_key.h"
#include "lookup/hot_loop.h"
#include "lookup/key_search.h"
#include "lookup/probe_choice.h"
#include "lookup/probe_survey.h"
#include "lookup/search_blocks.h"
#include "lookup/search_plan.h"
#include "lookup/search_trace.h"
#include "lookup/search_walk.h"

namespace vq {

// kTraced: the test build's instantiation, which reports its work to a SearchTrace.
template <class Ops, bool kTraced = false>
class VectorKeySearch {
  using B = Blocks<Ops>;
  using Loop = typename HotLoop<Ops>::Loop;
  using Hit = typename HotLoop<Ops>::Hit;
  static constexpr LayerTuning kLayer{B::kGroup, Ops::kThreeWhenPairAloneOnceIn};

 public:
  VectorKeySearch(const unsigned char* records, const FoldedKey& key, const SearchSizes& sizes,
                  SearchTrace* trace = nullptr) noexcept
      : walk_(records, key, trace), key_(key), sizes_(sizes), trace_(trace) {}

  VQ_READS_WHOLE_BLOCKS const unsigned char* Run() noexcept {
    std::uintptr_t group = 0;
    if (walk_.Begin(group)) return walk_.Winner();
    if (walk_.TextEnded()) return walk_.Finish();

    // The hot loop runs on until a group of blocks shows a candidate, or the group it checks a
    // NUL; from there the careful steps find where the text ends. It starts with the key's first,
    // last and middle byte, and runs in stretches: at the end of each the plan may change its
    // probes and its mode.
    const std::uintptr_t start = B::AlignDown(B::Address(records()));
    Loop loop(key_, DefaultProbePlan(key_), kFirstPlanState.mode);
    PlanState state = kFirstPlanState;
    std::uintptr_t from = start;
    std::uintptr_t checkpoint = start + FirstCheckpointBytes(sizes_, kLayer);
    StretchSeen seen{0, 0, 0};
    for (;;) {
      const Hit hit = loop.Scan(group, checkpoint);
      // The scan passed every start whose anchor lies before the group it stopped at.
      walk_.Passed(group - loop.plan.anchor, hit.group - loop.plan.anchor);
      group = hit.group;
      seen.passes += hit.passes;
      seen.thirdFailed += hit.thirdFailed;
      if (hit.nul) break;
      if (hit.checkpoint) {
        seen.length = group - from;
        state = AtCheckpoint(loop, state, seen, group, group - start);
        from = group;
        checkpoint = group + sizes_.stretch();
        seen = {0, 0, 0};
      } else if (walk_.OfferGroup(group - loop.plan.anchor, hit.candidates)) {
        return walk_.Winner();
      }
      group = walk_.ResumeGroup(loop.plan.anchor);
    }
    walk_.NulInGroup(group + B::kNulAhead * B::kGroup);
    return walk_.Finish();
  }

 private:
  [[nodiscard]] const unsigned char* records() const noexcept { return walk_.Records(); }

  // At the checkpoint at `group`, `into` bytes into the text, after `seen`: asks the plan, surveys
  // if it says so, and sets up the loop for the next stretch. The plan's state for it.
  VQ_READS_WHOLE_BLOCKS PlanState AtCheckpoint(Loop& loop, const PlanState& state,
                                               const StretchSeen& seen, std::uintptr_t group,
                                               std::uintptr_t into) noexcept {
    const PlanStep step = NextPlan(seen, state, into, key_.size, sizes_, kLayer);
    PlanState next = step.next;
    ProbePlan plan = loop.plan;
    if (step.survey) {
      const SurveyChoice choice = ProbeSurvey<Ops>::Survey(key_, group - sizes_.survey(), group);
      if constexpr (kTraced) trace_->Surveyed(group, loop.plan, choice.plan);
      plan = choice.plan;
      next.expected = next.mode.three ? choice.triple : choice.together;
    }
    if constexpr (kTraced) {
      trace_->Checkpoint({group, loop.plan, loop.mode, seen, kLayer, next, step.survey});
    }
    if (next.mode != loop.mode || plan != loop.plan) loop = Loop(key_, plan, next.mode);
    return next;
  }

  SearchWalk<Ops, kTraced> walk_;
  const FoldedKey& key_;
  const SearchSizes& sizes_;
  SearchTrace* trace_;  // only the traced instantiation reports to it
};

}  // namespace vq
