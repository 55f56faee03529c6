// The walk of the vector search: which starts of the key have been examined, the careful steps at
// the text's two ends, and the argument that makes every load of the search safe.
//
// The page argument. The text's length is unknown until its NUL, and the search loads whole
// aligned blocks, and windows that run ahead of the position being examined. An aligned block of
// kWidth bytes, or a group of blocks aligned to its size, never crosses a page boundary (it
// divides the page size), so reading any byte of an aligned block or group that holds at least
// one byte of the text, its NUL included, cannot fault. The walk NUL-checks aligned blocks in
// order (CheckBlocksBefore) and records in `checked_` how far they hold text and no NUL; every
// other room loads only what that record, or a NUL check of its own made under the same
// argument, covers:
//   - the careful steps load the block of a start and the window of its last byte, after
//     checking every block up to the window's;
//   - the hot loop (hot_loop.h) checks the groups kNulAhead ahead of the one it searches, and its
//     windows, at most key.size - 1 bytes past a block, end before the group being checked does;
//   - the survey (probe_survey.h) reads only text the hot loop has passed.
// Nothing is loaded from a block or group that lies past the one holding the NUL.
//
// Starts. `next_` is the first start not yet examined. Starts are examined in text order, each
// once: the careful steps and the hot loop hand the walk the starts they looked at (Offer, for
// candidates, which are verified byte by byte and ranked by the TierTracker; Passed, for starts
// the hot loop let go as no candidate), and the walk drops those before `next_`. The search ends
// at the first framed match, or when no start with room for the key is left.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lookup/folded_key.h"
#include "lookup/match_tiers.h"
#include "lookup/search_blocks.h"
#include "lookup/search_trace.h"

namespace vq {

// kTraced: the test build's instantiation, which reports the starts it examines to a SearchTrace.
template <class Ops, bool kTraced>
class SearchWalk : Blocks<Ops> {
  using B = Blocks<Ops>;
  using B::Address;
  using B::AlignDown;
  using B::BitsFrom;
  using B::CountTrailingZeros;
  using B::kGroup;
  using B::kNulAhead;
  using B::kWidth;
  using B::Pointer;
  using typename B::Mask;

 public:
  SearchWalk(const unsigned char* records, const FoldedKey& key, SearchTrace* trace) noexcept
      : first_(Ops::MakeProbe(key.At(0))),
        last_(Ops::MakeProbe(key.At(key.size - 1))),
        records_(records),
        key_(key),
        tracker_(records, key),
        lastOffset_(key.size - 1),
        next_(Address(records)),
        checked_(AlignDown(Address(records))),
        trace_(trace) {}

  // The careful steps from the text's first block (which holds bytes before the text) up to a
  // group boundary, and the NUL check of the groups after it up to where the hot loop starts
  // checking. True when the search is over; otherwise `group` is where the hot loop starts, and
  // every aligned block before group + kNulAhead * kGroup holds text and no NUL, unless TextEnded.
  VQ_READS_WHOLE_BLOCKS bool Begin(std::uintptr_t& group) noexcept {
    std::uintptr_t block = AlignDown(Address(records_));
    do {
      if (CarefulStep(block)) return true;
      block += kWidth;
    } while (end_ == nullptr && block % kGroup != 0);
    group = block;
    CheckBlocksBefore(block + kNulAhead * kGroup);
    return false;
  }

  // True once a NUL check has found the text's end.
  [[nodiscard]] bool TextEnded() const noexcept { return end_ != nullptr; }

  // The hot loop's NUL check found the NUL in the group at `group`: every block before it holds
  // text and no NUL.
  void NulInGroup(std::uintptr_t group) noexcept { checked_ = group; }

  // The careful steps from the first start not yet examined to the text's end. The winner.
  VQ_READS_WHOLE_BLOCKS const unsigned char* Finish() noexcept {
    std::uintptr_t block = AlignDown(next_);
    while (!CarefulStep(block)) block += kWidth;
    return Winner();
  }

  // Verifies each candidate start from `next_` on (the starts are those of the block at `block`,
  // bit i for block + i), in text order. True when the search is over.
  bool Offer(std::uintptr_t block, Mask candidates) noexcept {
    if constexpr (kTraced) {
      const std::uintptr_t from = next_ > block ? next_ : block;
      if (from < block + kWidth) trace_->Examined(from, block + kWidth);
    }
    candidates &= BitsFrom(block, next_);
    while (candidates != 0) {
      const unsigned char* at = Pointer(block + CountTrailingZeros(candidates));
      candidates &= candidates - 1;
      if constexpr (kTraced) trace_->Verified(Address(at));
      if (KeyOccursAt(at, key_) && tracker_.Offer(at)) return true;
    }
    return false;
  }

