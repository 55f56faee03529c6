// The one way every text leaves the library.
#pragma once

#include <cstddef>

namespace vq {

// Hands `length` bytes at `text` back to the caller through its buffer.
//
// A size query (bufferSize 0) writes nothing and returns length + 1. Otherwise at most
// bufferSize - 1 bytes and a NUL are written and the number of text bytes written is returned.
// A negative size, a null address for the caller's pointer, or a null pointer behind it are
// treated like a size query: a host that breaks the contract gets an answer, not a crash.
int CopyOutText(const char* text, std::size_t length, char*& buffer, int bufferSize) noexcept;

}  // namespace vq
