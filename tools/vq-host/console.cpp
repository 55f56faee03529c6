#include "tools/vq-host/console.h"

#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vqhost {

#if defined(_WIN32)

namespace {

UINT originalOutputCodePage = 0;

void RestoreOutputCodePage() {
  SetConsoleOutputCP(originalOutputCodePage);
}

bool IsConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
    originalOutputCodePage = GetConsoleOutputCP();
    if (originalOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
      std::atexit(RestoreOutputCodePage);
    }
  }
}

bool StandardErrorIsTerminal() {
  return IsConsole(STD_ERROR_HANDLE);
}

ConsoleFacts CurrentConsoleFacts() {
  ConsoleFacts facts;
  facts.inputIsConsole = IsConsole(STD_INPUT_HANDLE);
  facts.outputIsConsole = IsConsole(STD_OUTPUT_HANDLE);
  DWORD processes[2];
  facts.processesOnConsole = GetConsoleProcessList(processes, 2);
  return facts;
}

#else

void PrepareStandardStreams() {}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}

ConsoleFacts CurrentConsoleFacts() {
  return {};
}

#endif

bool ShouldWaitBeforeClosing(const ConsoleFacts& facts) {
  return facts.inputIsConsole && facts.outputIsConsole && facts.processesOnConsole == 1;
}

void WaitForEnter() {
  std::fputs("\nPress Enter to close this window.\n", stdout);
  std::fflush(stdout);
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
  }
}

}  // namespace vqhost
