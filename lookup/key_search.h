// Finding where the record for a key is anchored: the single pass over the rename data.
//
// Input: `records`, the NUL-terminated text after the header line, and the folded key (non-empty).
// Output: the winning match position of the tiers in match_tiers.h, or null when the key does not
// occur. Every path returns exactly the same position; they differ only in speed.
#pragma once

#include <cstddef>

#include "lookup/folded_key.h"

namespace vq {

enum class SearchPath {
  Scalar,  // portable Two-Way matching, linear whatever the key; built on every target
  Sse2,    // 16 bytes at a time; the x86_64 baseline, chosen at run time in 32-bit x86 code
  Avx2,    // 32 bytes at a time; chosen at run time where the processor has it
  Avx512,  // 64 bytes at a time (AVX-512BW); chosen at run time where the processor has it
};

inline constexpr SearchPath kAllSearchPaths[] = {SearchPath::Scalar, SearchPath::Sse2,
                                                 SearchPath::Avx2, SearchPath::Avx512};

const char* SearchPathName(SearchPath path) noexcept;

// True when this build holds the path and this processor can run it.
bool SearchPathUsable(SearchPath path) noexcept;

// The fastest usable path.
SearchPath BestSearchPath() noexcept;

// Keys longer than this always take the scalar path (see FindKeyMatch).
inline constexpr std::size_t kLongestVectorKey = 64;

// Runs one path; the path must be usable.
const unsigned char* FindKeyMatch(SearchPath path, const unsigned char* records,
                                  const FoldedKey& key) noexcept;

}  // namespace vq
