// The info and lookup commands of vq-host (check has a file of its own). Each returns the
// program's exit status: 0 when all is well, 2 on a usage or input error; lookup returns 1 when
// a key finds no record.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vq-host/file_form.h"
#include "tools/vq-host/options.h"
#include "tools/vq-host/plugin_library.h"

namespace vqhost {

inline constexpr int kUsageError = 2;

// The plug-in searches for nothing with a key kind above this (docs/interface.md).
inline constexpr int kHighestSearchedKind = 32;

// The warnings said before check's report and lookup's answers, each a sentence with its full
// stop (without "warning: "), in one order for both: first the file's (`caution`, about `file`:
// rename_data_file.h), then the command line's (a `kind` above kHighestSearchedKind, which finds
// nothing): what holds of the file whatever is asked, then what holds of this run.
std::vector<std::string> RunWarnings(Caution caution, const std::string& file, int kind,
                                     Language language);

// A key as lookup takes it: the spaces and tabs around it are not part of it (cmd's echo puts a
// space before the |, a key file may pad its lines), those inside it are. The full-width space
// that a key copied from a Japanese cell may carry counts too, as check counts it in a line of
// spaces: E3 80 80 in a key that is UTF-8 text (the command line's, on every platform), Shift_JIS's
// 81 40 in any other (a pipe from a Japanese Command Prompt), read a whole character at a time
// from the key's start, so that the trail byte of another character is never taken for one.
std::string_view TrimKey(std::string_view key);

int RunInfo(const PluginLibrary& plugin, const Options& options, std::ostream& out);
int RunLookup(const PluginLibrary& plugin, const Options& options, std::istream& in,
              std::ostream& out);

}  // namespace vqhost
