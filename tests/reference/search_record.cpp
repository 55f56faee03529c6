/*
 * Collects what a traced search reports about its own progress and judges it once the search has
 * returned. Examined and Verified compare each range or start with what came before, so the calls
 * must arrive in search order; Fault then adds the checks that need the text's length and the
 * winner. Positions are held as plain addresses and become offsets only in messages.
 */
#include "tests/reference/search_record.h"

#include <cstring>

#include "lookup/key_search_internal.h"
#include "lookup/match_tiers.h"

namespace vqref {
namespace {

// The smaller address is subtracted from the larger, because the difference is unsigned and would
// wrap for a position before the records.
std::string Offset(std::uintptr_t at, const unsigned char* records) {
  const auto base = reinterpret_cast<std::uintptr_t>(records);
  return at >= base ? "+" + std::to_string(at - base) : "-" + std::to_string(base - at);
}

}  // namespace

// Only the first fault is kept, as later ones may merely follow from it.
void SearchRecord::Note(const char* what, std::uintptr_t from, std::uintptr_t to) noexcept {
  if (fault_.what == nullptr) fault_ = {what, from, to};
}

// Ranges are half open and must join: after 0 to 16, a range from 20 skips 16 to 19, and one from
// 12 repeats 12 to 15.
void SearchRecord::Examined(std::uintptr_t from, std::uintptr_t to) noexcept {
  if (from >= to) {
    Note("an empty range of starts was examined", from, to);
  } else if (!examined_) {
    examined_ = true;
    first_ = from;
  } else if (from > end_) {
    Note("starts were skipped", end_, from);
  } else if (from < end_) {
    Note("starts were examined twice", from, end_);
  }
  rangeFrom_ = from;
  end_ = to;
}

void SearchRecord::Verified(std::uintptr_t start) noexcept {
  if (!examined_ || start < rangeFrom_ || start >= end_) {
    Note("a start was verified outside the starts just examined", start, start + 1);
  } else if (start < verified_) {
    Note("a start was verified again or out of order", start, start + 1);
  }
  verified_ = start + 1;
}

void SearchRecord::Checkpoint(const CheckpointReport& report) noexcept {
  checkpoints_.push_back(report);
}

void SearchRecord::Surveyed(std::uintptr_t block, const vq::ProbePlan& before,
                            const vq::ProbePlan& after) noexcept {
  surveys_.push_back({block, before, after});
}

std::string SearchRecord::Fault(const unsigned char* records, const vq::FoldedKey& key,
                                const unsigned char* winner) const {
  if (fault_.what != nullptr) {
    return std::string(fault_.what) + ": from " + Offset(fault_.from, records) + " up to " +
           Offset(fault_.to, records);
  }
  const auto base = reinterpret_cast<std::uintptr_t>(records);
  const std::size_t length = std::strlen(reinterpret_cast<const char*>(records));
  if (length < key.size) return "";  // no start has room for the key
  // The last start that must have been examined.
  std::uintptr_t last = base + length - key.size;
  // A key framed by commas is the best tier, so the search may stop there and later starts need no
  // examination. Another kind of winner could still be beaten further on, which keeps last at the
  // end of the text.
  if (winner != nullptr && winner[0] == ',' && vq::KeyOccursAt(winner + 1, key) &&
      winner[1 + key.size] == ',') {
    last = reinterpret_cast<std::uintptr_t>(winner) + 1;
  }
  if (!examined_) return "nothing was examined";
  if (first_ != base) return "the first start examined is " + Offset(first_, records);
  // end_ is one past the last examined start, so equality means that last itself was missed.
  if (end_ <= last) {
    return "starts from " + Offset(end_, records) + " up to " + Offset(last, records) +
           " were never examined";
  }
  return "";
}

bool Traceable(vq::SearchPath path) {
#if VQ_HAVE_TRACED_SEARCH
  return path != vq::SearchPath::Scalar && vq::SearchPathUsable(path);
#else
  (void)path;
  return false;
#endif
}

// A null result means either no match or a path without a traced search, so ask Traceable first.
const unsigned char* TracedKeyMatch(vq::SearchPath path, const unsigned char* records,
                                    const vq::FoldedKey& key, const vq::SearchSizes& sizes,
                                    SearchRecord& record) {
#if VQ_HAVE_TRACED_SEARCH
  switch (path) {
    case vq::SearchPath::Sse2:
      return vq::TracedKeyMatchSse2(records, key, sizes, record);
    case vq::SearchPath::Avx2:
      return vq::TracedKeyMatchAvx2(records, key, sizes, record);
    case vq::SearchPath::Avx512:
      return vq::TracedKeyMatchAvx512(records, key, sizes, record);
    case vq::SearchPath::Scalar:
      break;
  }
#else
  (void)path, (void)records, (void)key, (void)sizes, (void)record;
#endif
  return nullptr;
}

}  // namespace vqref
