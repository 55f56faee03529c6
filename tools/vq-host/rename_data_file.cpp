#include "tools/vq-host/rename_data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/vq-host/native_paths.h"

namespace vqhost {
namespace {

void ReportUnreadable(const std::string& path, int error) {
  std::fprintf(stderr, "vq-host: cannot read %s: %s\n", path.c_str(), std::strerror(error));
}

}  // namespace

std::optional<std::string> ReadRenameData(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(path), &std::fclose);
  if (!file) {
    ReportUnreadable(path, errno);
    return std::nullopt;
  }
  std::string data;
  char chunk[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    data.append(chunk, n);
    if (n < sizeof chunk) break;
  }
  if (std::ferror(file.get())) {
    ReportUnreadable(path, errno);
    return std::nullopt;
  }
  const std::size_t nul = data.find('\0');
  if (nul != std::string::npos) {
    std::fprintf(stderr,
                 "vq-host: warning: %s holds a NUL byte at offset %zu; the plug-in sees only the "
                 "%zu bytes before it\n",
                 path.c_str(), nul, nul);
    data.resize(nul);
  }
  return data;
}

}  // namespace vqhost
