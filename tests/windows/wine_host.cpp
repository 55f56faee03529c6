// A stand-in for the host: loads the plug-in DLL with LoadLibrary, resolves all nine export
// names with GetProcAddress and runs the shared case table through the function pointers.
// Prints "N passed, M failed" and exits non-zero on any failure.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/cases/lookup_cases.h"

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

template <class Fn>
Fn Resolve(HMODULE module, const char* name) {
  FARPROC address = GetProcAddress(module, name);
  Check(address != nullptr, std::string("GetProcAddress ") + name);
  Fn fn;
  static_assert(sizeof fn == sizeof address);
  std::memcpy(&fn, &address, sizeof fn);
  return fn;
}

}  // namespace

int main(int argc, char** argv) {
  const char* dll = argc > 1 ? argv[1] : "Vorpelquist_to_Quillmoor.dll";
  HMODULE module = LoadLibraryA(dll);
  if (module == nullptr) {
    std::printf("LoadLibrary(%s) failed: error %lu\n0 passed, 1 failed\n", dll, GetLastError());
    return 1;
  }

  using VersionFn = int(__cdecl*)();
  using CopyFn = int(__cdecl*)(char*&, int);
  const vqcases::Getters getters{
      Resolve<vqcases::TextGetterFn>(module, "GetTitle"),
      Resolve<vqcases::TextGetterFn>(module, "GetMaker"),
      Resolve<vqcases::TextGetterFn>(module, "GetVersion"),
      Resolve<vqcases::TextGetterFn>(module, "GetCountry"),
      Resolve<vqcases::YearFn>(module, "GetYear"),
  };
  const auto decorated = Resolve<vqcases::TextGetterFn>(module, "?GetVersion@@YAHPB_W0HAAPADH@Z");
  const auto version = Resolve<VersionFn>(module, "GetPluginVersion");
  const auto author = Resolve<CopyFn>(module, "GetPluginAuthor");
  const auto info = Resolve<CopyFn>(module, "GetPluginInfo");
  if (failed != 0) {
    std::printf("%d passed, %d failed\n", passed, failed);
    return 1;
  }

  Check(decorated == getters.version, "the decorated name leads to GetVersion's code");
  Check(GetProcAddress(module, "DllMain") == nullptr, "DllMain is not exported");

  for (std::size_t i = 0; i < vqcases::kLookupCaseCount; ++i) {
    const vqcases::LookupCase& c = vqcases::kLookupCases[i];
    const std::string failure = vqcases::RunCase(c, getters);
    Check(failure.empty(), std::string("case: ") + c.name + ": " + failure);
  }

  char buffer[80];
  char* pointer = buffer;
  Check(version() == 101, "GetPluginVersion is 101");
  Check(info(pointer, sizeof buffer) == 68, "GetPluginInfo copies 68 bytes");
  Check(std::memcmp(buffer, "Tovel_Quarrymaster \x82\xb3\x82\xf1\x82\xcc", 25) == 0,
        "GetPluginInfo begins with the Shift_JIS text");
  char* none = nullptr;
  const int needed = author(none, 0);
  Check(needed > 1 && author(pointer, needed) == needed - 1, "GetPluginAuthor copies the credit");
  Check(pointer == buffer, "the caller's pointer is unchanged");

  Check(FreeLibrary(module) != 0, "FreeLibrary");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
