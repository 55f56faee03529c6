// What the vector search tells a test about its work. The plug-in never holds it: the tests
// compile the vector layers a second time, with VQ_TRACED_SEARCH, into entry points that take a
// trace (key_search_internal.h), and check from it that every start of a text was examined once,
// in order, whatever the search's probes did.
//
// Positions are addresses, as the kernel computes them: a start is the address of the first byte
// of a place where the key may begin.
#pragma once

#include <cstdint>

#include "lookup/probe_choice.h"
#include "lookup/search_plan.h"

namespace vq {

class SearchTrace {
 public:
  // The starts from `from` up to `to` (excluded) have been examined: passed by the hot loop as no
  // candidate, or looked at for candidates. Starts examined before are left out.
  virtual void Examined(std::uintptr_t from, std::uintptr_t to) noexcept = 0;
  // A candidate at `start` is verified byte by byte.
  virtual void Verified(std::uintptr_t start) noexcept = 0;
  // The hot loop reached a checkpoint: what the stretch before it saw, and what the plan made of
  // it.
  struct CheckpointReport {
    std::uintptr_t block;  // the group of blocks where the stretch ended
    ProbePlan plan;        // the probes of the stretch
    LoopMode mode;         // and its mode
    StretchSeen seen;      // what the hot loop counted in it
    LayerTuning layer;     // the layer's group and three-probe threshold
    PlanState next;        // the plan's state for the next stretch, after any survey
    bool surveyed;
  };
  virtual void Checkpoint(const CheckpointReport& report) noexcept = 0;
  // It surveyed there and goes on with the probes of `after` instead of `before`.
  virtual void Surveyed(std::uintptr_t block, const ProbePlan& before,
                        const ProbePlan& after) noexcept = 0;

 protected:
  SearchTrace() = default;
  ~SearchTrace() = default;
  SearchTrace(const SearchTrace&) = default;
  SearchTrace(SearchTrace&&) = default;
  SearchTrace& operator=(const SearchTrace&) = default;
  SearchTrace& operator=(SearchTrace&&) = default;
};

}  // namespace vq
