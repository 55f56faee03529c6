// A stand-in for the host application: loads the plug-in DLL with LoadLibrary, finds all nine
// export names with GetProcAddress, and runs every check of the Windows leg through those
// pointers. Prints each part's tally and "N passed, M failed"; exits non-zero on any failure.
//
//   vq_wine_host PATH-TO-DLL
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/cases/lookup_cases.h"
#include "tests/windows/entry_points.h"
#include "tests/windows/foreign_call.h"
#include "tests/windows/model_runs.h"
#include "tests/windows/tally.h"
#include "tests/windows/threads_and_reloads.h"

namespace {

using vqwin::Tally;

void CheckNamesAndIdentity(HMODULE module, const vqwin::EntryPoints& e, Tally& tally) {
  tally.Check(e.decoratedVersion == e.getters.version,
              "the decorated name leads to GetVersion's code");
  tally.Check(GetProcAddress(module, "DllMain") == nullptr, "DllMain is not exported");

  char buffer[80];
  char* pointer = buffer;
  tally.Check(e.version() == 101, "GetPluginVersion is 101");
  tally.Check(e.info(pointer, sizeof buffer) == 68, "GetPluginInfo copies 68 bytes");
  tally.Check(std::memcmp(buffer, "Tovel_Quarrymaster \x82\xb3\x82\xf1\x82\xcc", 25) == 0,
              "GetPluginInfo begins with the Shift_JIS text");
  char* none = nullptr;
  const int needed = e.author(none, 0);
  tally.Check(needed > 1 && e.author(pointer, needed) == needed - 1,
              "GetPluginAuthor copies the credit");
  tally.Check(pointer == buffer, "the caller's pointer is unchanged");
}

void RunCaseTable(const vqcases::Getters& getters, Tally& tally) {
  for (std::size_t i = 0; i < vqcases::kLookupCaseCount; ++i) {
    const vqcases::LookupCase& c = vqcases::kLookupCases[i];
    const std::string failure = vqcases::RunCase(c, getters);
    tally.Check(failure.empty(), std::string("case: ") + c.name + ": " + failure);
  }
}

// Runs one part and prints its own tally, so the log shows what each part covered.
template <class Part>
void RunPart(const char* name, Tally& total, Part part) {
  Tally tally;
  part(tally);
  std::printf("%-34s %7d passed, %d failed\n", name, tally.passed(), tally.failed());
  std::fflush(stdout);
  total.Add(tally);
}

}  // namespace

int main(int argc, char** argv) {
  const char* dll = argc > 1 ? argv[1] : "Vorpelquist_to_Quillmoor.dll";
  std::printf("host: %d-bit, plug-in: %s\n", static_cast<int>(8 * sizeof(void*)), dll);
  HMODULE module = LoadLibraryA(dll);
  if (module == nullptr) {
    std::printf("LoadLibrary(%s) failed: error %lu\n0 passed, 1 failed\n", dll, GetLastError());
    return 1;
  }

  Tally total;
  vqwin::EntryPoints e{};
  bool resolved = false;
  RunPart("nine names through GetProcAddress", total,
          [&](Tally& t) { resolved = vqwin::ResolveEntryPoints(module, e, t); });
  if (resolved) {
    RunPart("names and identity", total, [&](Tally& t) { CheckNamesAndIdentity(module, e, t); });
    RunPart("shared case table", total, [&](Tally& t) { RunCaseTable(e.getters, t); });
    if (vqwin::ChoosesStackOffset()) {
      RunPart("foreign calls: checks bite", total, [](Tally& t) {
        t.Check(vqwin::DetectsCalleeThatPopsArguments(),
                "a callee that pops its arguments is detected");
      });
    }
    RunPart(vqwin::ChoosesStackOffset() ? "random texts vs model, stack +0..12"
                                        : "random texts vs model",
            total, [&](Tally& t) { vqwin::RunRandomTexts(e.getters, t); });
    RunPart("4 MB text vs model", total, [&](Tally& t) { vqwin::RunLargeText(e.getters, t); });
    RunPart("threads at once", total, [&](Tally& t) { vqwin::RunThreads(e.getters, t); });
  }
  total.Check(FreeLibrary(module) != 0, "FreeLibrary");
  RunPart("LoadLibrary/FreeLibrary repeated", total, [&](Tally& t) { vqwin::RunReloads(dll, t); });

  std::printf("%d passed, %d failed\n", total.passed(), total.failed());
  return total.failed() == 0 ? 0 : 1;
}
