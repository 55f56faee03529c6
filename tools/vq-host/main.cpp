// vq-host: a stand-in for the host application. It loads the plug-in at run time and calls only
// its exported entry points, exactly as the host does, so what it shows is what the host gets.
//
//   vq-host lookup DATA KEY... [--kind N] [--format table|csv|json]
//   vq-host check DATA [--key-field N] [--kind N] [--exhaustive]
//   vq-host info
//   vq-host DATA                (a file dropped on the program: check DATA)
//
// This file is the entry point alone: the arguments in UTF-8, a last word for anything thrown,
// and the wait before a console window of the program's own closes.
//
// Everything it prints goes through std::cout and std::cerr, which on a Windows console write
// whole characters through the console's wide-character call (console.h), and elsewhere in the
// encoding the reader expects (output_streams.h).
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "tools/vq-host/command_line.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/console.h"
#include "tools/vq-host/language.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/native_paths.h"

namespace {

int Main(std::vector<std::string> arguments) {
  vqhost::PrepareStandardStreams();
  const bool ownConsole = vqhost::ShouldWaitBeforeClosing(vqhost::CurrentConsoleFacts());
  const vqhost::Language language = vqhost::ChooseLanguage(arguments);
  int status = vqhost::kUsageError;
  try {
    status = vqhost::RunCommandLine(vqhost::CheckDroppedFile(std::move(arguments)), language,
                                    ownConsole);
  } catch (const std::bad_alloc&) {
    vqhost::Complain(language, vqhost::Say(language, vqhost::text::kOutOfMemory));
  } catch (const std::exception& e) {
    // The library's own text is English: it stands in parentheses in a sentence of ours.
    vqhost::Complain(language, vqhost::Say(language, vqhost::text::kUnexpectedError, {e.what()}));
  }
  std::cout.flush();
  if (ownConsole) vqhost::WaitForEnter(language);
  // An output cut short (a reader that quit, a full disk) is said, and is no success.
  if (const std::string failure = vqhost::FinishStandardStreams(language); !failure.empty()) {
    vqhost::Complain(language, failure);
    status = vqhost::kUsageError;
  }
  return status;
}

}  // namespace

#if defined(_WIN32)
// The wide entry point: the command line as the user typed it, in any script, whatever the
// system's ANSI code page.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(vqhost::Narrow(argv[i]));
  return Main(std::move(arguments));
}
#else
int main(int argc, char** argv) {
  return Main(std::vector<std::string>(argv, argv + argc));
}
#endif
