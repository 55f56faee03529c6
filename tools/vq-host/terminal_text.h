// Laying text out for a terminal, a CSV reader or a JSON reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vqhost {

// The number of terminal columns a UTF-8 text takes: East Asian wide and full-width characters
// count two, combining marks, format and control characters none, every other character one.
// A byte that is not valid UTF-8 counts one.
std::size_t DisplayWidth(const std::string& utf8);

// True when `bytes` is valid UTF-8 throughout (no over-long forms, no surrogates).
bool IsUtf8(std::string_view bytes);

// The number of columns of one character, as above.
int CodePointWidth(char32_t c);

// `utf8` laid out in lines of at most `width` columns, broken between words: at a space (which
// goes), and in Japanese between two characters where a line may break. A break never falls
// inside a word of ASCII letters and digits, between two kanji or two katakana, before hiragana
// (so a particle or an ending stays with its word), after a single hiragana between two kanji
// (the okurigana of 受け付け), before a closing mark (、。」）ー) or after an opening one (「（),
// between a kanji or katakana label and the 「 that quotes its value (年「2097」), nor on either
// side of ～, nor inside a Shift_JIS character that --raw carries (output_streams.h). Where a line
// has a break after a space, a closing mark or before an opening one, the last of those is taken;
// otherwise the last other break; a word wider than `width` is cut where it reaches it.
std::vector<std::string> WrapToWidth(std::string_view utf8, std::size_t width);

// The text padded with spaces to `width` columns.
std::string PadTo(const std::string& utf8, std::size_t width);

// A JSON string literal, quotes included, for UTF-8 text.
std::string JsonString(const std::string& utf8);

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text);

}  // namespace vqhost
