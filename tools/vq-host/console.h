// The standard streams, made to behave alike on every platform.
#pragma once

namespace vqhost {

// On Windows: standard input, output and error pass bytes unchanged (no CR added before LF, so a
// pipe or file gets the same bytes as on Linux), and a console shows the UTF-8 output as UTF-8
// (its output code page is set for the run and restored at exit). Elsewhere nothing to do.
void PrepareStandardStreams();

// True when standard error is a terminal (a console on Windows).
bool StandardErrorIsTerminal();

// What decides whether the program waits before its console window closes.
struct ConsoleFacts {
  bool inputIsConsole = false;
  bool outputIsConsole = false;
  unsigned long processesOnConsole = 0;  // the processes attached to the console; 0 if unknown
};

// A program started from Explorer (a double click, a file dropped on it, "Open with") gets a
// console window of its own, which closes the moment it ends: it waits for Enter then, so that
// its report can be read. It never waits when a command prompt shares the console (another
// process on it) or when its input or output is redirected, so scripts and tests never hang.
bool ShouldWaitBeforeClosing(const ConsoleFacts& facts);

// This process's console (Windows); elsewhere there is no console window to close.
ConsoleFacts CurrentConsoleFacts();

// Asks for Enter on standard output and reads standard input up to the end of the line.
void WaitForEnter();

}  // namespace vqhost
