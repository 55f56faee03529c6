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

namespace vq {

class SearchTrace {
 public:
  // The starts from `from` up to `to` (excluded) have been examined: passed by the hot loop as no
  // candidate, or looked at for candidates. Starts examined before are left out.
  virtual void Examined(std::uintptr_t from, std::uintptr_t to) noexcept = 0;
  // A candidate at `start` is verified byte by byte.
  virtual void Verified(std::uintptr_t start) noexcept = 0;
  // The hot loop reached its checkpoint at the group of blocks at `block`, and goes on comparing
  // all three probes in every step (`three`) or not, asking for the text ahead (`prefetch`) or
  // not.
  virtual void Checkpoint(std::uintptr_t block, bool three, bool prefetch) noexcept = 0;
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
