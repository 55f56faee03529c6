// The plug-in DLL as a host reaches it: loaded with LoadLibrary, every entry point found by name
// with GetProcAddress.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tests/cases/lookup_cases.h"
#include "tests/windows/tally.h"

namespace vqwin {

using VersionFn = int(__cdecl*)();
using CopyFn = int(__cdecl*)(char*&, int);

struct EntryPoints {
  vqcases::Getters getters;
  vqcases::TextGetterFn decoratedVersion;  // ?GetVersion@@YAHPB_W0HAAPADH@Z
  VersionFn version;
  CopyFn author;
  CopyFn info;
};

// Resolves all nine export names; each one missing is a failed check. True when all are there.
bool ResolveEntryPoints(HMODULE module, EntryPoints& entryPoints, Tally& tally);

}  // namespace vqwin
