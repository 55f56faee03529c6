#include "lookup/key_search_internal.h"
#include "lookup/match_tiers.h"

namespace vq {

const unsigned char* FindKeyMatchScalar(const unsigned char* records,
                                        const FoldedKey& key) noexcept {
  TierTracker tracker(records, key);
  const unsigned char first = key.At(0);
  for (const unsigned char* p = records; *p != '\0'; ++p) {
    if (FoldByte(*p) == first && KeyOccursAt(p, key) && tracker.Offer(p)) break;
  }
  return tracker.Winner();
}

}  // namespace vq
