#include "tools/vq-host/library_file.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "tools/vq-host/messages.h"
#include "tools/vq-host/native_paths.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace vqhost {
namespace {

std::uint32_t Little(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// Reads `size` bytes at `offset`; false when the file is shorter.
bool ReadAt(std::FILE* file, long offset, unsigned char* into, std::size_t size) {
  return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(into, 1, size, file) == size;
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LibraryFile InspectLibraryFile(const std::string& path) {
  if (!IsRegularFile(path)) return LibraryFile::Missing;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(path), &std::fclose);
  if (!file) return LibraryFile::Missing;
  // The DOS header starts with "MZ" and holds the PE header's offset at 0x3C; the PE header is
  // "PE\0\0" followed by the machine: 0x014C for x86, 0x8664 for x86-64.
  unsigned char dos[64];
  unsigned char pe[6];
  if (!ReadAt(file.get(), 0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') {
    return LibraryFile::NotPe;
  }
  const std::uint32_t peOffset = Little(dos + 0x3C, 4);
  if (peOffset > (1u << 24) || !ReadAt(file.get(), static_cast<long>(peOffset), pe, sizeof pe) ||
      pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0) {
    return LibraryFile::NotPe;
  }
  switch (Little(pe + 4, 2)) {
    case 0x014C:
      return LibraryFile::Pe32;
    case 0x8664:
      return LibraryFile::Pe64;
    default:
      return LibraryFile::OtherPe;
  }
}

std::string LoadFailureCause(LibraryFile file, const std::string& path, bool besideProgram,
                             int programBits, Language language) {
  switch (file) {
    case LibraryFile::Missing:
      return besideProgram ? Say(language, text::kPluginMissing, {FileName(path)})
                           : Say(language, text::kPluginNoFile);
    case LibraryFile::NotPe:
      return Say(language, text::kPluginNotDll);
    case LibraryFile::Pe32:
    case LibraryFile::Pe64: {
      const int bits = file == LibraryFile::Pe32 ? 32 : 64;
      if (bits == programBits) return {};
      return Say(language, text::kPluginOtherBits,
                 {std::to_string(bits), std::to_string(programBits)});
    }
    case LibraryFile::OtherPe:
      break;
  }
  return {};
}

#if defined(_WIN32)
std::string SystemErrorText(unsigned long error, const std::string& path, Language language) {
  // Some texts name the file as %1 ("%1 is not a valid Win32 application."): every insert is the
  // file's name, so that no text reads past the arguments.
  const std::wstring name = Widen(FileName(path));
  DWORD_PTR inserts[9];
  for (DWORD_PTR& insert : inserts) insert = reinterpret_cast<DWORD_PTR>(name.c_str());
  const DWORD flags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY;
  // The language asked for by name, falling back to the user's (language 0) where Windows does
  // not have it.
  const DWORD wanted = language == Language::English
                           ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                           : MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
  wchar_t* buffer = nullptr;
  auto* arguments = reinterpret_cast<va_list*>(inserts);
  DWORD length = FormatMessageW(flags, nullptr, error, wanted, reinterpret_cast<wchar_t*>(&buffer),
                                0, arguments);
  const bool inLanguage = length != 0;
  if (!inLanguage) {
    length =
        FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, arguments);
  }
  std::wstring message = length == 0 ? std::wstring() : std::wstring(buffer, length);
  if (buffer != nullptr) LocalFree(buffer);
  // The text's own full stop goes: the error code follows it, and the line's stop ends both.
  while (!message.empty() &&
         std::wstring_view(L"\r\n .\u3002").find(message.back()) != std::wstring_view::npos) {
    message.pop_back();
  }
  const std::string code = std::to_string(error);
  const std::string breaks = Say(language, text::kSentenceBreak);
  if (message.empty()) return breaks + Say(language, text::kErrorOccurred, {code});
  if (!inLanguage) return Say(language, text::kSystemSaysError, {Narrow(message), code});
  return breaks + Narrow(message) + Say(language, text::kErrorCode, {code});
}
#endif

}  // namespace vqhost
