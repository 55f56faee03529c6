#include "bench/read_floor.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace vqbench {

bool ReadFloorUsable() {
  return __builtin_cpu_supports("avx512bw");
}

__attribute__((target("avx512f,avx512bw"))) std::size_t ReadLikeFilter(const unsigned char* text,
                                                                       std::size_t size,
                                                                       std::size_t windowOffset) {
  const auto at = [](std::uintptr_t address) {
    return reinterpret_cast<const unsigned char*>(address);  // NOLINT(performance-no-int-to-ptr)
  };
  const auto begin = reinterpret_cast<std::uintptr_t>(text);
  const std::uintptr_t end = begin + size;
  const std::uintptr_t ahead = 256;  // the kernel's NUL check runs two pairs ahead
  std::size_t pairsWithZero = 0;
  for (std::uintptr_t block = (begin + 63) & ~std::uintptr_t{63};
       block + ahead + 128 <= end && block + 64 + windowOffset + 64 <= end; block += 128) {
    const __m512i nul = _mm512_min_epu8(_mm512_load_si512(at(block + ahead)),
                                        _mm512_load_si512(at(block + ahead + 64)));
    const __m512i blocks =
        _mm512_min_epu8(_mm512_load_si512(at(block)), _mm512_load_si512(at(block + 64)));
    const __m512i windows = _mm512_min_epu8(_mm512_loadu_si512(at(block + windowOffset)),
                                            _mm512_loadu_si512(at(block + 64 + windowOffset)));
    const __m512i all = _mm512_min_epu8(nul, _mm512_min_epu8(blocks, windows));
    if (_mm512_testn_epi8_mask(all, all) != 0) ++pairsWithZero;
  }
  return pairsWithZero;
}

}  // namespace vqbench

#else

namespace vqbench {

bool ReadFloorUsable() {
  return false;
}
std::size_t ReadLikeFilter(const unsigned char*, std::size_t, std::size_t) {
  return 0;
}

}  // namespace vqbench

#endif
