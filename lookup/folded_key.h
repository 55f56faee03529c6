// The key as the search sees it: ASCII letters folded to upper case, plus the widening of tier b.
#pragma once

#include <cstddef>

namespace vq {

// Folds a to z onto A to Z and leaves every other byte alone, trail bytes of double-byte
// characters included: the fold never looks at character boundaries.
constexpr unsigned char FoldByte(unsigned char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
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
