// Why a plug-in file did not load, told from the file itself: whether it is there, whether it is
// a Windows DLL at all, and for which processor word size it was built. Windows' loader says only
// "not found" (error 126) or "bad format" (error 193); a person needs to know which mistake it is.
#pragma once

#include <string>

#include "tools/vq-host/language.h"

namespace vqhost {

enum class LibraryFile { Missing, NotPe, Pe32, Pe64, OtherPe };

// Reads the MZ and PE headers of the file at `path` (any platform).
LibraryFile InspectLibraryFile(const std::string& path);

// The likely cause of a failed load, as a sentence, for a program of `programBits` (32 or 64);
// empty when the file looks right. `besideProgram`: the path is the default one, next to
// vq-host.
std::string LoadFailureCause(LibraryFile file, const std::string& path, bool besideProgram,
                             int programBits, Language language);

#if defined(_WIN32)
// The system's own text for a Windows error code, with the code, to follow a sentence of ours
// that has no full stop yet: in `language` where Windows has it, a sentence of its own; where it
// does not, the user's language set apart in parentheses, as the C library's text is, so that no
// sentence in another language stands bare between two of ours.
std::string SystemErrorText(unsigned long error, const std::string& path, Language language);
#endif

}  // namespace vqhost
