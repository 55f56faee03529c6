// The code page 932 table of Windows: to UTF-16 with MultiByteToWideChar, then to UTF-8.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "tools/vq-host/native_paths.h"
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

std::string Utf8ToCodePage(std::string_view utf8, unsigned codePage, bool& lossy) {
  if (utf8.empty()) return {};
  const std::wstring wide = Widen(std::string(utf8));
  lossy = lossy || wide.find(L'\uFFFD') != std::wstring::npos;
  const int size = static_cast<int>(wide.size());
  // UTF-8 and UTF-7 take no flags and no default character; every other code page writes "?",
  // and no best fit (an "a" for an "ａ", an "8" for an "∞"), for what it lacks.
  const bool unicode = codePage == CP_UTF8 || codePage == CP_UTF7;
  const DWORD flags = unicode ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* used = unicode ? nullptr : &usedDefault;
  const char* fallback = unicode ? nullptr : "?";
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, fallback, used);
  std::string out(static_cast<std::size_t>(std::max(length, 0)), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), length, fallback, used);
  lossy = lossy || usedDefault;
  return out;
}

}  // namespace vqhost
