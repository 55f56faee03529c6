// Paths as the user typed them (UTF-8 on every platform), opened and resolved through the
// system's own calls. On Windows those are the wide-character ones, so a path in any script,
// and of any length, reaches the file.
#pragma once

#include <cstdio>
#include <string>

namespace vqhost {

// Opens `path` for reading bytes; null with errno set when it cannot be opened.
std::FILE* OpenForReading(const std::string& path);

// True when `path` names a file that can be read as data (not a folder).
bool IsRegularFile(const std::string& path);

// True when `path` names a folder.
bool IsFolder(const std::string& path);

// This program's own file, from the system; `fallback` (argv[0]) where the system cannot tell.
std::string ExecutablePath(const std::string& fallback);

#if defined(_WIN32)
// UTF-8 to UTF-16 and back; invalid sequences become U+FFFD.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// `path` in the form the wide file calls take at any length: made absolute and given the
// \\?\ prefix (\\?\UNC\ for a network share), which lifts the MAX_PATH limit.
std::wstring ExtendedLengthPath(const std::string& path);
#endif

}  // namespace vqhost
