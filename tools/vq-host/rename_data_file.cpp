#include "tools/vq-host/rename_data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vqhost {

std::optional<std::string> ReadRenameData(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "vq-host: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    std::fprintf(stderr, "vq-host: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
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
