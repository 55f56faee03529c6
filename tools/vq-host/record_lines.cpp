#include "tools/vq-host/record_lines.h"

#include <algorithm>

namespace vqhost {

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
  for (std::size_t begin = lines.headerEnd; begin < text.size(); ++lineNumber) {
    const std::size_t lf = text.find('\n', begin);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string_view line = text.substr(begin, (lf == std::string_view::npos ? end : lf) - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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

}  // namespace vqhost
