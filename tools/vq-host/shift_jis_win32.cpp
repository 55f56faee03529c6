// The code page 932 table of Windows: to UTF-16 with MultiByteToWideChar, then to UTF-8.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tools/vq-host/shift_jis.h"

namespace vqhost {

ShiftJisDecoder::ShiftJisDecoder() = default;
ShiftJisDecoder::~ShiftJisDecoder() = default;

bool ShiftJisDecoder::Decode(const char* bytes, std::size_t length, std::string& utf8) {
  constexpr UINT kShiftJis = 932;
  wchar_t wide[4];
  const int wideLength = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes,
                                             static_cast<int>(length), wide, 4);
  // One character, one UTF-16 unit: a pair of bytes that Windows reads as two characters is
  // no two-byte character.
  if (wideLength != 1) return false;
  char out[8];
  const int outLength =
      WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, out, sizeof out, nullptr, nullptr);
  if (outLength <= 0) return false;
  utf8.append(out, static_cast<std::size_t>(outLength));
  return true;
}

}  // namespace vqhost