  // The starts from `from` up to `to` were let go as no candidates; those before `next_` had been
  // examined already.
  void Passed(std::uintptr_t from, std::uintptr_t to) noexcept {
    if (from < next_) from = next_;
    if (from >= to) return;
    if constexpr (kTraced) trace_->Examined(from, to);
    next_ = to;
  }

  // Offers the candidates of a group of starts from `starts` (candidates[j] for the block at
  // starts + j * kWidth): the hot loop's group, as starts. True when the search is over.
  bool OfferGroup(std::uintptr_t starts, const Mask (&candidates)[B::kBlocks]) noexcept {
    for (std::size_t j = 0; j < B::kBlocks; ++j) {
      if (Offer(starts + j * kWidth, candidates[j])) return true;
    }
    next_ = starts + kGroup;
    return false;
  }

  // Where the hot loop resumes with its anchor at `anchor`: the group that holds the anchor of
  // the first start not yet examined, so that none is skipped, also where the anchor changed.
  // After candidates that is the next group; after a survey moved the anchor left, the group just
  // scanned, whose last starts the new anchor puts there.
  [[nodiscard]] std::uintptr_t ResumeGroup(std::size_t anchor) const noexcept {
    return B::AlignDownToGroup(next_ + anchor);
  }

  [[nodiscard]] const unsigned char* Winner() const noexcept { return tracker_.Winner(); }

  // The text's first byte after the header line.
  [[nodiscard]] const unsigned char* Records() const noexcept { return records_; }

 private:
  // NUL-checks the aligned blocks from checked_ up to `limit`, stopping at the NUL.
  VQ_READS_WHOLE_BLOCKS void CheckBlocksBefore(std::uintptr_t limit) noexcept {
    while (end_ == nullptr && checked_ < limit) {
      Mask nul = Ops::MoveMask(Ops::IsNul(Ops::LoadAligned(Pointer(checked_))));
      nul &= BitsFrom(checked_, Address(records_));  // a NUL before the text is not its end
      if (nul != 0) {
        end_ = Pointer(checked_ + CountTrailingZeros(nul));
      } else {
        checked_ += kWidth;
      }
    }
  }

  // Works on one block of candidate starts, filtering on the key's first and last byte and
  // making no assumption about where the text ends. True when the search is over (a framed
  // match, or no start can lie in this block or beyond).
  VQ_READS_WHOLE_BLOCKS bool CarefulStep(std::uintptr_t block) noexcept {
    const std::uintptr_t windowBlock = AlignDown(block + lastOffset_ + kWidth - 1);
    CheckBlocksBefore(windowBlock + kWidth);
    // Starts past this one leave no room for the key before the NUL.
    const std::uintptr_t lastStart =
        end_ == nullptr ? ~std::uintptr_t{0} : Address(end_) - key_.size;
    if (end_ != nullptr && (Address(end_) < key_.size || block > lastStart)) return true;

    Mask candidates = Ops::MoveMask(Ops::Matches(Ops::LoadAligned(Pointer(block)), first_));
    // Skip the last-byte filter when its window would reach past the block holding the NUL;
    // verification alone is exact.
    if (end_ == nullptr || windowBlock <= AlignDown(Address(end_))) {
      candidates &=
          Ops::MoveMask(Ops::Matches(Ops::LoadUnaligned(Pointer(block + lastOffset_)), last_));
    }
    if (lastStart - block < kWidth - 1) candidates &= (Mask{2} << (lastStart - block)) - 1;
    if (Offer(block, candidates)) return true;
    next_ = block + kWidth;
    return false;
  }

  // The probes of the careful steps first: vectors want the widest alignment.
  typename Ops::Probe first_;
  typename Ops::Probe last_;
  const unsigned char* records_;
  const FoldedKey& key_;
  TierTracker tracker_;
  std::uintptr_t lastOffset_;
  std::uintptr_t next_;                 // the first start not yet examined
  std::uintptr_t checked_;              // aligned blocks before this one hold text and no NUL
  const unsigned char* end_ = nullptr;  // the text's NUL, once a block has shown it
  SearchTrace* trace_;                  // only the traced instantiation reports to it
};

}  // namespace vq
