#include "bench/nul_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace vqbench {
namespace {

// The scan at the width of `Ops` (Vec, kWidth, Load, Min, Zeros: the bits of a block's zero
// bytes): the text's first block from the text's start and single blocks up to a group of four,
// then four blocks a test, and where a test finds a zero byte, the block that holds it.
template <class Ops>
std::size_t Scan(const char* text) {
  constexpr std::uintptr_t kWidth = Ops::kWidth;
  const auto start = reinterpret_cast<std::uintptr_t>(text);
  std::uintptr_t block = start & ~(kWidth - 1);
  const std::uint64_t first = Ops::Zeros(Ops::Load(block)) >> (start - block);
  if (first != 0) return static_cast<std::size_t>(__builtin_ctzll(first));
  for (block += kWidth; block % (4 * kWidth) != 0; block += kWidth) {
    if (Ops::Zeros(Ops::Load(block)) != 0) break;
  }
  if (block % (4 * kWidth) == 0) {
    for (;; block += 4 * kWidth) {
      const typename Ops::Vec least =
          Ops::Min(Ops::Min(Ops::Load(block), Ops::Load(block + kWidth)),
                   Ops::Min(Ops::Load(block + 2 * kWidth), Ops::Load(block + 3 * kWidth)));
      if (Ops::Zeros(least) != 0) break;
    }
  }
  for (;; block += kWidth) {
    const std::uint64_t zeros = Ops::Zeros(Ops::Load(block));
    if (zeros != 0) return block - start + static_cast<std::size_t>(__builtin_ctzll(zeros));
  }
}

template <class Vec>
const Vec* At(std::uintptr_t address) {
  return reinterpret_cast<const Vec*>(address);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

// Each width's instantiation is compiled for its instruction set, and NulScan calls it only where
// that is usable. The loads read whole aligned blocks, before the text's start and after its NUL.
#define VQ_WHOLE_BLOCKS __attribute__((no_sanitize("address", "thread")))

#pragma GCC push_options
#pragma GCC target("sse2")
namespace {
struct Sse2Ops {
  using Vec = __m128i;
  static constexpr std::uintptr_t kWidth = 16;
  VQ_WHOLE_BLOCKS static Vec Load(std::uintptr_t b) { return _mm_load_si128(At<Vec>(b)); }
  static Vec Min(Vec a, Vec b) { return _mm_min_epu8(a, b); }
  static std::uint64_t Zeros(Vec v) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
  }
};
template std::size_t Scan<Sse2Ops>(const char*);
}  // namespace
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2")
namespace {
struct Avx2Ops {
  using Vec = __m256i;
  static constexpr std::uintptr_t kWidth = 32;
  VQ_WHOLE_BLOCKS static Vec Load(std::uintptr_t b) { return _mm256_load_si256(At<Vec>(b)); }
  static Vec Min(Vec a, Vec b) { return _mm256_min_epu8(a, b); }
  static std::uint64_t Zeros(Vec v) {
    return static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
  }
};
template std::size_t Scan<Avx2Ops>(const char*);
}  // namespace
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
namespace {
struct Avx512Ops {
  using Vec = __m512i;
  static constexpr std::uintptr_t kWidth = 64;
  VQ_WHOLE_BLOCKS static Vec Load(std::uintptr_t b) { return _mm512_load_si512(At<Vec>(b)); }
  static Vec Min(Vec a, Vec b) { return _mm512_min_epu8(a, b); }
  static std::uint64_t Zeros(Vec v) { return _mm512_testn_epi8_mask(v, v); }
};
template std::size_t Scan<Avx512Ops>(const char*);
}  // namespace
#pragma GCC pop_options

std::size_t NulScan(vq::SearchPath path, const char* text) {
  switch (path) {
    case vq::SearchPath::Sse2:
      return Scan<Sse2Ops>(text);
    case vq::SearchPath::Avx2:
      return Scan<Avx2Ops>(text);
    case vq::SearchPath::Avx512:
      return Scan<Avx512Ops>(text);
    case vq::SearchPath::Scalar:
      break;
  }
  return std::strlen(text);
}

}  // namespace vqbench

#else

namespace vqbench {

std::size_t NulScan(vq::SearchPath, const char* text) {
  return std::strlen(text);
}

}  // namespace vqbench

#endif
