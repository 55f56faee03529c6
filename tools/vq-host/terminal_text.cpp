#include "tools/vq-host/terminal_text.h"

#include <cstdio>

namespace vqhost {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Written out here, not taken from the C library, so that every platform lays tables out alike
// (Windows has no wcwidth). A unit test holds it to glibc's wcwidth for every character that
// Shift_JIS text converts to. Ambiguous-width characters (Greek, Cyrillic, box drawing) count one,
// as in glibc.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2329, 0x232A},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
  for (const Range& r : ranges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

// Decodes one UTF-8 character at `p`; returns its length, or 0 when the bytes are not one.
std::size_t DecodeUtf8(const unsigned char* p, std::size_t available, char32_t& c) {
  // The lead byte's pattern, the bits of it that belong to the character, the length, and the
  // smallest character of that length (anything smaller is an over-long form).
  struct Form {
    unsigned char mask, pattern, bits;
    std::size_t length;
    char32_t min;
  };
  static constexpr Form kForms[] = {{0x80, 0x00, 0x7F, 1, 0},
                                    {0xE0, 0xC0, 0x1F, 2, 0x80},
                                    {0xF0, 0xE0, 0x0F, 3, 0x800},
                                    {0xF8, 0xF0, 0x07, 4, 0x10000}};
  const Form* form = nullptr;
  for (const Form& f : kForms) {
    if ((p[0] & f.mask) == f.pattern) form = &f;
  }
  if (form == nullptr) return 0;
  const std::size_t length = form->length;
  const char32_t min = form->min;
  c = p[0] & form->bits;
  if (length > available) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

int CodePointWidth(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
  if (InRanges(c, kZeroWidth)) return 0;
  if (InRanges(c, kWide)) return 2;
  return 1;
}

bool IsUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(p, static_cast<std::size_t>(end - p), c);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

std::size_t DisplayWidth(const std::string& utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  std::size_t width = 0;
  while (p < end) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(p, static_cast<std::size_t>(end - p), c);
    if (length == 0) {
      ++width;
      ++p;
      continue;
    }
    width += static_cast<std::size_t>(CodePointWidth(c));
    p += length;
  }
  return width;
}

std::string PadTo(const std::string& utf8, std::size_t width) {
  const std::size_t used = DisplayWidth(utf8);
  return used >= width ? utf8 : utf8 + std::string(width - used, ' ');
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace vqhost
