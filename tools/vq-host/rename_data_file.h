// Reading a rename data file the way Quillmoor 2 holds it, and refusing one that cannot be rename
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

// The warning for a usable file whose text Quillmoor 2 or an editor will show wrongly, about
// `file` (the file, or its name in quotes: text::kThisFile, text::kFileNamed): a sentence with its
// full stop, without "warning: "; empty for none.
std::string CautionSentence(Caution caution, const std::string& file, Language language);

// Why the file at `path` cannot be read, the C library's `error` (errno) told in a sentence of
// vq-host's own, in either language: its own text, in English, only in parentheses.
std::string CannotRead(int error, const std::string& path, Language language);

// What a path that cannot be opened needs besides the system's reason: on Windows, a path that
// holds a quote was most likely typed as "C:\Folder\" (then with more after it, or not), whose
// last \ escaped the quote.
std::string PathHint(const std::string& path, Language language);

}  // namespace vqhost
