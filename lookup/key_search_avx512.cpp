// The AVX-512 layer: 64-byte blocks, compares straight into mask registers, chosen at run time
// on processors with AVX-512BW. Per 64 bytes it needs about a third of the vector operations of
// the AVX2 layer, which is what brings a full scan close to the speed of strlen.
//
// As in the AVX2 layer, only the code below the target switch is compiled for the extension.
#include <immintrin.h>

#include <cstdint>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/key_search_internal.h"
#include "lookup/match_tiers.h"
#include "lookup/probe_choice.h"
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
  static Mask MatchesExact(Vec v, const Probe& probe) noexcept {
    return _mm512_cmpeq_epi8_mask(v, probe.target);
  }
  static Mask IsNul(Vec v) noexcept { return _mm512_testn_epi8_mask(v, v); }
  static Vec Min(Vec a, Vec b) noexcept { return _mm512_min_epu8(a, b); }
  static Mask And(Mask a, Mask b) noexcept { return a & b; }
  static Mask Or(Mask a, Mask b) noexcept { return _kor_mask64(a, b); }
  static Mask MoveMask(Mask m) noexcept { return m; }
  // One KORTEST on the mask registers: moving the masks to general registers first costs the
  // port that the compares need.
  static bool AnySet(Mask a, Mask b) noexcept { return _kortestz_mask64_u8(a, b) == 0; }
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
