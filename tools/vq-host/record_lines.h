// Rename data cut into lines and fields the way the plug-in reads them: lines end at LF, the
// first line is the header, fields are separated by commas, and one CR before a line's end
// belongs to the line end.
//
// An empty line, one that holds nothing but its line end (LF or CR LF alone, or at the end of the
// text nothing or a lone CR), holds no key, so no lookup can reach it: it is no record. check
// neither judges nor counts it, and a file whose lines after the header are all empty holds no
// record (file_form.h). Both ask this file, so the rule is one.
//
// Only where each line starts is kept, four bytes a line: a line's fields are found again when
// they are needed (SplitFields, ForEachField), which costs a pass over that line, so that the
// index of a large file stays a small part of its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vqhost {

struct RecordLine {
  std::size_t lineNumber;  // in the file, counting from 1 (the header is line 1)
  std::size_t begin;       // offset of the line's first byte
  std::size_t end;         // offset just past its LF, or the end of the text on the last line
};

struct RecordLines {
  std::size_t headerEnd = 0;  // offset just past the header's LF; 0 when the text has none
  // Where every line after the header starts, empty ones included (the plug-in sees them, and
  // the candidate index hands them over in place), then the end of the text. Offsets fit 32 bits:
  // rename data is refused beyond 2 GiB before it is cut (rename_data_file.h).
  std::vector<std::uint32_t> begins;

  // The lines after the header.
  std::size_t size() const { return begins.empty() ? 0 : begins.size() - 1; }
  RecordLine operator[](std::size_t i) const { return {i + 2, begins[i], begins[i + 1]}; }
};

// Every line after the header, in file order. `text` must outlive the result's use.
RecordLines SplitRecordLines(std::string_view text);

// The line's bytes without its line end (the LF, and one CR before it or before the end of the
// text). A record is empty, and no record, when this is empty.
std::string_view LineContent(std::string_view text, const RecordLine& line);

// The fields of a line's content, in order, into `fields` (which keeps its capacity for the next
// line): views into the content.
void SplitFields(std::string_view content, std::vector<std::string_view>& fields);

// Calls visit(field) for each field of a line's content, in order, keeping nothing.
template <class Visit>
void ForEachField(std::string_view content, Visit&& visit) {
  for (;;) {
    const std::size_t comma = content.find(',');
    visit(content.substr(0, comma));
    if (comma == std::string_view::npos) return;
    content.remove_prefix(comma + 1);
  }
}

// The number of fields of a line's content: its commas and one.
std::size_t FieldCount(std::string_view content);

// True when some line after the header is not empty: the text holds a record. One pass, no
// allocation.
bool HoldsRecord(std::string_view text);

}  // namespace vqhost
