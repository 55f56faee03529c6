// One item as the host sees it: the five getters' answers for one key.
#pragma once

#include <string>

#include "tools/vq-host/language.h"
#include "tools/vq-host/plugin_library.h"

namespace vqhost {

struct Item {
  std::string key;
  FieldAnswer title, maker, version, country;
  int year = 0;  // the year, or a negative result code
};

// Calls every getter for `key` on `listText`, as the host does.
Item LookUp(const PluginLibrary& plugin, const std::string& listText, const std::string& key,
            int kind);

// How a text from the plug-in (Shift_JIS bytes) is shown: converted to UTF-8, or raw (carried
// through to an output that is Shift_JIS throughout: output_streams.h).
std::string Show(const std::string& bytes, bool raw);

// A result code as a person reads it, in their language (CSV and JSON use ResultName).
std::string ResultText(int code, Language language);
// The same for GetYear's code, whose "no field" also stands for an empty year or -1.
std::string YearResultText(int code, Language language);

}  // namespace vqhost
