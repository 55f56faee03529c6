// Reading the year field.
#pragma once

namespace vq {

inline constexpr int kEarliestYear = 1850;
inline constexpr int kLatestYear = 2060;

// Reads the leading decimal number of a NUL-terminated text: leading white space is skipped, one
// sign is accepted, digits are read up to the first other byte; no digit at all reads as 0.
// Never overflows: a number too large for the result saturates at +-kNumberCeiling, which lies
// outside every accepted year and is never -1.
inline constexpr int kNumberCeiling = 1000000000;
int ReadLeadingNumber(const char* text) noexcept;

}  // namespace vq
