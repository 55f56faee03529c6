// The block arithmetic of the vector search, once for every room of it (search_walk.h,
// hot_loop.h, probe_survey.h), for an instruction-set layer `Ops`.
//
// The text is read in aligned blocks of kWidth bytes, and the hot loop takes a group of kBlocks
// blocks a step, aligned to its size. A mask stands for one block: bit i for byte i. Positions
// are addresses: the arithmetic is done on integers, never on pointers past the text, so that no
// pointer is formed that the language does not allow; only addresses that the walk's page
// argument (search_walk.h) makes safe are turned back into pointers and loaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lookup/key_search.h"
#include "lookup/probe_choice.h"

// The loads of the vector search deliberately read whole aligned blocks, including bytes before
// the text's start and after its NUL. The address and thread sanitizers would report those reads
// (as overflows, or as uses of a freed neighbour), though the page argument makes them safe;
// functions that make such loads opt out of both. Verification and the tier tracking stay
// instrumented.
#if defined(__clang__) || defined(__GNUC__)
#define VQ_READS_WHOLE_BLOCKS __attribute__((no_sanitize("address", "thread")))
#else
#define VQ_READS_WHOLE_BLOCKS
#endif

namespace vq {

template <class Ops>
struct Blocks {
  using Mask = typename Ops::Mask;
  static constexpr std::uintptr_t kWidth = Ops::kWidth;
  static constexpr std::size_t kBlocks = Ops::kLoop.blocks;  // blocks in a group
  static constexpr std::uintptr_t kNulAhead =
      Ops::kLoop.nulAhead;  // groups the NUL check runs ahead
  static constexpr std::uintptr_t kGroup = kBlocks * kWidth;
  static_assert(kWidth <= 8 * sizeof(Mask) && 4096 % kGroup == 0,
                "a block fills its mask, and groups of blocks tile a page");
  static_assert(kLongestVectorKey - 1 <= kNulAhead * kGroup && kSurveyedKeyLength < kGroup &&
                    SearchSizes::kSurveyGrain % kGroup == 0,
                "windows end before the group being checked does; anchors differ by less than a "
                "group; surveys are whole groups");

  static std::uintptr_t Address(const unsigned char* p) noexcept {
    return reinterpret_cast<std::uintptr_t>(p);
  }
  static const unsigned char* Pointer(std::uintptr_t address) noexcept {
    return reinterpret_cast<const unsigned char*>(address);  // NOLINT(performance-no-int-to-ptr)
  }
  static std::uintptr_t AlignDown(std::uintptr_t address) noexcept {
    return address & ~(kWidth - 1);
  }
  static std::uintptr_t AlignDownToGroup(std::uintptr_t address) noexcept {
    return address & ~(kGroup - 1);
  }
  // The bits of the block at `block` that stand for addresses from `from` on (none when `from`
  // lies beyond the block, as after a survey moved the anchor left and the loop scans a group
  // again).
  static Mask BitsFrom(std::uintptr_t block, std::uintptr_t from) noexcept {
    if (from <= block) return ~Mask{0};
    return from - block < kWidth ? ~Mask{0} << (from - block) : Mask{0};
  }
  static unsigned CountTrailingZeros(Mask mask) noexcept {
    return static_cast<unsigned>(sizeof(Mask) > 4 ? __builtin_ctzll(mask)
                                                  : __builtin_ctz(static_cast<unsigned>(mask)));
  }
  static unsigned Count(Mask mask) noexcept {
    return static_cast<unsigned>(sizeof(Mask) > 4
                                     ? __builtin_popcountll(mask)
                                     : __builtin_popcount(static_cast<unsigned>(mask)));
  }
};

}  // namespace vq
