#include "plugin/copy_out.h"

#include <climits>
#include <cstring>
#include <memory>

namespace vq {
namespace {

// The host passes the address of its pointer variable. A C++ reference can never be null, so the
// optimiser would drop a null test on it; a C host can still pass a null address. Hiding the
// address behind an empty asm keeps the test honest.
char** AddressOfCallerPointer(char*& buffer) noexcept {
  char** slot = std::addressof(buffer);
#if defined(__GNUC__)
  __asm__("" : "+r"(slot));
#endif
  return slot;
}

int SizeQueryResult(std::size_t length) noexcept {
  // No real text reaches INT_MAX bytes; saturate rather than wrap if one ever does.
  return length >= static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length) + 1;
}

}  // namespace

int CopyOutText(const char* text, std::size_t length, char*& buffer, int bufferSize) noexcept {
  if (bufferSize <= 0) return SizeQueryResult(length);
  char** slot = AddressOfCallerPointer(buffer);
  if (slot == nullptr) return SizeQueryResult(length);
  char* destination = *slot;  // read the caller's pointer exactly once
  if (destination == nullptr) return SizeQueryResult(length);

  const std::size_t room = static_cast<std::size_t>(bufferSize) - 1;
  const std::size_t copied = length < room ? length : room;
  if (copied != 0) std::memcpy(destination, text, copied);
  destination[copied] = '\0';
  return static_cast<int>(copied);
}

}  // namespace vq
