// The AVX2 layer: 32-byte blocks, chosen at run time on processors that have AVX2.
//
// Only the code below the target switch is compiled for AVX2. The shared helpers (folded_key.h,
// match_tiers.h, probe_choice.h) are included first so that their inline definitions stay plain
// and can never be picked by the linker for a caller on a processor without AVX2; everything
// defined below the switch has internal linkage. The switch adds POPCNT, which every processor
// with AVX2 has; the kernel's survey counts bits with it.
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
#pragma clang attribute push(__attribute__((target("avx2,popcnt"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
#endif

#include "lookup/key_search_kernel.h"

namespace vq {
namespace {

struct Avx2Ops {
  using Vec = __m256i;
  using Mask = std::uint32_t;
  static constexpr std::uintptr_t kWidth = 32;
  // The hot loop's shape (loop_shape.h). Measured on an AMD EPYC (Zen 3), 64-bit code, 256 KB
  // and 1 MB, interleaved runs of separately built binaries: groups of four blocks with the NUL
  // check on the next group's loads, which become its anchor blocks, 5 to 15 % faster than two
  // blocks with the check two groups ahead on loads of its own (1.1.1's loop, chosen on Zen 5; four
  // blocks alone gained half as much).
  //
  // 64-bit code carries those blocks to the next step, and where the filter passes compares the
  // third probe with the step's marks kept: making them again out of the loop was 10 to 20 %
  // slower on English titles and hex columns (Zen 3, 64-bit code, 256 KB), where the pair passes
  // often.
  static constexpr LoopShape kLoop64{
      4, 1, {Carry::kBlocks, NulCheck::kFirst, OnPass::kKeptMarks}, kNoThreeProbeLoop};
  // 32-bit code, with 8 vector registers, carries nothing (the probes, the fold and four carried
  // blocks would leave no room for the step) and makes the marks again out of the loop; kept
  // marks with four blocks spill there, and plain data was 12 % slower (Zen 5, 32-bit code). It
  // checks all three probes in the loop first, from the blocks loaded again, and most chance passes
  // end there without the call: 3 to 5 % faster on English titles and hex columns (Zen 5, 32-bit
  // code).
  static constexpr LoopShape kLoop32{
      4, 1, {Carry::kNothing, NulCheck::kFirst, OnPass::kAllThreeFirst}, kNoThreeProbeLoop};
  static constexpr LoopShape kLoop = sizeof(void*) == 8 ? kLoop64 : kLoop32;
  // Never all three probes in every step: on a lone lookup the three-probe loop took a fifth off
  // the median random key on English titles and hex columns (Zen 3, 64-bit code; Zen 5, 32-bit
  // code), but a host asks for a key's five fields in a row, and from the second on the branch
  // predictor knows where the pair passes by chance. Asked as a host asks, two probes were as fast
  // or faster on Zen 5: by 2 to 21 % in 64-bit code, up to 13 % in 32-bit code (level on plain
  // data, 2 % slower on English titles at 1 MB), and the fixed keys by up to a quarter.
  static constexpr std::uintptr_t kThreeWhenPairAloneOnceIn = 0;

  struct Probe {
    Vec target;
    Vec fold;
  };
  static Probe MakeProbe(unsigned char folded) noexcept {
    const ProbeBytes bytes = ProbeFor(folded);
    return {_mm256_set1_epi8(bytes.target), _mm256_set1_epi8(bytes.fold)};
  }

  // Loads read whole blocks, beyond the text at both ends; the kernel explains why that is safe.
  VQ_READS_WHOLE_BLOCKS static Vec LoadAligned(const unsigned char* p) noexcept {
    return _mm256_load_si256(reinterpret_cast<const Vec*>(p));
  }
  VQ_READS_WHOLE_BLOCKS static Vec LoadUnaligned(const unsigned char* p) noexcept {
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
  }
  static Vec Matches(Vec v, const Probe& probe) noexcept {
    return _mm256_cmpeq_epi8(_mm256_or_si256(v, probe.fold), probe.target);
  }
  static Vec IsNul(Vec v) noexcept { return _mm256_cmpeq_epi8(v, _mm256_setzero_si256()); }
  static Mask MoveMask(Vec v) noexcept { return static_cast<Mask>(_mm256_movemask_epi8(v)); }
  static Vec Min(Vec a, Vec b) noexcept { return _mm256_min_epu8(a, b); }

  // The hot loop's marks are arithmetic, as in the AVX-512 layer: a zero byte marks a match,
  // v ^ target (OR-ing the fold first); a byte is marked by both of two filters where their OR is
  // zero, by either where their minimum is, and a NUL marks itself. As fast as compare results
  // (0xFF marks) in 64-bit code, up to 10 % faster on hex columns at 1 MB (Zen 3); and the NUL
  // check is then the start of the step's minimum, which keeps the three-probe loop in the 8
  // registers of 32-bit code.
  static Vec MarkFolded(Vec v, Vec target, Vec fold) noexcept {
    return _mm256_xor_si256(_mm256_or_si256(v, fold), target);
  }
  static Vec MarkExact(Vec v, Vec target) noexcept { return _mm256_xor_si256(v, target); }
  static Vec Both(Vec a, Vec b) noexcept { return _mm256_or_si256(a, b); }
  static Vec Either(Vec a, Vec b) noexcept { return _mm256_min_epu8(a, b); }
  static Vec NulMarks(Vec v) noexcept { return v; }
  static Vec NoMarks() noexcept { return _mm256_set1_epi8(-1); }
  static Mask Marks(Vec v) noexcept { return MoveMask(IsNul(v)); }
  static bool AnyMark(Vec v) noexcept { return Marks(v) != 0; }
};

}  // namespace

#if defined(VQ_TRACED_SEARCH)
const unsigned char* TracedKeyMatchAvx2(const unsigned char* records, const FoldedKey& key,
                                        const SearchSizes& sizes, SearchTrace& trace) noexcept {
  return VectorKeySearch<Avx2Ops, true>(records, key, sizes, &trace).Run();
}
#else
const unsigned char* FindKeyMatchAvx2(const unsigned char* records, const FoldedKey& key,
                                      const SearchSizes& sizes) noexcept {
  return VectorKeySearch<Avx2Ops>(records, key, sizes).Run();
}
#endif

}  // namespace vq

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
