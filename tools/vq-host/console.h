// The standard streams, made to behave alike on every platform, and the console window.
#pragma once

#include <cstddef>
#include <string_view>

#include "tools/vq-host/language.h"

namespace vqhost {

// On Windows: standard input, output and error pass bytes unchanged (no CR added before LF, so a
// pipe or file gets the same bytes as on Linux). Where standard output or error is a console,
// std::cout or std::cerr writes to it through WriteConsoleW, whole characters at a time: a
// console shows UTF-8 handed to it in pieces as U+FFFD wherever a piece ends inside a character,
// whatever its code page. Elsewhere nothing to do.
void PrepareStandardStreams();

// Writes out what a console stream still holds; called once output is complete.
void FinishStandardStreams();

// The length of the longest start of `utf8` that does not end inside a character: the part that
// can go to a console now, the rest waiting for the bytes that complete it. Bytes that cannot
// start or continue a character count as whole (they show as U+FFFD either way).
std::size_t WholeCharacters(std::string_view utf8);

// True when standard error is a terminal (a console on Windows).
bool StandardErrorIsTerminal();
// The same for standard input: keys typed by hand.
bool StandardInputIsTerminal();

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
void WaitForEnter(Language language);

}  // namespace vqhost
