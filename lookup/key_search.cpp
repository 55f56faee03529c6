#include "lookup/key_search.h"

#include "lookup/key_search_internal.h"

#if !defined(VQ_HAVE_SSE2) || !defined(VQ_HAVE_AVX2) || !defined(VQ_HAVE_AVX512)
#error "the build must define VQ_HAVE_SSE2, VQ_HAVE_AVX2 and VQ_HAVE_AVX512 (0 or 1)"
#endif

namespace vq {

const char* SearchPathName(SearchPath path) noexcept {
  switch (path) {
    case SearchPath::Scalar:
      return "scalar";
    case SearchPath::Sse2:
      return "sse2";
    case SearchPath::Avx2:
      return "avx2";
    case SearchPath::Avx512:
      return "avx512";
  }
  return "unknown";
}

bool SearchPathUsable(SearchPath path) noexcept {
  switch (path) {
    case SearchPath::Scalar:
      return true;
    case SearchPath::Sse2:
#if VQ_HAVE_SSE2 && defined(__i386__)
      // 32-bit builds target plain i686; SSE2 came with the Pentium 4.
      return __builtin_cpu_supports("sse2");
#else
      // Every x86_64 processor has SSE2.
      return VQ_HAVE_SSE2 != 0;
#endif
    case SearchPath::Avx2:
#if VQ_HAVE_AVX2
      // Reads what the compiler's runtime learned about the processor when it was loaded.
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
    case SearchPath::Avx512:
#if VQ_HAVE_AVX512
      return __builtin_cpu_supports("avx512bw");
#else
      return false;
#endif
  }
  return false;
}

SearchPath BestSearchPath() noexcept {
  if (SearchPathUsable(SearchPath::Avx512)) return SearchPath::Avx512;
  if (SearchPathUsable(SearchPath::Avx2)) return SearchPath::Avx2;
  if (SearchPathUsable(SearchPath::Sse2)) return SearchPath::Sse2;
  return SearchPath::Scalar;
}

const unsigned char* FindKeyMatch(SearchPath path, const unsigned char* records,
                                  const FoldedKey& key,
                                  [[maybe_unused]] const SearchSizes& sizes) noexcept {
  // The vector paths verify each candidate byte by byte: on a hostile text a long key could
  // cost its whole length at every position. Real keys are a few bytes; longer ones take the
  // scalar path, which is linear whatever the key.
  if (key.size > kLongestVectorKey) path = SearchPath::Scalar;
  switch (path) {
#if VQ_HAVE_AVX512
    case SearchPath::Avx512:
      return FindKeyMatchAvx512(records, key, sizes);
#endif
#if VQ_HAVE_AVX2
    case SearchPath::Avx2:
      return FindKeyMatchAvx2(records, key, sizes);
#endif
#if VQ_HAVE_SSE2
    case SearchPath::Sse2:
      return FindKeyMatchSse2(records, key, sizes);
#endif
    default:
      return FindKeyMatchScalar(records, key);
  }
}

}  // namespace vq
