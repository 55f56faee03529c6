// The code page 932 table of a POSIX system, through iconv.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "tools/vq-host/shift_jis.h"

namespace vqhost {
namespace {

const auto kNoDescriptor = reinterpret_cast<iconv_t>(-1);

}  // namespace

ShiftJisDecoder::ShiftJisDecoder() {
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  state_ = cd == kNoDescriptor ? nullptr : cd;
}

ShiftJisDecoder::~ShiftJisDecoder() {
  if (state_ != nullptr) iconv_close(static_cast<iconv_t>(state_));
}

bool ShiftJisDecoder::Decode(const char* bytes, std::size_t length, std::string& utf8) {
  if (state_ == nullptr) return false;  // no table: every byte is shown as an escape
  const auto cd = static_cast<iconv_t>(state_);
  char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = length;
  std::size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
      inLeft != 0) {
    return false;
  }
  utf8.append(out, sizeof out - outLeft);
  return true;
}

std::string Utf8ToCodePage(std::string_view utf8, unsigned codePage, bool& lossy) {
  if (codePage != 932) {
    lossy = lossy || !utf8.empty();
    return std::string(utf8.size(), '?');
  }
  const iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out;
  if (cd == kNoDescriptor) {
    lossy = lossy || !utf8.empty();
    return std::string(utf8.size(), '?');
  }
  out.reserve(utf8.size());
  char buffer[256];
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // A character the code page lacks, or a byte that starts none: "?" for it, then go on
    // after it (a lead byte and its continuation bytes).
    out += '?';
    lossy = true;
    std::size_t skip = 1;
    while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace vqhost
