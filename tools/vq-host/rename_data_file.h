// Reading a rename data file the way the host holds it, and refusing one that cannot be rename
// data (file_form.h).
#pragma once

#include <optional>
#include <string>

#include "tools/vq-host/file_form.h"
#include "tools/vq-host/language.h"

namespace vqhost {

struct RenameData {
  std::string bytes;  // the whole file: what the host hands the plug-in
  Caution caution = Caution::None;
};

// Reads and judges the file at `path`. When it cannot be read, or cannot be rename data, says why
// on standard error in one line that names the file and what to do, and returns nothing.
std::optional<RenameData> LoadRenameData(const std::string& path, Language language);

// The report's warning for a usable file that the host will show wrongly; empty for none.
std::string CautionLine(Caution caution, Language language);

// What a path that cannot be opened needs besides the system's reason: on Windows, a path that
// ends in a quote was most likely typed as "C:\Folder\", whose last \ escaped the quote.
std::string PathHint(const std::string& path, Language language);

}  // namespace vqhost
