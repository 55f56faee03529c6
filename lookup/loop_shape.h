// The shape of the hot loop's step (hot_loop.h), which each instruction-set layer declares for
// each word size, beside the measurements that chose it (key_search_{sse2,avx2,avx512}.cpp). The
// hot loop builds its step from the shape and works out nothing of its own.
//
// A step takes a group of `blocks` aligned blocks. It marks the starts where the anchor and the
// partner probe match (in the three-probe loop the third as well), NUL-checks the group
// `nulAhead` groups on, as the page argument asks (search_walk.h), and makes one test of both.
// The shape says, for the two-probe loop (also the one that asks for the text ahead) and for the
// three-probe loop:
//   - carry, what a step hands to the next:
//       kNothing      the next step loads its anchor blocks itself;
//       kBlocks       the NUL check's loads, which with nulAhead 1 are the next group's anchor
//                     blocks, so that each block is loaded aligned once;
//       kAnchorMarks  those blocks already marked with the anchor probe, which frees the anchor's
//                     target and the fold for the step (8 vector registers in 32-bit code);
//   - nulCheck, where in the step the NUL check is made:
//       kFirst        its loads and their minimum begin the step's test;
//       kLast         after the marks, when the step's windows are done with, so that the blocks
//                     it loads stay in registers to be carried;
//   - onPass, what a step whose filter passed does:
//       kKeptMarks      compares the third probe with the step's marks kept in registers;
//       kMarksAgain     makes the marks again from the blocks, in a function of its own out of
//                       the loop, which leaves the loop all its registers;
//       kAllThreeFirst  as kMarksAgain, but first checks all three probes in the loop, from the
//                       blocks loaded again and with no call, so that most chance passes end
//                       there (two-probe loop only: the three-probe loop's marks hold them).
// A layer without a three-probe loop declares kNoThreeProbeLoop for it.
//
// Where the shape is declared for one word size, the loop's register fit in that word size is
// held by tests/code/check_hot_loops.pl on the objects of every build that ships or is measured.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vq {

enum class Carry { kNothing, kBlocks, kAnchorMarks };
enum class NulCheck { kFirst, kLast };
enum class OnPass { kKeptMarks, kMarksAgain, kAllThreeFirst, kNoLoop };

struct StepShape {
  Carry carry;
  NulCheck nulCheck;
  OnPass onPass;
  friend constexpr bool operator==(const StepShape&, const StepShape&) = default;
};

// The three-probe step of a layer that never compares all three probes in every step.
inline constexpr StepShape kNoThreeProbeLoop{Carry::kNothing, NulCheck::kFirst, OnPass::kNoLoop};

struct LoopShape {
  std::size_t blocks;       // blocks in a group, a step of the loop
  std::uintptr_t nulAhead;  // groups from the step's group to the group it NUL-checks
  StepShape two;            // the two-probe loop's step
  StepShape three;          // the three-probe loop's step, or kNoThreeProbeLoop
};

// Whether `step` is a step the hot loop can make, in a loop that NUL-checks `nulAhead` groups on;
// `three`: in the three-probe loop.
constexpr bool IsLegalStep(const StepShape& step, std::uintptr_t nulAhead, bool three) noexcept {
  // What a step carries comes from its NUL check's loads, which are the next step's anchor
  // blocks only one group on.
  const bool carried = step.carry != Carry::kNothing;
  if (carried && nulAhead != 1) return false;
  // The check comes last only to leave its blocks in registers for the next step.
  if (step.nulCheck == NulCheck::kLast && !carried) return false;
  // The three-probe loop's marks hold all three probes already.
  if (three && step.onPass == OnPass::kAllThreeFirst) return false;
  return step.onPass != OnPass::kNoLoop;
}

// Whether `shape` is a loop the hot loop can run; `takesThree`: the layer takes the three-probe
// loop.
constexpr bool IsLegalShape(const LoopShape& shape, bool takesThree) noexcept {
  const bool blocks = shape.blocks == 1 || shape.blocks == 2 || shape.blocks == 4;
  const bool three = takesThree ? IsLegalStep(shape.three, shape.nulAhead, true)
                                : shape.three == kNoThreeProbeLoop;
  return blocks && shape.nulAhead >= 1 && IsLegalStep(shape.two, shape.nulAhead, false) && three;
}

}  // namespace vq
