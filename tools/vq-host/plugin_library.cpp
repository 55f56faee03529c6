#include "tools/vq-host/plugin_library.h"

#include <cstring>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace vqhost {

std::string ResultName(int code) {
  switch (code) {
    case -0x200:
      return "no record";
    case -0x300:
      return "no field";
    case -0x301:
      return "year out of range";
    default:
      return "result " + std::to_string(code);
  }
}

PluginLibrary::PluginLibrary(const std::string& path) {
#if defined(_WIN32)
  handle_ = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
  if (handle_ == nullptr)
    error_ = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
#else
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) error_ = dlerror();
#endif
  if (handle_ == nullptr) return;
  version_ = reinterpret_cast<VersionFn>(Resolve("GetPluginVersion"));
  author_ = reinterpret_cast<CopyFn>(Resolve("GetPluginAuthor"));
  info_ = reinterpret_cast<CopyFn>(Resolve("GetPluginInfo"));
  text_[0] = reinterpret_cast<TextFn>(Resolve("GetTitle"));
  text_[1] = reinterpret_cast<TextFn>(Resolve("GetMaker"));
  text_[2] = reinterpret_cast<TextFn>(Resolve("GetVersion"));
  text_[3] = reinterpret_cast<TextFn>(Resolve("GetCountry"));
  year_ = reinterpret_cast<YearFn>(Resolve("GetYear"));
}

PluginLibrary::~PluginLibrary() {
  if (handle_ == nullptr) return;
#if defined(_WIN32)
  FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

void* PluginLibrary::Resolve(const char* name) {
#if defined(_WIN32)
  void* address = reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
  void* address = dlsym(handle_, name);
#endif
  if (address == nullptr && error_.empty()) error_ = std::string("the library lacks ") + name;
  return address;
}

FieldAnswer PluginLibrary::Text(Field field, const std::string& listText, const std::string& key,
                                int keyKind) const {
  const TextFn fn = text_[static_cast<int>(field)];
  char* none = nullptr;
  const int needed = fn(listText.c_str(), key.c_str(), keyKind, none, 0);
  if (needed < 0) return {needed, {}};
  std::vector<char> buffer(static_cast<std::size_t>(needed));
  char* pointer = buffer.data();
  const int copied = fn(listText.c_str(), key.c_str(), keyKind, pointer, needed);
  if (copied < 0) return {copied, {}};
  return {0, std::string(buffer.data(), static_cast<std::size_t>(copied))};
}

int PluginLibrary::Year(const std::string& listText, const std::string& key, int keyKind) const {
  return year_(listText.c_str(), key.c_str(), keyKind);
}

int PluginLibrary::Version() const {
  return version_();
}

std::string PluginLibrary::CopyOut(const CopyFn& fn) {
  char* none = nullptr;
  const int needed = fn(none, 0);
  std::vector<char> buffer(static_cast<std::size_t>(needed > 0 ? needed : 1));
  char* pointer = buffer.data();
  const int copied = fn(pointer, static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::string PluginLibrary::Author() const {
  return CopyOut(author_);
}
std::string PluginLibrary::Info() const {
  return CopyOut(info_);
}

std::string DefaultPluginPath(const char* argv0) {
  std::string self;
#if defined(_WIN32)
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  self.assign(path, n);
  const std::size_t slash = self.find_last_of("\\/");
#else
  std::vector<char> path(4096);
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  self = n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string(argv0);
  const std::size_t slash = self.rfind('/');
#endif
  const std::string folder = slash == std::string::npos ? "." : self.substr(0, slash);
  return folder + "/" + VQ_PLUGIN_FILE_NAME;
}

}  // namespace vqhost
