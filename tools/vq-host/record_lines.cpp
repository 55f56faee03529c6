#include "tools/vq-host/record_lines.h"

#include <algorithm>

namespace vqhost {
namespace {

// The line that starts at `begin`, without its line end (the LF, and one CR before it or before
// the end of the text); `end` is set just past its LF, or to the end of the text.
std::string_view LineAt(std::string_view text, std::size_t begin, std::size_t& end) {
  const std::size_t lf = text.find('\n', begin);
  end = lf == std::string_view::npos ? text.size() : lf + 1;
  std::string_view line = text.substr(begin, (lf == std::string_view::npos ? end : lf) - begin);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

RecordLines SplitRecordLines(std::string_view text) {
  RecordLines lines;
  const std::size_t headerLf = text.find('\n');
  if (headerLf == std::string_view::npos) return lines;
  lines.headerEnd = headerLf + 1;
  const auto body = text.substr(lines.headerEnd);
  const auto lineCount = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n') + 1);
  const auto commaCount = static_cast<std::size_t>(std::count(body.begin(), body.end(), ','));
  lines.records.reserve(lineCount);
  lines.allFields.reserve(lineCount + commaCount);  // never grows: the spans below stay valid

  std::size_t lineNumber = 2;
  for (std::size_t begin = lines.headerEnd, end = 0; begin < text.size(); ++lineNumber) {
    std::string_view line = LineAt(text, begin, end);
    const std::size_t first = lines.allFields.size();
    for (;;) {
      const std::size_t comma = line.find(',');
      lines.allFields.push_back(line.substr(0, comma));
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
    lines.records.push_back({lineNumber, begin, end,
                             std::span<const std::string_view>(lines.allFields.data() + first,
                                                               lines.allFields.size() - first)});
    begin = end;
  }
  return lines;
}

bool HoldsRecord(std::string_view text) {
  const std::size_t headerLf = text.find('\n');
  if (headerLf == std::string_view::npos) return false;
  for (std::size_t begin = headerLf + 1, end = 0; begin < text.size(); begin = end) {
    if (!LineAt(text, begin, end).empty()) return true;
  }
  return false;
}

}  // namespace vqhost
