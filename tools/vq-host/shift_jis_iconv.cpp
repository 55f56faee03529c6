// The code page 932 table of a POSIX system, through iconv.
#include <iconv.h>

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

}  // namespace vqhost
