// Reading a rename data file the way the host holds it.
#pragma once

#include <optional>
#include <string>

namespace vqhost {

// Reads the whole file as the host would hand it over: one NUL-terminated text. A NUL byte in
// the file ends the text there, with a warning on standard error. Empty when unreadable (the
// message is printed).
std::optional<std::string> ReadRenameData(const std::string& path);

}  // namespace vqhost
