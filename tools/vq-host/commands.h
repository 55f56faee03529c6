// The info and lookup commands of vq-host (check has a file of its own). Each returns the
// program's exit status: 0 when all is well, 2 on a usage or input error.
#pragma once

#include <iosfwd>

#include "tools/vq-host/options.h"
#include "tools/vq-host/plugin_library.h"

namespace vqhost {

inline constexpr int kUsageError = 2;

int RunInfo(const PluginLibrary& plugin, const Options& options, std::ostream& out);
int RunLookup(const PluginLibrary& plugin, const Options& options, std::istream& in,
              std::ostream& out);

}  // namespace vqhost
