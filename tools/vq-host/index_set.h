// A set of entries named by their index in the caller's own array, for finding the first of
// equal entries in one pass: open addressing in a table of twice as many 32-bit slots as
// entries (a power of two), probed linearly. It keeps no copy of an entry and no hash, so that a
// large file's keys cost eight bytes each here, not the node, pointer and padding of a hash map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vqhost {

class IndexSet {
 public:
  // Room for at most `entries` entries.
  explicit IndexSet(std::size_t entries) {
    std::size_t size = 16;
    while (size < entries * 2) size *= 2;
    slots_.assign(size, 0);
  }

  static constexpr std::uint32_t kMissing = static_cast<std::uint32_t>(-1);

  // The index of the entry already held that `same` says equals entry `index` (whose hash is
  // `hash`); when there is none, holds `index` and returns it. `same(held)` compares the entry
  // at `held` with entry `index`.
  template <class Same>
  std::uint32_t FindOrAdd(std::uint64_t hash, std::uint32_t index, Same&& same) {
    std::uint32_t& slot = Probe(hash, same);
    if (slot == 0) slot = index + 1;
    return slot - 1;
  }

  // The index of the held entry that `same` accepts (its hash `hash`), or kMissing. Only reads,
  // so any number of threads may ask at once.
  template <class Same>
  std::uint32_t Find(std::uint64_t hash, Same&& same) const {
    const std::uint32_t slot = const_cast<IndexSet*>(this)->Probe(hash, same);
    return slot == 0 ? kMissing : slot - 1;
  }

 private:
  // The slot of the held entry that `same` accepts, or the empty slot where it would go.
  template <class Same>
  std::uint32_t& Probe(std::uint64_t hash, Same& same) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash ^ (hash >> 32)) & mask;;
         slot = (slot + 1) & mask) {
      if (slots_[slot] == 0 || same(slots_[slot] - 1)) return slots_[slot];
    }
  }

  std::vector<std::uint32_t> slots_;  // 0 for an empty slot, else an entry's index plus 1
};

}  // namespace vqhost
