// The record of one traced vector search (lookup/search_trace.h), and its check: every start of
// the text examined once, in order, and nothing verified outside what was examined. The tests and
// fuzzers run the traced instantiation beside the plug-in's own on the same text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/probe_choice.h"
#include "lookup/search_trace.h"

namespace vqref {

class SearchRecord final : public vq::SearchTrace {
 public:
  struct Survey {
    std::uintptr_t block;
    vq::ProbePlan before;
    vq::ProbePlan after;
  };
  using CheckpointSeen = CheckpointReport;

  void Examined(std::uintptr_t from, std::uintptr_t to) noexcept override;
  void Verified(std::uintptr_t start) noexcept override;
  void Checkpoint(const CheckpointReport& report) noexcept override;
  void Surveyed(std::uintptr_t block, const vq::ProbePlan& before,
                const vq::ProbePlan& after) noexcept override;

  // Empty when the search that answered `winner` examined the starts from the first of `records`
  // on, joined without a gap or an overlap, up to the framed match that ended it or else up to
  // the last start with room for the key before the NUL, and verified only starts it had just
  // examined, each once and in order. Otherwise the first thing that went wrong, with offsets
  // from `records`.
  [[nodiscard]] std::string Fault(const unsigned char* records, const vq::FoldedKey& key,
                                  const unsigned char* winner) const;

  [[nodiscard]] const std::vector<CheckpointSeen>& checkpoints() const { return checkpoints_; }
  [[nodiscard]] const std::vector<Survey>& surveys() const { return surveys_; }

 private:
  // The first fault seen while recording, told in Fault() with offsets from the records.
  struct Seen {
    const char* what = nullptr;  // null: none
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
  };
  void Note(const char* what, std::uintptr_t from, std::uintptr_t to) noexcept;

  bool examined_ = false;
  std::uintptr_t first_ = 0;      // the first start examined
  std::uintptr_t rangeFrom_ = 0;  // the latest range examined
  std::uintptr_t end_ = 0;        // the first start not examined
  std::uintptr_t verified_ = 0;   // the latest start verified, plus one
  Seen fault_;
  std::vector<CheckpointSeen> checkpoints_;
  std::vector<Survey> surveys_;
};

// Whether this build holds a traced instantiation of `path` and this processor runs it (every
// vector path the build holds; never the scalar one).
bool Traceable(vq::SearchPath path);

// Runs the traced instantiation of `path`, which must be traceable.
const unsigned char* TracedKeyMatch(vq::SearchPath path, const unsigned char* records,
                                    const vq::FoldedKey& key, const vq::SearchSizes& sizes,
                                    SearchRecord& record);

}  // namespace vqref
