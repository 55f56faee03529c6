// The per-path entry points behind FindKeyMatch. Which of them a build holds is decided by
// CMake: VQ_HAVE_SSE2, VQ_HAVE_AVX2 and VQ_HAVE_AVX512.
#pragma once

#include "lookup/folded_key.h"

namespace vq {

const unsigned char* FindKeyMatchScalar(const unsigned char* records,
                                        const FoldedKey& key) noexcept;
const unsigned char* FindKeyMatchSse2(const unsigned char* records, const FoldedKey& key) noexcept;
const unsigned char* FindKeyMatchAvx2(const unsigned char* records, const FoldedKey& key) noexcept;
const unsigned char* FindKeyMatchAvx512(const unsigned char* records,
                                        const FoldedKey& key) noexcept;

}  // namespace vq
