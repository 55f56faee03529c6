// The per-path entry points behind FindKeyMatch. Which of them a build holds is decided by
// CMake: VQ_HAVE_SSE2, VQ_HAVE_AVX2 and VQ_HAVE_AVX512.
#pragma once

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/search_trace.h"

namespace vq {

const unsigned char* FindKeyMatchScalar(const unsigned char* records,
                                        const FoldedKey& key) noexcept;
const unsigned char* FindKeyMatchSse2(const unsigned char* records, const FoldedKey& key,
                                      const SearchSizes& sizes) noexcept;
const unsigned char* FindKeyMatchAvx2(const unsigned char* records, const FoldedKey& key,
                                      const SearchSizes& sizes) noexcept;
const unsigned char* FindKeyMatchAvx512(const unsigned char* records, const FoldedKey& key,
                                        const SearchSizes& sizes) noexcept;

// The same vector layers compiled once more for the tests alone (VQ_TRACED_SEARCH), reporting
// their work to a trace. The plug-in holds none of them.
const unsigned char* TracedKeyMatchSse2(const unsigned char* records, const FoldedKey& key,
                                        const SearchSizes& sizes, SearchTrace& trace) noexcept;
const unsigned char* TracedKeyMatchAvx2(const unsigned char* records, const FoldedKey& key,
                                        const SearchSizes& sizes, SearchTrace& trace) noexcept;
const unsigned char* TracedKeyMatchAvx512(const unsigned char* records, const FoldedKey& key,
                                          const SearchSizes& sizes, SearchTrace& trace) noexcept;

}  // namespace vq
