// Standard output and error where they go to a file or a pipe: each in the one encoding that its
// reader expects, and a failed write caught, so that an output cut short is never taken for a
// whole one.
//
// vq-host's text is UTF-8 inside. How it is written:
//   what                       Windows (file or pipe)              Linux
//   report, help, messages     the console's code page, CR LF      UTF-8
//   lookup --format csv        UTF-8 after a byte order mark, CR LF UTF-8
//   lookup --format json       UTF-8, CR LF                        UTF-8
//   --raw (standard output)    Shift_JIS, CR LF                    Shift_JIS
// The console's code page is the one Command Prompt's own tools read and write (type, more, find;
// 932 on Japanese Windows): chcp's, or the system's OEM code page where the program has no
// console. A CSV file is opened by a double click in Excel, which takes a UTF-8 file for what it
// is only by its byte order mark, and reads any other as the ANSI code page: UTF-8 with the mark
// loses nothing on any Windows, in any language, where the code page would lose what it lacks.
// --raw passes the plug-in's bytes through unconverted, so that the whole stream is Shift_JIS,
// vq-host's own words too. A console is written to apart from all this (console.h).
#pragma once

#include <string>
#include <string_view>

#include "tools/vq-host/language.h"

namespace vqhost {

// What standard output carries, which chooses its encoding.
enum class OutputForm { Report, Csv, Json, ShiftJis };

// How a stream's text is written: in `codePage` (0 for the UTF-8 as it is), with CR LF line ends,
// with a UTF-8 byte order mark before its first byte.
struct StreamEncoding {
  unsigned codePage = 0;
  bool crlf = false;
  bool byteOrderMark = false;
  bool operator==(const StreamEncoding&) const = default;
};

// The encoding of `form` on Windows (`windows`) or elsewhere, for a console code page
// `consoleCodePage`: the table above.
StreamEncoding EncodingFor(OutputForm form, bool windows, unsigned consoleCodePage);

// Bytes that --raw passes through unconverted, carried in UTF-8 text: each byte from 0x80 on as
// a character of the private use area (U+F780 to U+F7FF), which EncodeText writes as that byte
// again, in any encoding. It keeps its place in the text, and counts one column in a table as
// the byte does in Shift_JIS. Bytes below 0x80 stand for themselves.
std::string CarryBytes(std::string_view bytes);

// True when `utf8` at `at` starts a carried byte; `byte` is set to it.
bool CarriedByte(std::string_view utf8, std::size_t at, unsigned char& byte);

// Whole UTF-8 characters written in `encoding` (its byte order mark apart): each character in the
// code page, "?" for one it lacks (and `lossy` set), carried bytes as themselves, and each LF as
// CR LF where asked.
std::string EncodeText(std::string_view utf8, const StreamEncoding& encoding, bool& lossy);

// Makes std::cout or std::cerr (`error`) write through an encoding buffer (to a file or a pipe).
// Called once, before anything is written.
void EncodeStandardStream(bool error, unsigned consoleCodePage);

// Chooses standard output's encoding, once the command line is read and before the command
// writes anything.
void SetOutputForm(OutputForm form);

// Writes out what the buffers hold. Then, when a character could not be written in the code page
// ("?" instead), a note on standard error; and the sentence that tells why standard output could
// not be written in full (empty when it was), without its full stop.
std::string FinishEncodedStreams(Language language);

}  // namespace vqhost
