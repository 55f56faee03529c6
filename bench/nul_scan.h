// The floor of each search path: a plain NUL scan of the path's own width, in the same build.
//
// A lookup reads the whole text once (a key's record is near its end, or absent), so no search
// path can beat reading it: loading every aligned block and testing it for the NUL, at the
// path's vector width, four blocks a test (the minimum of the four, compared with zero once),
// as fast as a loop of that width reads. In 32-bit code the C library's strlen reads at about
// half that speed on a processor with AVX2, and so is no floor there.
//
// Each scan finds the text's length as strlen does: it loads whole aligned blocks, never one
// past the block that holds the NUL (an aligned block never crosses a page), and may read bytes
// before the text's start within its first block.
#pragma once

#include <cstddef>

#include "lookup/key_search.h"

namespace vqbench {

// The length of the NUL-terminated `text`, found with `path`'s vector width (the C library's
// strlen for the scalar path). The path must be usable here (vq::SearchPathUsable).
std::size_t NulScan(vq::SearchPath path, const char* text);

}  // namespace vqbench
