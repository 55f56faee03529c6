// Result codes: a result of 0 or more is a success (a byte count or a year), these are the
// failures.
#pragma once

namespace vq {

// The key kind is above 32, or no record holds the key.
inline constexpr int ResultNoRecord = -0x200;
// The record was found but the wanted field is missing (or, for the year, empty).
inline constexpr int ResultNoField = -0x300;
// The year field holds a number outside 1850..2060.
inline constexpr int ResultYearOutOfRange = -0x301;

}  // namespace vq
