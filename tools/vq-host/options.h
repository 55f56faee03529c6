// What the command line asked for.
#pragma once

#include <string>
#include <vector>

#include "tools/vq-host/language.h"

namespace vqhost {

struct Options {
  std::string pluginPath;
  bool raw = false;
  std::string dataPath;
  std::vector<std::string> keys;
  int kind = 0;
  std::string format = "table";
  int keyField = 0;
  bool exhaustive = false;
  Language language = Language::English;
};

}  // namespace vqhost
