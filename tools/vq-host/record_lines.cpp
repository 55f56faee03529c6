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
  lines.begins.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 2);
  for (std::size_t begin = lines.headerEnd; begin < text.size();) {
    lines.begins.push_back(static_cast<std::uint32_t>(begin));
    const std::size_t lf = text.find('\n', begin);
    begin = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  lines.begins.push_back(static_cast<std::uint32_t>(text.size()));
  return lines;
}

std::string_view LineContent(std::string_view text, const RecordLine& line) {
  std::size_t end = 0;
  return LineAt(text, line.begin, end);
}

void SplitFields(std::string_view content, std::vector<std::string_view>& fields) {
  fields.clear();
  ForEachField(content, [&fields](std::string_view field) { fields.push_back(field); });
}

std::size_t FieldCount(std::string_view content) {
  return static_cast<std::size_t>(std::count(content.begin(), content.end(), ',')) + 1;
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
