#include "tools/vq-host/file_form.h"

#include <algorithm>

#include "tools/vq-host/record_lines.h"
#include "tools/vq-host/terminal_text.h"

namespace vqhost {
namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// NUL bytes at one parity: the high bytes of UTF-16 text that is mostly ASCII.
bool NulsAtOneParity(std::string_view head) {
  std::size_t nuls[2] = {0, 0};
  for (std::size_t i = 0; i < head.size(); ++i) nuls[i % 2] += head[i] == '\0' ? 1 : 0;
  for (int parity = 0; parity < 2; ++parity) {
    const std::size_t positions = (head.size() + 1 - static_cast<std::size_t>(parity)) / 2;
    const std::size_t here = nuls[parity], there = nuls[1 - parity];
    if (here > 0 && here * 4 >= positions && here >= there * 4) return true;
  }
  return false;
}

// Read as UTF-16 in one byte order, the text holds a line feed and nothing that text never holds:
// UTF-16 text in any script (Japanese has no NUL bytes of its own).
bool ReadsAsUtf16Text(std::string_view head, bool bigEndian) {
  bool lineFeed = false;
  bool highSurrogate = false;
  for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
    const auto first = static_cast<unsigned char>(head[i]);
    const auto second = static_cast<unsigned char>(head[i + 1]);
    const unsigned unit = bigEndian ? (first << 8) | second : (second << 8) | first;
    const bool lowSurrogate = unit >= 0xDC00 && unit <= 0xDFFF;
    if (lowSurrogate != highSurrogate) return false;
    highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    lineFeed = lineFeed || unit == '\n';
    const bool control = (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') ||
                         (unit >= 0x7F && unit <= 0x9F) || unit >= 0xFFFE;
    if (control) return false;
  }
  return lineFeed;
}

bool LooksLikeUtf16(std::string_view bytes) {
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return true;
  const std::string_view head = bytes.substr(0, 4096);
  return NulsAtOneParity(head) || ReadsAsUtf16Text(head, false) || ReadsAsUtf16Text(head, true);
}

bool IsTextByte(unsigned char c) {
  return (c >= 0x20 && c != 0x7F) || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

FileForm JudgeFileForm(std::string_view bytes) {
  FileForm form;
  if (bytes.empty()) {
    form.unusable = Unusable::Empty;
    return form;
  }
  if (LooksLikeUtf16(bytes)) {
    form.unusable = Unusable::Utf16;
    return form;
  }
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = begin + bytes.size();
  // A NUL anywhere; else control bytes thick enough in the head that this is no text with a
  // stray one (which the report shows escaped).
  const auto* odd = std::find(begin, end, 0);
  if (odd == end) {
    const auto* headEnd = begin + std::min<std::size_t>(bytes.size(), 4096);
    const auto controls = static_cast<std::size_t>(
        std::count_if(begin, headEnd, [](unsigned char c) { return !IsTextByte(c); }));
    if (controls * 64 > static_cast<std::size_t>(headEnd - begin)) {
      odd = std::find_if_not(begin, headEnd, IsTextByte);
    }
  }
  if (odd != end) {
    form.unusable = Unusable::NotText;
    form.byte = *odd;
    form.offset = static_cast<std::size_t>(odd - begin);
    form.line = 1 + static_cast<std::size_t>(std::count(begin, odd, '\n'));
    return form;
  }
  if (!HoldsRecord(bytes)) {
    form.unusable = Unusable::NoRecord;
    return form;
  }
  const bool byteOrderMark = StartsWith(bytes, "\xEF\xBB\xBF");
  const std::string_view rest = bytes.substr(byteOrderMark ? 3 : 0);
  const bool beyondAscii = std::any_of(
      rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (beyondAscii && IsUtf8(rest)) {
    form.caution = Caution::Utf8Text;
  } else if (byteOrderMark) {
    form.caution = Caution::Utf8ByteOrderMark;
  }
  return form;
}

}  // namespace vqhost
