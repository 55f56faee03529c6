// What the hot loop (hot_loop.h) compares, and how it marks a block: the three probes of a plan,
// where their windows lie from the anchor's, the marks of one block, and an 8-byte key compared
// whole.
//
// A block is marked as the layer marks (a zero byte or 0xFF, whichever suits the instruction
// set); Ops::NoMarks() is a block with no byte marked. Every load here is of a block the walk's
// page argument (search_walk.h) covers: the anchor's block, or a window that ends before the
// group the loop NUL-checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lookup/folded_key.h"
#include "lookup/probe_choice.h"
#include "lookup/search_blocks.h"

namespace vq {

template <class Ops>
class LoopProbes : protected Blocks<Ops> {
  using B = Blocks<Ops>;

 protected:
  using B::CountTrailingZeros;
  using B::kBlocks;
  using B::Pointer;
  using typename B::Mask;
  using Vec = typename Ops::Vec;

  // An 8-byte key as one word: a text word matches where (word | fold) == value.
  struct KeyWord {
    std::uint64_t value;
    std::uint64_t fold;
    bool whole;  // false for keys of other lengths, which the loop does not compare whole
  };

  // The three probes of a plan: their targets, where the partner's and the third's windows lie
  // from the anchor's, and the key as one word.
  struct Probes {
    Vec anchor;
    Vec partner;
    Vec third;
    Vec fold;  // what a letter's target is matched with OR-ed in
    std::uintptr_t anchorIndex;
    std::uintptr_t partnerOffset;
    std::uintptr_t thirdOffset;
    KeyWord word;
  };

  static Probes MakeProbes(const FoldedKey& key, const ProbePlan& plan) noexcept {
    return {Ops::MakeProbe(key.At(plan.anchor)).target,
            Ops::MakeProbe(key.At(plan.partner)).target,
            ThirdTarget(key.At(plan.third)),
            Ops::MakeProbe('A').fold,
            plan.anchor,
            plan.partner - plan.anchor,
            plan.third - plan.anchor,
            MakeKeyWord(key)};
  }

  // The bytes of `v` that match the probe `target`; a letter's target matches in either case,
  // `fold` OR-ed in. The loop is made once for each fold of anchor and partner, so that a digit
  // or a comma costs one operation and nothing more.
  template <bool kFold>
  static Vec Mark(Vec v, Vec target, Vec fold) noexcept {
    if constexpr (kFold) {
      return Ops::MarkFolded(v, target, fold);
    } else {
      return Ops::MarkExact(v, target);
    }
  }

  // The third probe's marks for the block at `block`. Its window lies no further on than the
  // partner's, so it is as safe to load.
  VQ_READS_WHOLE_BLOCKS static Vec ThirdMarks(std::uintptr_t block, const Probes& probes) noexcept {
    return Mark<true>(Ops::LoadUnaligned(Pointer(block + probes.thirdOffset)), probes.third,
                      probes.fold);
  }

  // The starts of the block at `block` (as anchor positions) where all three probes match.
  template <bool kFoldAnchor, bool kFoldPartner>
  VQ_READS_WHOLE_BLOCKS static Vec AllThreeMarks(std::uintptr_t block,
                                                 const Probes& probes) noexcept {
    const Vec both =
        Ops::Both(Mark<kFoldAnchor>(Ops::LoadAligned(Pointer(block)), probes.anchor, probes.fold),
                  Mark<kFoldPartner>(Ops::LoadUnaligned(Pointer(block + probes.partnerOffset)),
                                     probes.partner, probes.fold));
    return Ops::Both(both, ThirdMarks(block, probes));
  }

  // The blocks of the group at `at`. kPinned: each held in a register of its own, for the step to
  // read twice (its NUL check, the next step's anchor marks); GCC would otherwise fold the load
  // into both instructions and load each block twice (32-bit AVX-512: on plain text in the cache
  // 7 to 12 % slower on an AMD EPYC (Zen 5), where the step's loads are the limit).
  template <bool kPinned>
  VQ_READS_WHOLE_BLOCKS static void LoadGroup(std::uintptr_t at, Vec (&blocks)[kBlocks]) noexcept {
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kBlocks; ++j) {
      blocks[j] = Ops::LoadAligned(Pointer(at + j * B::kWidth));
      if constexpr (kPinned) asm("" : "+v"(blocks[j]));
    }
  }

  // The marks of the NUL in the blocks of a group: one block, marked where any of them holds it.
  static Vec NulMarks(const Vec (&blocks)[kBlocks]) noexcept {
    Vec least = blocks[0];
#pragma GCC unroll 4
    for (std::size_t j = 1; j < kBlocks; ++j) least = Ops::Min(least, blocks[j]);
    return Ops::NulMarks(least);
  }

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

 private:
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

  // The third probe is marked with the fold whatever its byte, so that no loop is made for each
  // kind of third byte: its target is the byte with the fold's bit set, which a byte without that
  // bit (@, [, a Shift_JIS lead byte) matches as well as the one with it. The filter lets a few
  // more candidates through, and verification drops them.
  static Vec ThirdTarget(unsigned char folded) noexcept {
    return Ops::MakeProbe(static_cast<unsigned char>(folded | 0x20)).target;
  }
};

}  // namespace vq
