// The AVX-512 layer: 64-byte blocks, chosen at run time on processors with AVX-512BW. Its hot
// loop filters arithmetically (see the marks below) and tests a whole group with one KORTEST; per
// 64 bytes it needs about a third of the vector operations of the AVX2 layer, which is what
// brings a full scan close to the speed of strlen.
//
// As in the AVX2 layer, only the code below the target switch is compiled for the extension.
#include <immintrin.h>

#include <cstdint>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/key_search_internal.h"
#include "lookup/match_tiers.h"
#include "lookup/probe_choice.h"
#include "lookup/search_plan.h"
#include "lookup/search_trace.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,popcnt"))), \
                             apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,popcnt")
#endif

#include "lookup/key_search_kernel.h"

namespace vq {
namespace {

struct Avx512Ops {
  using Vec = __m512i;
  using Mask = std::uint64_t;
  static constexpr std::uintptr_t kWidth = 64;
  // The hot loop's shape (loop_shape.h). Measured on an AMD EPYC (Zen 5), 64-bit code, 256 KB to
  // 1 MB of rename data: groups of two blocks (four were slower), and the NUL check on the next
  // group's loads, which become its anchor blocks (loading the anchor again and checking one or two
  // groups ahead was 5 to 10 % slower).
  //
  // 64-bit code, with 32 vector registers, carries those blocks, and where the filter passes
  // keeps the step's marks (as in 1.1.1).
  static constexpr StepShape kStep64{Carry::kBlocks, NulCheck::kFirst, OnPass::kKeptMarks};
  static constexpr LoopShape kLoop64{2, 1, kStep64, kStep64};
  // 32-bit code, with 8, carries the anchor marks of the two blocks instead, which frees the fold
  // and a target for the step; its NUL check comes last, when the windows are done with, and the
  // marks are made again out of the loop. Checking all three probes in the loop first would cost
  // that step a register. The three-probe loop carries nothing: the probes, the fold and the
  // carried marks would leave no room for its step.
  static constexpr LoopShape kLoop32{2,
                                     1,
                                     {Carry::kAnchorMarks, NulCheck::kLast, OnPass::kMarksAgain},
                                     {Carry::kNothing, NulCheck::kFirst, OnPass::kMarksAgain}};
  static constexpr LoopShape kLoop = sizeof(void*) == 8 ? kLoop64 : kLoop32;
  // The third probe in every step where the pair passed, and the third probe then failed, in one
  // group of 16 or more (in one of 32 or 64, no better), which halved the time of keys whose pair
  // passes in a tenth of the groups.
  static constexpr std::uintptr_t kThreeWhenPairAloneOnceIn = 16;

  struct Probe {
    Vec target;
    Vec fold;
  };
  static Probe MakeProbe(unsigned char folded) noexcept {
    const ProbeBytes bytes = ProbeFor(folded);
    return {_mm512_set1_epi8(bytes.target), _mm512_set1_epi8(bytes.fold)};
  }

  // Loads read whole blocks, beyond the text at both ends; the kernel explains why that is safe.
  VQ_READS_WHOLE_BLOCKS static Vec LoadAligned(const unsigned char* p) noexcept {
    return _mm512_load_si512(p);
  }
  VQ_READS_WHOLE_BLOCKS static Vec LoadUnaligned(const unsigned char* p) noexcept {
    return _mm512_loadu_si512(p);
  }
  static Mask Matches(Vec v, const Probe& probe) noexcept {
    return _mm512_cmpeq_epi8_mask(_mm512_or_si512(v, probe.fold), probe.target);
  }
  static Mask IsNul(Vec v) noexcept { return _mm512_testn_epi8_mask(v, v); }
  static Mask MoveMask(Mask m) noexcept { return m; }
  static Vec Min(Vec a, Vec b) noexcept { return _mm512_min_epu8(a, b); }

  // The hot loop's marks are arithmetic: a zero byte marks a match, (v | fold) ^ target, in one
  // instruction; a byte is marked by both of two filters where their OR is zero, by either where
  // their minimum is, and a NUL marks itself. No mask compare is needed until the loop is left.
  // (v | fold) ^ target. In 32-bit code the text's bytes go in as the operand that may come from
  // memory, and the result takes a copy of the target: no register holds a window (there are 8).
  // 64-bit code loads them into the result, as measured.
  static Vec MarkFolded(Vec v, Vec target, Vec fold) noexcept {
    if constexpr (sizeof(void*) < 8) {
      return _mm512_ternarylogic_epi32(target, fold, v, 0x1E);
    } else {
      return _mm512_ternarylogic_epi32(v, fold, target, 0x56);
    }
  }
  static Vec MarkExact(Vec v, Vec target) noexcept { return _mm512_xor_si512(v, target); }
  static Vec Both(Vec a, Vec b) noexcept { return _mm512_or_si512(a, b); }
  static Vec Either(Vec a, Vec b) noexcept { return _mm512_min_epu8(a, b); }
  static Vec NulMarks(Vec v) noexcept { return v; }
  static Vec NoMarks() noexcept { return _mm512_set1_epi8(-1); }
  static Mask Marks(Vec v) noexcept { return _mm512_testn_epi8_mask(v, v); }
  // One KORTEST on the mask register: moving the mask to a general register first costs the
  // port that the compares need.
  static bool AnyMark(Vec v) noexcept {
    const Mask marks = Marks(v);
    return _kortestz_mask64_u8(marks, marks) == 0;
  }
};

}  // namespace

#if defined(VQ_TRACED_SEARCH)
const unsigned char* TracedKeyMatchAvx512(const unsigned char* records, const FoldedKey& key,
                                          const SearchSizes& sizes, SearchTrace& trace) noexcept {
  return VectorKeySearch<Avx512Ops, true>(records, key, sizes, &trace).Run();
}
#else
const unsigned char* FindKeyMatchAvx512(const unsigned char* records, const FoldedKey& key,
                                        const SearchSizes& sizes) noexcept {
  return VectorKeySearch<Avx512Ops>(records, key, sizes).Run();
}
#endif

}  // namespace vq

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
