// The key as the search sees it: ASCII letters folded to upper case, plus the widening of tier b.
#pragma once

#include <cstddef>

namespace vq {

// Folds a to z onto A to Z and leaves every other byte alone, trail bytes of double-byte
// characters included: the fold never looks at character boundaries.
constexpr unsigned char FoldByte(unsigned char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// True for a folded key byte that stands for a letter of either case.
constexpr bool IsFoldedLetter(unsigned char folded) noexcept {
  return folded >= 'A' && folded <= 'Z';
}

// What a vector layer compares a text byte with to match one folded key byte. A letter matches both
// cases: OR-ing 0x20 into the text byte maps 'A' and 'a' (and only those) onto 'a'. Any other
// byte must match exactly, so it is OR-ed with nothing.
struct ProbeBytes {
  char target;
  char fold;
};
constexpr ProbeBytes ProbeFor(unsigned char folded) noexcept {
  const auto fold = static_cast<unsigned char>(IsFoldedLetter(folded) ? 0x20 : 0);
  return {static_cast<char>(folded | fold), static_cast<char>(fold)};
}

// A view of the caller's key that folds on the fly, so a key of any length needs no copy.
struct FoldedKey {
  const unsigned char* raw = nullptr;
  std::size_t size = 0;
  // How many '0' bytes the widened key puts in front of the key; 0 when the kind has no widening
  // or the key is already wide enough (then the widened key is the key itself).
  std::size_t widenBy = 0;

  [[nodiscard]] unsigned char At(std::size_t i) const noexcept { return FoldByte(raw[i]); }
};

// Builds the view for a non-empty NUL-terminated key. Kinds 0 and 32 widen to 8 bytes, kind 1 to
// 4 bytes; other kinds are not widened.
FoldedKey MakeFoldedKey(const char* key, int keyKind) noexcept;

}  // namespace vq
