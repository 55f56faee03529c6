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

// The sizes of the vector search that only long texts reach: the stretch after which the hot loop
// looks at its chance passes, the survey of the stretch's end, how often the probes must pass by
// chance before a survey is made, and how far into the text the loop takes it to come from the
// outer caches or memory (key_search_kernel.h says which are tuning and which safety). The
// plug-in runs with kShippedSizes; tests and fuzzers run the same code with kSmallSizes too, so
// that a text of a few KB reaches checkpoints, surveys, changes of probes and of mode. Every value
// is checked when the program is compiled.
class SearchSizes {
 public:
  static constexpr std::size_t kSurveyGrain = 128;  // the widest layer's group of blocks

  consteval SearchSizes(std::size_t stretch, std::size_t survey, std::size_t bytesPerPass,
                        std::size_t streaming)
      : stretch_(stretch), survey_(survey), bytesPerPass_(bytesPerPass), streaming_(streaming) {
    // The survey reads whole groups of blocks of every layer (kSurveyGrain), within the stretch
    // it follows.
    if (survey == 0 || survey % kSurveyGrain != 0 || survey > stretch || bytesPerPass == 0) {
      SizesNotUsable();
    }
  }
  [[nodiscard]] constexpr std::size_t stretch() const noexcept { return stretch_; }
  [[nodiscard]] constexpr std::size_t survey() const noexcept { return survey_; }
  [[nodiscard]] constexpr std::size_t bytesPerPass() const noexcept { return bytesPerPass_; }
  [[nodiscard]] constexpr std::size_t streaming() const noexcept { return streaming_; }

 private:
  static void SizesNotUsable() noexcept;  // never defined: a call stops compilation
  std::size_t stretch_;
  std::size_t survey_;
  std::size_t bytesPerPass_;
  std::size_t streaming_;
};

inline constexpr SearchSizes kShippedSizes{65536, 2048, 1024, 1 << 20};
inline constexpr SearchSizes kSmallSizes{512, 512, 256, 2048};

// Runs one path; the path must be usable. Only tests pass other sizes than the plug-in's.
const unsigned char* FindKeyMatch(SearchPath path, const unsigned char* records,
                                  const FoldedKey& key,
                                  const SearchSizes& sizes = kShippedSizes) noexcept;

}  // namespace vq
