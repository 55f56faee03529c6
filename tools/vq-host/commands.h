// The three commands of vq-host. Each returns the program's exit status: 0 when all is well,
// 1 when `check` reported something, 2 on a usage or input error.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/vq-host/plugin_library.h"

namespace vqhost {

struct Options {
  std::string pluginPath;
  bool raw = false;
  std::string dataPath;
  std::vector<std::string> keys;
  int kind = 0;
  std::string format = "table";
  int keyField = 0;
};

// Reads the whole file as the host would hand it over: one NUL-terminated text. A NUL byte in
// the file ends the text there, with a warning on standard error. Empty when unreadable (the
// message is printed).
std::optional<std::string> ReadRenameData(const std::string& path);

int RunInfo(const PluginLibrary& plugin, const Options& options, std::ostream& out);
int RunLookup(const PluginLibrary& plugin, const Options& options, std::istream& in,
              std::ostream& out);
int RunCheck(const PluginLibrary& plugin, const Options& options, std::ostream& out);

}  // namespace vqhost
