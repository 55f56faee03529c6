// A stand-in for the host application: loads the plug-in DLL with LoadLibrary, finds all nine
// export names with GetProcAddress, and runs every check of the Windows leg through those
// pointers. Prints each part's tally and "N passed, M failed"; exits non-zero on any failure.
//
//   vq_wine_host PATH-TO-DLL [--rounds N] [--large-kb N] [--expect-path NAME]
//
// --rounds sets the number of random texts held against the model (20,000 unless told), and
// --large-kb the size of the large text (4,096 KB unless told).
// --expect-path fails the run unless the search dispatch picks NAME (scalar, sse2, avx2, avx512)
// on this processor: the DLL's export table holds only the host's nine names, so the host runs
// the same dispatch code, compiled from the same objects as the DLL, and reports its choice.
#define WIN32_LEAN_AND_MEAN
#include <cpuid.h>
#include <windows.h>
// windows.h names a function of its own SearchPath (a macro for SearchPathA); the plug-in's
// enum of that name must keep its own.
#undef SearchPath

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lookup/key_search.h"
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
  const DWORD start = GetTickCount();
  part(tally);
  std::printf("%-34s %7d passed, %d failed (%.1f s)\n", name, tally.passed(), tally.failed(),
              static_cast<double>(GetTickCount() - start) / 1000);
  std::fflush(stdout);
  total.Add(tally);
}

// The processor as the program sees it (under an emulator, the emulated one): vendor, family
// and model from CPUID.
std::string DescribeProcessor() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) == 0) return "no CPUID";
  char vendor[13] = {};
  std::memcpy(vendor, &ebx, 4);
  std::memcpy(vendor + 4, &edx, 4);
  std::memcpy(vendor + 8, &ecx, 4);
  __get_cpuid(1, &eax, &ebx, &ecx, &edx);
  const unsigned family = ((eax >> 8) & 15) + ((eax >> 8 & 15) == 15 ? (eax >> 20) & 255 : 0);
  const unsigned model = ((eax >> 4) & 15) | ((eax >> 12) & 0xf0);
  return std::string(vendor) + " family " + std::to_string(family) + " model " +
         std::to_string(model);
}

struct Options {
  const char* dll = "Vorpelquist_to_Quillmoor.dll";
  unsigned rounds = 20000;
  unsigned largeKb = 4096;
  const char* expectedPath = nullptr;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--rounds" && i + 1 < argc) {
      options.rounds = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (argument == "--large-kb" && i + 1 < argc) {
      options.largeKb = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (argument == "--expect-path" && i + 1 < argc) {
      options.expectedPath = argv[++i];
    } else if (argument.rfind("--", 0) != 0) {
      options.dll = argv[i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::printf(
        "usage: vq_wine_host PATH-TO-DLL [--rounds N] [--large-kb N] [--expect-path NAME]\n");
    return 2;
  }
  const char* dll = options.dll;
  std::printf("host: %d-bit, plug-in: %s\n", static_cast<int>(8 * sizeof(void*)), dll);
  const char* path = vq::SearchPathName(vq::BestSearchPath());
  std::printf("processor: %s; search path: %s\n", DescribeProcessor().c_str(), path);
  std::fflush(stdout);
  HMODULE module = LoadLibraryA(dll);
  if (module == nullptr) {
    std::printf("LoadLibrary(%s) failed: error %lu\n0 passed, 1 failed\n", dll, GetLastError());
    return 1;
  }

  Tally total;
  if (options.expectedPath != nullptr) {
    total.Check(std::strcmp(path, options.expectedPath) == 0,
                std::string("search path ") + path + ", expected " + options.expectedPath);
  }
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
            total, [&](Tally& t) { vqwin::RunRandomTexts(e.getters, options.rounds, t); });
    RunPart("large text vs model", total, [&](Tally& t) {
      vqwin::RunLargeText(e.getters, std::size_t{options.largeKb} << 10, t);
    });
    RunPart("probe changes vs model", total,
            [&](Tally& t) { vqwin::RunPlanChanges(e.getters, t); });
    RunPart("threads at once", total, [&](Tally& t) { vqwin::RunThreads(e.getters, t); });
  }
  total.Check(FreeLibrary(module) != 0, "FreeLibrary");
  RunPart("LoadLibrary/FreeLibrary repeated", total, [&](Tally& t) { vqwin::RunReloads(dll, t); });

  std::printf("%d passed, %d failed\n", total.passed(), total.failed());
  return total.failed() == 0 ? 0 : 1;
}
