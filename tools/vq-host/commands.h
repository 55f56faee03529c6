// The info and lookup commands of vq-host (check has a file of its own). Each returns the
// program's exit status: 0 when all is well, 2 on a usage or input error.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "tools/vq-host/options.h"
#include "tools/vq-host/plugin_library.h"

namespace vqhost {

inline constexpr int kUsageError = 2;

// The plug-in searches for nothing with a key kind above this (docs/interface.md).
inline constexpr int kHighestSearchedKind = 32;

// The warning said once before check's report and lookup's answers when `kind` is above
// kHighestSearchedKind, as a line without "vq-host: "; empty otherwise.
std::string KindWarning(int kind, Language language);

// A key as lookup takes it: the spaces and tabs around it are not part of it (cmd's echo puts a
// space before the |, a key file may pad its lines), those inside it are.
std::string_view TrimKey(std::string_view key);

int RunInfo(const PluginLibrary& plugin, const Options& options, std::ostream& out);
int RunLookup(const PluginLibrary& plugin, const Options& options, std::istream& in,
              std::ostream& out);

}  // namespace vqhost
