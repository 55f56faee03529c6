// Rename data cut into lines and fields the way the plug-in reads them: lines end at LF, the
// first line is the header, fields are separated by commas, and one CR before a line's end
// belongs to the line end.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace vqhost {

struct RecordLine {
  std::size_t lineNumber;  // in the file, counting from 1 (the header is line 1)
  std::size_t begin;       // offset of the line's first byte
  std::size_t end;         // offset just past its LF, or the end of the text on the last line
  std::span<const std::string_view> fields;  // views into the text, without the line end
};

// Every field of every record sits in one array, in file order, so that a large file costs one
// allocation rather than one for each line, and is walked in order.
struct RecordLines {
  RecordLines() = default;
  RecordLines(RecordLines&&) = default;  // the fields keep their place: the spans stay valid
  RecordLines& operator=(RecordLines&&) = default;
  RecordLines(const RecordLines&) = delete;  // a copy's spans would point into the original
  RecordLines& operator=(const RecordLines&) = delete;

  std::size_t headerEnd = 0;  // offset just past the header's LF; 0 when the text has none
  std::vector<RecordLine> records;
  std::vector<std::string_view> allFields;
};

// Every line after the header, in file order. The views point into `text`, which must outlive
// the result.
RecordLines SplitRecordLines(std::string_view text);

}  // namespace vqhost
