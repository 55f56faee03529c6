// Readable memory followed by a page that faults on any access: a search that reads one byte past
// a text's NUL, or loads a vector that crosses into that page, dies with a fault. POSIX only.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace vqtest {

class GuardedPages {
 public:
  // At least `bytes` readable (whole pages, two at the least).
  explicit GuardedPages(std::size_t bytes = 0) {
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    size_ = bytes > 2 * page_ ? (bytes + page_ - 1) / page_ * page_ : 2 * page_;
    void* base =
        mmap(nullptr, size_ + page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return;
    base_ = static_cast<char*>(base);
    if (mprotect(base_ + size_, page_, PROT_NONE) != 0) base_ = nullptr;
  }
  ~GuardedPages() {
    if (base_ != nullptr) munmap(base_, size_ + page_);
  }
  GuardedPages(const GuardedPages&) = delete;
  GuardedPages& operator=(const GuardedPages&) = delete;
  [[nodiscard]] bool ok() const { return base_ != nullptr; }

  // Copies `s` and its NUL so that the NUL is the last readable byte.
  [[nodiscard]] const char* PlaceAtEnd(const std::string& s) const {
    char* at = base_ + size_ - s.size() - 1;
    std::memcpy(at, s.c_str(), s.size() + 1);
    return at;
  }

 private:
  char* base_ = nullptr;
  std::size_t page_ = 0;
  std::size_t size_ = 0;
};

}  // namespace vqtest
