/*
 * Measures parts of a vector text scan in isolation: one function does only the loads, the other
 * only the compares. Both start at the first 64-byte boundary in the text, step through it 128
 * bytes at a time and return a count that depends on what they read, which keeps the work from
 * being dropped. Call them only after ReadFloorUsable has returned true.
 */
#include "bench/read_floor.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace vqbench {

bool ReadFloorUsable() {
  return __builtin_cpu_supports("avx512bw");
}

}  // namespace vqbench

// Only what follows is compiled for AVX-512; ReadFloorUsable guards every call.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")

namespace vqbench {
namespace {

const unsigned char* At(std::uintptr_t address) {
  return reinterpret_cast<const unsigned char*>(address);  // NOLINT(performance-no-int-to-ptr)
}

// Rounds up, so the aligned loads don't fault: 0x1001 gives 0x1040, and 0x1040 stays.
std::uintptr_t FirstBlock(const unsigned char* text) {
  return (reinterpret_cast<std::uintptr_t>(text) + 63) & ~std::uintptr_t{63};
}

// Positions of a block where the absent key's probes agree: '0' exactly, 'D' folded.
__mmask64 ProbeHits(__m512i block) {
  const __m512i digit = _mm512_set1_epi8('0');
  const __m512i letter = _mm512_set1_epi8('d');
  // Setting bit 0x20 turns 'D' (0x44) into 'd' (0x64), so one compare covers both cases.
  const __m512i fold = _mm512_set1_epi8(0x20);
  return _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(block, digit),
                                     _mm512_or_si512(block, fold), letter);
}

}  // namespace

std::size_t ReadLikeFilter(const unsigned char* text, std::size_t size, std::size_t windowOffset) {
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(text) + size;
  const std::uintptr_t ahead = 256;  // the kernel's NUL check runs two pairs ahead
  std::size_t pairsWithZero = 0;
  // Both bounds keep loads inside the text. With a window offset of 7 the first decides (384 bytes
  // against 135); the second takes over above 256.
  for (std::uintptr_t block = FirstBlock(text);
       block + ahead + 128 <= end && block + 64 + windowOffset + 64 <= end; block += 128) {
    const __m512i nul = _mm512_min_epu8(_mm512_load_si512(At(block + ahead)),
                                        _mm512_load_si512(At(block + ahead + 64)));
    const __m512i blocks =
        _mm512_min_epu8(_mm512_load_si512(At(block)), _mm512_load_si512(At(block + 64)));
    const __m512i windows = _mm512_min_epu8(_mm512_loadu_si512(At(block + windowOffset)),
                                            _mm512_loadu_si512(At(block + 64 + windowOffset)));
    // An unsigned minimum is zero exactly where one of its inputs is, so a single test depends on
    // all six loads.
    const __m512i all = _mm512_min_epu8(nul, _mm512_min_epu8(blocks, windows));
    if (_mm512_testn_epi8_mask(all, all) != 0) ++pairsWithZero;
  }
  return pairsWithZero;
}

std::size_t CompareLikeFilter(const unsigned char* text, std::size_t size) {
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(text) + size;
  std::size_t pairsWithHits = 0;
  for (std::uintptr_t block = FirstBlock(text); block + 128 <= end; block += 128) {
    const __m512i block0 = _mm512_load_si512(At(block));
    const __m512i block1 = _mm512_load_si512(At(block + 64));
    const __m512i both = _mm512_min_epu8(block0, block1);
    const __mmask64 nul = _mm512_testn_epi8_mask(both, both);
    const __mmask64 hits = _kor_mask64(ProbeHits(block0), ProbeHits(block1));
    // The test is nonzero only when both masks are empty, so a pair counts once however many bits
    // are set.
    if (!_kortestz_mask64_u8(hits, nul)) ++pairsWithHits;
  }
  return pairsWithHits;
}

}  // namespace vqbench

#pragma GCC pop_options

#else

namespace vqbench {

bool ReadFloorUsable() {
  return false;
}
// Zero-returning versions let callers link on other processors.
std::size_t ReadLikeFilter(const unsigned char*, std::size_t, std::size_t) {
  return 0;
}
std::size_t CompareLikeFilter(const unsigned char*, std::size_t) {
  return 0;
}

}  // namespace vqbench

#endif
