// The SSE2 layer: 16-byte blocks. SSE2 is the baseline of every x86_64 processor; the 32-bit
// builds target plain i686 (the processors that Windows XP runs on, back to the Pentium II, which
// lack it), so there this layer is chosen at run time, like AVX2 and AVX-512.
//
// As in those layers, only the code below the target switch is compiled for the extension: the
// shared helpers are included first, so their inline definitions stay plain i686 code.
#include <emmintrin.h>

#include <cstdint>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/key_search_internal.h"
#include "lookup/match_tiers.h"
#include "lookup/probe_choice.h"
#include "lookup/search_plan.h"
#include "lookup/search_trace.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("sse2"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("sse2")
#endif

#include "lookup/key_search_kernel.h"

namespace vq {
namespace {

struct Sse2Ops {
  using Vec = __m128i;
  using Mask = std::uint32_t;  // the low 16 bits are used
  static constexpr std::uintptr_t kWidth = 16;
  // The hot loop's shape (loop_shape.h), the same in 32-bit and 64-bit code: groups of four
  // blocks (two were 10 to 20 % slower on an AMD EPYC, Zen 5, 64-bit code), the NUL check two
  // groups ahead on loads of its own, and where the filter passes the marks made again out of the
  // loop, which leaves the loop's registers to its four blocks: 5 to 25 % faster than keeping
  // them on words and plain data (Zen 3, 64-bit code, 256 KB and 1 MB), level on hex columns.
  // Checking all three probes in the loop first was level in 32-bit code and up to 15 % slower on
  // hex columns in 64-bit code (Zen 5).
  static constexpr StepShape kStep{Carry::kNothing, NulCheck::kFirst, OnPass::kMarksAgain};
  static constexpr LoopShape kLoop{4, 2, kStep, kStep};
  // The third probe in every step where the pair alone passed in one group of 16: on hex columns
  // and English titles that took a third off the median random key and half off the worst, with
  // one of the fixed keys 14 % slower (Zen 5, 64-bit code, 256 KB and 1 MB; one in 8 or 4 kept the
  // worst keys).
  static constexpr std::uintptr_t kThreeWhenPairAloneOnceIn = 16;

  struct Probe {
    Vec target;
    Vec fold;
  };
  static Probe MakeProbe(unsigned char folded) noexcept {
    const ProbeBytes bytes = ProbeFor(folded);
    return {_mm_set1_epi8(bytes.target), _mm_set1_epi8(bytes.fold)};
  }

  // Loads read whole blocks, beyond the text at both ends; the kernel explains why that is safe.
  VQ_READS_WHOLE_BLOCKS static Vec LoadAligned(const unsigned char* p) noexcept {
    return _mm_load_si128(reinterpret_cast<const Vec*>(p));
  }
  VQ_READS_WHOLE_BLOCKS static Vec LoadUnaligned(const unsigned char* p) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
  }
  static Vec Matches(Vec v, const Probe& probe) noexcept {
    return _mm_cmpeq_epi8(_mm_or_si128(v, probe.fold), probe.target);
  }
  static Vec IsNul(Vec v) noexcept { return _mm_cmpeq_epi8(v, _mm_setzero_si128()); }
  static Mask MoveMask(Vec v) noexcept { return static_cast<Mask>(_mm_movemask_epi8(v)); }
  static Vec Min(Vec a, Vec b) noexcept { return _mm_min_epu8(a, b); }

  // The hot loop's marks are compare results: 0xFF marks a byte.
  static Vec MarkFolded(Vec v, Vec target, Vec fold) noexcept {
    return _mm_cmpeq_epi8(_mm_or_si128(v, fold), target);
  }
  static Vec MarkExact(Vec v, Vec target) noexcept { return _mm_cmpeq_epi8(v, target); }
  static Vec Both(Vec a, Vec b) noexcept { return _mm_and_si128(a, b); }
  static Vec Either(Vec a, Vec b) noexcept { return _mm_or_si128(a, b); }
  static Vec NulMarks(Vec v) noexcept { return IsNul(v); }
  static Vec NoMarks() noexcept { return _mm_setzero_si128(); }
  static Mask Marks(Vec v) noexcept { return MoveMask(v); }
  static bool AnyMark(Vec v) noexcept { return MoveMask(v) != 0; }
};

}  // namespace

#if defined(VQ_TRACED_SEARCH)
const unsigned char* TracedKeyMatchSse2(const unsigned char* records, const FoldedKey& key,
                                        const SearchSizes& sizes, SearchTrace& trace) noexcept {
  return VectorKeySearch<Sse2Ops, true>(records, key, sizes, &trace).Run();
}
#else
const unsigned char* FindKeyMatchSse2(const unsigned char* records, const FoldedKey& key,
                                      const SearchSizes& sizes) noexcept {
  return VectorKeySearch<Sse2Ops>(records, key, sizes).Run();
}
#endif

}  // namespace vq

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
