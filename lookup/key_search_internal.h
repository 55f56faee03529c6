// The per-path entry points behind FindKeyMatch.
#pragma once

#include "lookup/folded_key.h"

namespace vq {

const unsigned char* FindKeyMatchScalar(const unsigned char* records,
                                        const FoldedKey& key) noexcept;

}  // namespace vq
