// The plug-in's own entry points as a PluginLibrary, for the programs that link its objects
// rather than load the library (the tool's tests, the check fuzzer, the check benchmark).
#pragma once

#include "plugin/plugin_api.h"
#include "tools/vq-host/plugin_library.h"

namespace vqhost {

inline const PluginLibrary& LinkedPlugin() {
  static const PluginLibrary plugin([] {
    EntryPoints e;
    e.version = GetPluginVersion;
    e.author = GetPluginAuthor;
    e.info = GetPluginInfo;
    e.text[0] = GetTitle;
    e.text[1] = GetMaker;
    e.text[2] = GetVersion;
    e.text[3] = GetCountry;
    e.year = GetYear;
    return e;
  }());
  return plugin;
}

}  // namespace vqhost
