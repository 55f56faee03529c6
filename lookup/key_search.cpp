#include "lookup/key_search.h"

#include "lookup/key_search_internal.h"

namespace vq {

const char* SearchPathName(SearchPath path) noexcept {
  switch (path) {
    case SearchPath::Scalar:
      return "scalar";
    case SearchPath::Sse2:
      return "sse2";
    case SearchPath::Avx2:
      return "avx2";
  }
  return "unknown";
}

bool SearchPathUsable(SearchPath path) noexcept {
  return path == SearchPath::Scalar;
}

SearchPath BestSearchPath() noexcept {
  return SearchPath::Scalar;
}

const unsigned char* FindKeyMatch(SearchPath path, const unsigned char* records,
                                  const FoldedKey& key) noexcept {
  switch (path) {
    case SearchPath::Scalar:
    case SearchPath::Sse2:
    case SearchPath::Avx2:
      break;
  }
  return FindKeyMatchScalar(records, key);
}

}  // namespace vq
