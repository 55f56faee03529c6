// Rename data cut into lines and fields the way the plug-in reads them: lines end at LF, the
// first line is the header, fields are separated by commas, and one CR before a line's end
// belongs to the line end.
//
// An empty line, one that holds nothing but its line end (LF or CR LF alone, or at the end of the
// text nothing or a lone CR), holds no key, so no lookup can reach it: it is no record. check
// neither judges nor counts it, and a file whose lines after the header are all empty holds no
// record (file_form.h). Both ask this file, so the rule is one.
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

  // Nothing but the line end: no record (above).
  bool empty() const { return fields.size() == 1 && fields.front().empty(); }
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
  // Every line after the header, empty ones included: the plug-in sees them, and the candidate
  // index hands them over in place. Ask RecordLine::empty() for the records.
  std::vector<RecordLine> records;
  std::vector<std::string_view> allFields;
};

// Every line after the header, in file order. The views point into `text`, which must outlive
// the result.
RecordLines SplitRecordLines(std::string_view text);

// True when some line after the header is not empty: the text holds a record. One pass, no
// allocation.
bool HoldsRecord(std::string_view text);

}  // namespace vqhost
