// The standard streams, made to behave alike on every platform, and the console window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/vq-host/language.h"

namespace vqhost {

// Where standard output or error is a console (Windows), std::cout or std::cerr writes to it
// through WriteConsoleW, whole characters at a time: a console shows UTF-8 handed to it in pieces
// as U+FFFD wherever a piece ends inside a character, whatever its code page; bytes that --raw
// carries (output_streams.h) show as the Shift_JIS they are. Every other output stream, and
// every one on Linux, writes in the encoding its reader expects (output_streams.h). Standard
// input passes bytes unchanged.
void PrepareStandardStreams();

// Writes out what the streams still hold; called once output is complete. Returns the sentence
// that tells why standard output could not be written in full, or nothing when it was.
std::string FinishStandardStreams(Language language);

// The code page that Command Prompt's own tools write to a file or pipe: the console's (chcp's),
// or the OEM code page where there is no console (Windows); 0 elsewhere.
unsigned ConsoleCodePage();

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
