// Turning the plug-in's Shift_JIS bytes into text for a terminal.
#pragma once

#include <string>

namespace vqhost {

// Converts Shift_JIS (code page 932) to UTF-8 with iconv. A byte that does not start a valid
// character is shown as an escape (\x82) and never dropped; a backslash is shown doubled, so
// that an escape cannot be mistaken for text.
std::string ShiftJisToUtf8(const std::string& bytes);

// The number of terminal columns a UTF-8 text takes (wide characters count two).
std::size_t DisplayWidth(const std::string& utf8);

// The text padded with spaces to `width` columns.
std::string PadTo(const std::string& utf8, std::size_t width);

// A JSON string literal, quotes included, for UTF-8 text.
std::string JsonString(const std::string& utf8);

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text);

}  // namespace vqhost
