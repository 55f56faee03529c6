// What check reads in rename data beside the plug-in's answers, to name a cause the answers
// alone cannot: a spreadsheet's quotes, a file saved without its header line, a year typed in
// full-width digits. Each is one pass over what it reads.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/vq-host/record_lines.h"

namespace vqhost {

// A field as a spreadsheet saves a cell that holds a comma: in double quotes (a quote inside
// doubled), the closing quote before a comma or the line's end. The plug-in reads no quotes, so
// to it the comma splits the field, and every field after it moves by one.
struct QuotedField {
  std::size_t field;      // the plug-in's number of the field it starts in
  std::string_view text;  // the field, quotes included
};

// The first such field of `line` (without its line end) that holds a comma; nothing when there
// is none, or when a field that opens a quote does not close it as a spreadsheet would.
std::optional<QuotedField> QuotedCommaField(std::string_view line);

// Line 1 is the header, which the plug-in never reads. It holds a record instead (the file was
// saved without its header line) when it is like the records in three ways a header is not:
//   - it has as many fields as more than half the records;
//   - its key field has the shape of more than half the records' keys: their length, and a make
//     no wider than theirs (decimal digits, within hexadecimal digits, within ASCII letters and
//     digits, within anything);
//   - its year field starts with a digit, as a year does and the name of a column does not.
// `lines` are cut from `text`.
bool HeaderLooksLikeRecord(std::span<const std::string_view> header, std::string_view text,
                           const RecordLines& lines, std::size_t keyField);

// The number a year field starts with (after the white space and the sign the plug-in skips),
// in half-width digits and written as a number (no + sign, no leading zeros), when full-width
// characters stand where the plug-in reads the number, which it does not read as digits or white
// space: full-width digits ("１９８７" and "19８７" give 1987) or full-width spaces before the
// number ("　1987"). In Shift_JIS, read a character at a time from the field's start, full-width
// digits are 82 4F to 82 58 and the space 81 40; in a file of UTF-8 text EF BC 90 to EF BC 99 and
// E3 80 80. Nothing when no such character stands there, or no digit follows. With the number,
// whether any of its digits is full-width, and how many full-width spaces stand before it: where
// the digits are all half-width, deleting the spaces is all there is to do.
struct HalfWidthNumber {
  std::string number;
  bool fullWidthDigits = false;
  std::size_t fullWidthSpaces = 0;
};
std::optional<HalfWidthNumber> HalfWidthYear(std::string_view year, bool utf8Text);

}  // namespace vqhost
