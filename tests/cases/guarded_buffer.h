// A caller's buffer with filler bytes on both sides, to prove what a call wrote and where.
// Plain C++, shared by every test leg (native, 32-bit, the Windows host).
#pragma once

#include <string>
#include <vector>

namespace vqtest {

class GuardedBuffer {
 public:
  static constexpr char kFiller = static_cast<char>(0xA5);
  static constexpr int kGuard = 16;

  explicit GuardedBuffer(int usable)
      : storage_(static_cast<std::size_t>(usable > 0 ? usable : 0) + 2 * kGuard, kFiller) {}

  // The pointer a host would hand over: just past the leading guard.
  char* data() { return storage_.data() + kGuard; }

  // The usable bytes and the trailing guard, as they are now.
  std::string Contents() const { return {storage_.begin() + kGuard, storage_.end()}; }

  // The usable bytes and the trailing guard as they were before any call.
  std::string Untouched() const { return std::string(storage_.size() - kGuard, kFiller); }

  bool LeadingGuardIntact() const {
    for (int i = 0; i < kGuard; ++i) {
      if (storage_[static_cast<std::size_t>(i)] != kFiller) return false;
    }
    return true;
  }

 private:
  std::vector<char> storage_;
};

}  // namespace vqtest
