// One table of lookup cases with hand-written answers, shared by every leg that runs the plug-in:
// the native suite, the 32-bit suite and the Windows test host. It depends on nothing but the
// standard library so that each of them can build it.
#pragma once

#include <cstddef>
#include <string>

// The plug-in's calling convention, spelled out here rather than taken from its header, so that
// a Windows host can include this next to <windows.h> (whose GetVersion would clash).
#if defined(_WIN32)
#define VQCASES_CALL __cdecl
#else
#define VQCASES_CALL
#endif

namespace vqcases {

enum class Getter { Title, Maker, Version, Country, Year };

struct LookupCase {
  const char* name;
  const char* text;  // may be null
  const char* key;   // may be null
  int kind;
  Getter getter;
  int bufferSize;       // ignored for Year
  int expected;         // the getter's result
  const char* written;  // bytes in the buffer before the NUL, when a copy is expected
};

extern const LookupCase kLookupCases[];
extern const std::size_t kLookupCaseCount;

using TextGetterFn = int(VQCASES_CALL*)(const char*, const char*, int, char*&, int);
using YearFn = int(VQCASES_CALL*)(const char*, const char*, int);

struct Getters {
  TextGetterFn title;
  TextGetterFn maker;
  TextGetterFn version;
  TextGetterFn country;
  YearFn year;
};

// The text getter that `getter` names (not Year).
TextGetterFn TextGetterOf(const Getters& getters, Getter getter);

// Runs one case through `getters` with a guarded buffer (filler bytes after the usable size must
// survive, and nothing may be written on a failure). Returns an empty text when the case passes,
// else what went wrong.
std::string RunCase(const LookupCase& lookupCase, const Getters& getters);

}  // namespace vqcases
