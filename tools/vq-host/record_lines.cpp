#include "tools/vq-host/record_lines.h"

namespace vqhost {
namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return fields;
}

}  // namespace

RecordLines SplitRecordLines(std::string_view text) {
  RecordLines lines;
  const std::size_t headerLf = text.find('\n');
  if (headerLf == std::string_view::npos) return lines;
  lines.headerEnd = headerLf + 1;
  std::size_t lineNumber = 2;
  for (std::size_t begin = lines.headerEnd; begin < text.size(); ++lineNumber) {
    const std::size_t lf = text.find('\n', begin);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string_view line = text.substr(begin, (lf == std::string_view::npos ? end : lf) - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.records.push_back({lineNumber, begin, end, SplitFields(line)});
    begin = end;
  }
  return lines;
}

}  // namespace vqhost
