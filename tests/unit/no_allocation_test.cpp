// No call of the plug-in may allocate: every allocation function of the process is counted while
// the calls run. (glibc lets a program replace malloc and friends; operator new is replaced too.)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "lookup/key_search.h"
#include "lookup/lookup_record_field.h"
#include "plugin/plugin_api.h"

// glibc's own allocator entry points. The replacements forward to these, since calling malloc from
// inside malloc would recurse without end.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

namespace {
// Both counters are constant-initialised, so the hooks can already run before main, while
// libraries start up.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
// Runs inside malloc, so it must not allocate itself.
void Count() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
}
}  // namespace

extern "C" void* malloc(std::size_t n) {
  Count();
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  Count();
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
  Count();
  return __libc_realloc(p, n);
}
extern "C" void free(void* p) {
  __libc_free(p);
}

void* operator new(std::size_t n) {
  Count();
  // operator new may not return null, even for size 0, where malloc may, so at least 1 byte is
  // requested. Calling __libc_malloc directly keeps one new from being counted twice.
  if (void* p = __libc_malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  __libc_free(p);
}
void operator delete[](void* p) noexcept {
  __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  __libc_free(p);
}

namespace {

TEST(NoAllocation, NoEntryPointAllocatesOnAnyPath) {
  std::string text = "h\r\n";
  for (int i = 0; i < 2000; ++i) {
    text += std::to_string(i) + ",Title " + std::to_string(i) +
            ",Maker,a,b,c,1.0,d,e,f,g,h,i,1999,JP,z\r\n";
  }
  // 1999 starts the last record and is also the year in every record, nope occurs nowhere, and
  // title 1 differs from the titles in case.
  const char* keys[] = {"1999", "nope", "Maker", "", "0", "title 1"};
  char out[64];

  counting = true;
  allocations = 0;
  for (const char* key : keys) {
    for (int kind : {0, 1, 5, 33}) {
      // The getters take the pointer by reference, so each round starts again from out.
      char* buffer = out;
      GetTitle(text.c_str(), key, kind, buffer, sizeof out);
      GetMaker(text.c_str(), key, kind, buffer, 0);
      GetVersion(text.c_str(), key, kind, buffer, 3);
      GetCountry(text.c_str(), key, kind, buffer, sizeof out);
      GetYear(text.c_str(), key, kind);
      for (vq::SearchPath path : vq::kAllSearchPaths) {
        if (vq::SearchPathUsable(path)) {
          vq::LookupRecordFieldOn(path, text.c_str(), key, kind, buffer, sizeof out, 14);
        }
      }
    }
  }
  char* buffer = out;
  GetPluginVersion();
  GetPluginAuthor(buffer, sizeof out);
  GetPluginInfo(buffer, 10);
  // Counting stops before the assertion, because gtest may allocate.
  counting = false;

  EXPECT_EQ(allocations.load(), 0);
}

// The counting hooks themselves work, or the test above would prove nothing.
TEST(NoAllocation, HooksSeeAnAllocation) {
  counting = true;
  allocations = 0;
  // 100 characters exceed the string's inline buffer, so both the object and its characters need
  // the heap.
  auto* p = new std::string(100, 'x');
  counting = false;
  delete p;
  EXPECT_GT(allocations.load(), 0);
}

}  // namespace
