/*
 * Measures the key but borrows its bytes, which must outlive the view.
 */
#include "lookup/folded_key.h"

#include <cstring>

namespace vq {

FoldedKey MakeFoldedKey(const char* key, int keyKind) noexcept {
  FoldedKey folded;
  folded.raw = reinterpret_cast<const unsigned char*>(key);
  folded.size = std::strlen(key);
  std::size_t width = 0;
  if (keyKind == 0 || keyKind == 32) width = 8;
  if (keyKind == 1) width = 4;
  // The test prevents unsigned wrap: for kind 0, size 5 gives 3, size 9 gives 0.
  folded.widenBy = folded.size < width ? width - folded.size : 0;
  return folded;
}

}  // namespace vq
