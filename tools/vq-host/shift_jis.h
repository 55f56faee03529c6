// Turning the plug-in's Shift_JIS bytes (code page 932) into UTF-8 for a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vqhost {

// A byte that leads a two-byte Shift_JIS character (0x81-0x9F, 0xE0-0xFC), and one that may
// follow it as its second byte (0x40-0x7E, 0x80-0xFC).
bool IsShiftJisLead(unsigned char c);
bool IsShiftJisTrail(unsigned char c);

// The full-width space that Japanese input types (U+3000) in the text's encoding: 81 40 in
// Shift_JIS, E3 80 80 in UTF-8 text.
std::string_view FullWidthSpace(bool utf8Text);

// The length of the blank that `text` starts with, where spaces and tabs are blank and so is the
// full-width space (a whole character, so a trail byte 81 of another character never starts one
// where the caller steps a character at a time): 0 where it starts with anything else.
std::size_t BlankAt(std::string_view text, bool utf8Text);

// Converts Shift_JIS to UTF-8. A byte that does not start a valid character is shown as an
// escape (\x82) and never dropped, and so is every control byte; a backslash is shown doubled,
// so that an escape cannot be mistaken for text. Every platform gives the same output.
std::string ShiftJisToUtf8(const std::string& bytes);

// The platform's code page 932 table, one character at a time: iconv on POSIX systems, the
// Windows API on Windows. ShiftJisToUtf8 decides where characters begin and how long they are;
// this only says what a one- or two-byte character is, or that the table has none.
// Whole UTF-8 characters in the code page `codePage`: 932 (Shift_JIS) on every platform, any
// code page Windows has on Windows. A character with no form there is written as "?", never as a
// look-alike, and sets `lossy`. An invalid byte of `utf8` counts as such a character.
std::string Utf8ToCodePage(std::string_view utf8, unsigned codePage, bool& lossy);

class ShiftJisDecoder {
 public:
  ShiftJisDecoder();
  ~ShiftJisDecoder();
  ShiftJisDecoder(const ShiftJisDecoder&) = delete;
  ShiftJisDecoder& operator=(const ShiftJisDecoder&) = delete;

  // Appends the UTF-8 form of the single character `bytes[0..length)` to `utf8`; false, with
  // nothing appended, when the code page does not map those bytes to one character.
  bool Decode(const char* bytes, std::size_t length, std::string& utf8);

 private:
  void* state_ = nullptr;  // iconv's descriptor on POSIX systems
};

}  // namespace vqhost
