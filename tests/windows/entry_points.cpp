/*
 * Looks up the plug-in's exports by name and fills an EntryPoints table with them, handing the
 * tally one check per name so that a missing export fails under its own name.
 */
#include "tests/windows/entry_points.h"

#include <cstring>
#include <string>

namespace vqwin {
namespace {

template <class Fn>
bool Resolve(HMODULE module, const char* name, Fn& fn, Tally& tally) {
  const FARPROC address = GetProcAddress(module, name);
  static_assert(sizeof fn == sizeof address);
  // Copying the bytes avoids a cast between unrelated function pointer types; a missing export
  // leaves fn null.
  std::memcpy(&fn, &address, sizeof fn);
  return tally.Check(address != nullptr, std::string("GetProcAddress ") + name);
}

}  // namespace

bool ResolveEntryPoints(HMODULE module, EntryPoints& e, Tally& tally) {
  // Each name is resolved, and counted, even after one is missing.
  bool all = Resolve(module, "GetTitle", e.getters.title, tally);
  // Resolve stands left of &&, because on the right a false `all` would skip the lookup.
  all = Resolve(module, "GetMaker", e.getters.maker, tally) && all;
  all = Resolve(module, "GetVersion", e.getters.version, tally) && all;
  all = Resolve(module, "GetCountry", e.getters.country, tally) && all;
  all = Resolve(module, "GetYear", e.getters.year, tally) && all;
  all = Resolve(module, "?GetVersion@@YAHPB_W0HAAPADH@Z", e.decoratedVersion, tally) && all;
  all = Resolve(module, "GetPluginVersion", e.version, tally) && all;
  all = Resolve(module, "GetPluginAuthor", e.author, tally) && all;
  all = Resolve(module, "GetPluginInfo", e.info, tally) && all;
  return all;
}

}  // namespace vqwin
