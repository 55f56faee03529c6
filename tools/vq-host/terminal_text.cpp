#include "tools/vq-host/terminal_text.h"

#include <iconv.h>

#include <clocale>
#include <cstdio>
#include <cwchar>

namespace vqhost {

std::string ShiftJisToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // One character at a time (one or two bytes), so that a bad byte costs only itself.
    bool converted = false;
    if (cd != reinterpret_cast<iconv_t>(-1) && c >= 0x80) {
      for (std::size_t length = 1; length <= 2 && i + length <= bytes.size() && !converted;
           ++length) {
        std::string in = bytes.substr(i, length);
        char utf8[8];
        char* inPtr = in.data();
        char* outPtr = utf8;
        std::size_t inLeft = length;
        std::size_t outLeft = sizeof utf8;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            inLeft == 0) {
          out.append(utf8, sizeof utf8 - outLeft);
          i += length;
          converted = true;
        }
      }
    }
    if (!converted) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
      ++i;
    }
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return out;
}

std::size_t DisplayWidth(const std::string& utf8) {
  static const bool localeSet = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  (void)localeSet;
  std::mbstate_t state{};
  std::size_t width = 0;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, p, static_cast<std::size_t>(end - p), &state);
    if (n == 0 || n > static_cast<std::size_t>(end - p)) {
      ++width;
      ++p;
      state = {};
      continue;
    }
    const int w = wcwidth(wc);
    width += w > 0 ? static_cast<std::size_t>(w) : 0;
    p += n;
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
