// The plug-in DLL under the ways a host's process uses it over time: many threads at once, and
// loading and unloading again and again.
#pragma once

#include "tests/cases/lookup_cases.h"
#include "tests/windows/tally.h"

namespace vqwin {

// Eight threads made with CreateThread and released together, each running the shared case
// table many times through the same entry points.
void RunThreads(const vqcases::Getters& getters, Tally& tally);

// LoadLibrary and FreeLibrary of `dllPath`, repeated: each time the load entry runs, the entry
// points answer, and after FreeLibrary the module is gone from the process.
void RunReloads(const char* dllPath, Tally& tally);

}  // namespace vqwin
