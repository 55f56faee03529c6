// vq-host's command line: its commands and options, and the command it runs.
#pragma once

#include <string>
#include <vector>

#include "tools/vq-host/language.h"

namespace vqhost {

// Runs vq-host with `arguments` (UTF-8, the program's own name first), speaking `language`
// (ChooseLanguage), and returns its exit status. /? and -? ask for the help, and a command may be
// typed in any letter case. With `ownConsole` (a console window of the program's own, see
// console.h), no arguments show in two lines how it is used, rather than an error.
int RunCommandLine(const std::vector<std::string>& arguments, Language language, bool ownConsole);

// A file dropped on the program, or opened with it, arrives as its one argument, with no
// command: that asks to check it. Returns the arguments with "check" put before such a file,
// otherwise unchanged.
std::vector<std::string> CheckDroppedFile(std::vector<std::string> arguments);

}  // namespace vqhost
