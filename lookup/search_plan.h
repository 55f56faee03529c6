// The plan of the vector search: at each checkpoint, which loop to run next and whether to survey
// the text just passed for other probes. It changes only speed, never an answer: every loop and
// every choice of probes finds the same starts (search_walk.h sees to that).
//
// The hot loop runs in stretches; at the end of each it reports what it saw there (StretchSeen),
// and the plan decides, from that and from where the search stands:
//   - Streaming. From sizes.streaming() bytes into the text on, the text comes from the outer
//     caches or memory: the loop asks for the text ahead and compares two probes, whose chance
//     passes the memory's latency hides (there the third probe's loads only slowed the loop, by
//     half on an AMD EPYC (Zen 5), 64-bit code). The search never leaves this mode.
//   - Three probes. Before, in the cache, each chance pass costs a mispredicted branch. Where the
//     pair passed and the third probe then failed in one group of layer.threeWhenPairAloneOnceIn
//     or more (thirdFailed * groupBytes * threeWhenPairAloneOnceIn >= length), the loop compares
//     all three probes in every step from then on. Where the third passes as well, the
//     three-probe loop would leave just as often, so those passes do not count. A layer whose
//     threeWhenPairAloneOnceIn is 0 never does.
//   - Survey. A key of kSurveyedKeyLength bytes whose filter passed once every
//     sizes.bytesPerPass() bytes or more, and at least twice as often as the last survey expected
//     of the probes it chose, is surveyed (probe_survey.h). Not at the early first checkpoint:
//     there a survey cost as much as all it saved on 256 KB of hex data or English titles (7 to
//     10 % of the time on an AMD EPYC (Zen 5), 64-bit code). A change of mode forgets what the
//     survey expected, since what passes now is another filter.
// Passes and what the survey expected count the same thing: groups of the layer's size in which
// the filter passed at least once. So "twice as often" compares passes a byte with passes a byte.
//
// Everything here is a pure function of its arguments, so that a table of cases holds the rule.
// It is compiled for every processor (never below an instruction-set switch).
#pragma once

#include <cstddef>
#include <cstdint>

#include "lookup/key_search.h"
#include "lookup/probe_choice.h"

namespace vq {

// The hot loop's mode: whether it compares all three probes in every step, and whether it asks
// for the text ahead.
struct LoopMode {
  bool three;
  bool prefetch;
  friend bool operator==(const LoopMode&, const LoopMode&) = default;
};

// The layer's side of the plan: the bytes of a group (a step of its loop), and how rare the third
// probe's failures may be for the three-probe loop to pay (0: it never pays).
struct LayerTuning {
  std::size_t groupBytes;
  std::size_t threeWhenPairAloneOnceIn;
};

// What the hot loop saw in the stretch it has just scanned.
struct StretchSeen {
  std::uintptr_t length;  // bytes since the last checkpoint (the first: since the text's block)
  std::uintptr_t passes;  // groups where the filter passed (in the three-probe mode: all three)
  std::uintptr_t thirdFailed;  // of those, groups where the third probe then matched nowhere
};

// What the plan carries from one checkpoint to the next.
struct PlanState {
  LoopMode mode;
  std::uintptr_t expected;  // groups where the last survey's choice passed, in survey() bytes
  friend bool operator==(const PlanState&, const PlanState&) = default;
};

// The decision at a checkpoint: the state for the next stretch, and whether to survey first. A
// survey then sets `expected` to what it counted for the probes it chose, in the new mode.
struct PlanStep {
  PlanState next;
  bool survey;
  friend bool operator==(const PlanStep&, const PlanStep&) = default;
};

inline constexpr PlanState kFirstPlanState{{false, false}, 0};

// The decision at the checkpoint `into` bytes into the text (from the text's first block), after
// `seen`, for a key of `keyLength` bytes.
constexpr PlanStep NextPlan(const StretchSeen& seen, const PlanState& state, std::uintptr_t into,
                            std::size_t keyLength, const SearchSizes& sizes,
                            const LayerTuning& layer) noexcept {
  // Products of counts and sizes, in 64 bits: a stretch of a 32-bit build can hold no more.
  using Wide = std::uint64_t;
  const Wide length = seen.length;
  PlanState next = state;
  if (into >= sizes.streaming()) {
    next.mode = LoopMode{false, true};
  } else if (!next.mode.three && layer.threeWhenPairAloneOnceIn != 0 &&
             Wide{seen.thirdFailed} * layer.groupBytes * layer.threeWhenPairAloneOnceIn >= length) {
    next.mode.three = true;
  }
  if (next.mode != state.mode) next.expected = 0;
  const bool survey = keyLength == kSurveyedKeyLength && into >= sizes.stretch() &&
                      Wide{seen.passes} * sizes.bytesPerPass() >= length &&
                      Wide{seen.passes} * sizes.survey() >= 2 * Wide{next.expected} * length;
  return {next, survey};
}

// How far into the text the first checkpoint lies: early where the layer may take the
// three-probe loop, so that a text dense in chance passes gets it before much of the text is
// scanned, but no earlier than a survey's length into the text.
constexpr std::uintptr_t FirstCheckpointBytes(const SearchSizes& sizes,
                                              const LayerTuning& layer) noexcept {
  if (layer.threeWhenPairAloneOnceIn == 0) return sizes.stretch();
  return sizes.stretch() / 8 > sizes.survey() ? sizes.stretch() / 8 : sizes.survey();
}

}  // namespace vq
