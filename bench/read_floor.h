// The reads of the AVX-512 filter on their own, as a floor for what the filter can cost.
//
// Per pair of 64-byte blocks the hot loop loads two aligned blocks for the NUL check ahead, the
// pair itself (aligned) and one 64-byte window per block at the key's last byte. ReadLikeFilter
// makes exactly those loads over a text of known length and folds them into one test with the
// fewest operations that keep them, comparing nothing. With the window at +7 (an 8-byte key)
// every window spans two cache lines; with it at +64 the same number of loads is aligned.
//
// CompareLikeFilter is the other half: the loop's compares and NUL test, each block loaded once
// and compared with both probes of the absent key `0BADF00D` (a digit exactly, a letter folded),
// but no window at all, so it finds nothing useful. It stands for the compare work alone.
#pragma once

#include <cstddef>

namespace vqbench {

// True where this build and processor can run ReadLikeFilter (x86 with AVX-512BW).
bool ReadFloorUsable();

// Makes the filter's loads over `text` (`size` bytes, any alignment), window at `windowOffset`
// (1 to 64). Returns how many pairs showed a zero byte, so that no load can be left out.
std::size_t ReadLikeFilter(const unsigned char* text, std::size_t size, std::size_t windowOffset);

// Makes the filter's compares over `text` (`size` bytes), as above. Returns how many pairs
// showed a hit or a zero byte.
std::size_t CompareLikeFilter(const unsigned char* text, std::size_t size);

}  // namespace vqbench
