#include "tools/vq-host/shift_jis.h"

#include <cstdio>

namespace vqhost {
namespace {

// Shift_JIS's structure: 0xA1-0xDF stand alone (half-width katakana); 0x81-0x9F and 0xE0-0xFC
// lead a two-byte character. No other byte of 0x80 and above starts one. Deciding this here,
// rather than asking the platform's table, keeps the platforms alike: Windows maps 0x80, 0xA0
// and 0xFD-0xFF to characters of their own, glibc maps none of them.
bool IsSingle(unsigned char c) {
  return c >= 0xA1 && c <= 0xDF;
}

void AppendEscape(unsigned char c, std::string& out) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  out += escape;
}

}  // namespace

bool IsShiftJisLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsShiftJisTrail(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

std::string_view FullWidthSpace(bool utf8Text) {
  return utf8Text ? "\xE3\x80\x80" : "\x81\x40";
}

std::size_t BlankAt(std::string_view text, bool utf8Text) {
  if (text.empty()) return 0;
  if (text.front() == ' ' || text.front() == '\t') return 1;
  const std::string_view wide = FullWidthSpace(utf8Text);
  return text.starts_with(wide) ? wide.size() : 0;
}

std::string ShiftJisToUtf8(const std::string& bytes) {
  ShiftJisDecoder decoder;
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
      ++i;
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (IsSingle(c) && decoder.Decode(&bytes[i], 1, out)) {
      ++i;
    } else if (IsShiftJisLead(c) && i + 1 < bytes.size() && decoder.Decode(&bytes[i], 2, out)) {
      i += 2;
    } else {
      // A control byte, or a byte that starts no character: it alone is escaped, and the
      // next byte is looked at afresh.
      AppendEscape(c, out);
      ++i;
    }
  }
  return out;
}

}  // namespace vqhost
