#include "lookup/match_tiers.h"

namespace vq {
namespace {

// The bytes after a whole field: a comma, a line end (LF, or CR LF), a CR that is the text's
// last byte, or the end of the text.
bool EndsField(const unsigned char* after) noexcept {
  switch (after[0]) {
    case ',':
    case '\n':
    case '\0':
      return true;
    case '\r':
      return after[1] == '\n' || after[1] == '\0';
    default:
      return false;
  }
}

}  // namespace

bool TierTracker::Offer(const unsigned char* at) noexcept {
  // The byte before `at` always exists: the header line's LF lies before the records.
  const unsigned char before = at[-1];
  const unsigned char* after = at + key_.size;

  if (before == ',' && after[0] == ',') {
    framed_ = at - 1;
    return true;
  }
  if (anywhere_ == nullptr) anywhere_ = at;
  if (lineEdge_ == nullptr && (before == ',' || before == '\n') && EndsField(after) &&
      (before == '\n' || after[0] != ',')) {
    lineEdge_ = at;
  }
  if (widened_ == nullptr && key_.widenBy != 0 && after[0] == ',' &&
      static_cast<std::size_t>(at - records_) > key_.widenBy) {
    const unsigned char* comma = at - key_.widenBy - 1;
    bool zeros = *comma == ',';
    for (const unsigned char* p = comma + 1; zeros && p < at; ++p) zeros = *p == '0';
    if (zeros) widened_ = comma;
  }
  return false;
}

const unsigned char* TierTracker::Winner() const noexcept {
  if (framed_ != nullptr) return framed_;
  if (widened_ != nullptr) return widened_;
  if (lineEdge_ != nullptr) return lineEdge_;
  return anywhere_;
}

}  // namespace vq
