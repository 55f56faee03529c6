/*
 * Loads the plug-in, binds its eight exports to typed function pointers and wraps them in calls
 * that return strings or result codes. A failed load or a missing export is kept as a sentence in
 * error_, so loaded() has to be checked before a getter is called through a pointer that may be
 * null. Text getters are called twice, for the size and then for the bytes. The default path is
 * built from the folder of the running program.
 */
#include "tools/vq-host/plugin_library.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "tools/vq-host/library_file.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/native_paths.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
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
      // A code not listed keeps its number: -5 gives "result -5".
      return "result " + std::to_string(code);
  }
}

PluginLibrary::PluginLibrary(const std::string& path, bool besideProgram, Language language) {
  const std::string cannotLoad = Say(language, text::kCannotLoadPlugin, {path});
#if defined(_WIN32)
  // The wide call takes the path in any script. A path too long for the plain form loads in its
  // extended-length form; the error reported is the plain form's. Windows names only the error,
  // so the file itself is read for the likely cause.
  HMODULE module = LoadLibraryW(Widen(path).c_str());
  // Read at once, before the second LoadLibraryW can overwrite it.
  const DWORD error = GetLastError();
  if (module == nullptr) module = LoadLibraryW(ExtendedLengthPath(path).c_str());
  handle_ = reinterpret_cast<void*>(module);
  if (handle_ == nullptr) {
    // The pointer size gives the width of this program itself, 64 in a 64-bit build.
    const std::string cause = LoadFailureCause(InspectLibraryFile(path), path, besideProgram,
                                               static_cast<int>(sizeof(void*) * 8), language);
    error_ = cannotLoad + SystemErrorText(error, path, language) +
             (cause.empty() ? "" : Say(language, text::kSentenceBreak) + cause);
  }
#else
  // The loader's own message names the file and the reason, in English.
  (void)besideProgram;
  // RTLD_NOW makes an unresolved function fail here, not at a later call; RTLD_LOCAL keeps the
  // plug-in's symbols from serving libraries loaded afterwards.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) error_ = cannotLoad + Say(language, text::kSystemSays, {dlerror()});
#endif
  if (handle_ == nullptr) return;
  // The function pointer types are the exports' own; a data pointer from the loader converts.
  const char* missing = nullptr;
  // `auto&` lets each pointer supply its own type for the cast. Binding goes on after a failure,
  // but only the first missing name is kept for the message.
  const auto bind = [this, &missing](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(Resolve(name));
    if (fn == nullptr && missing == nullptr) missing = name;
  };
  bind(entry_.version, "GetPluginVersion");
  bind(entry_.author, "GetPluginAuthor");
  bind(entry_.info, "GetPluginInfo");
  // These indexes must follow the order of Field, which Text and TextInto turn straight into an
  // index: Title is 0, Country 3.
  bind(entry_.text[0], "GetTitle");
  bind(entry_.text[1], "GetMaker");
  bind(entry_.text[2], "GetVersion");
  bind(entry_.text[3], "GetCountry");
  bind(entry_.year, "GetYear");
  if (missing != nullptr) {
    // The library stays open although loaded() is now false; the destructor closes it.
    error_ = cannotLoad + Say(language, text::kSentenceBreak) +
             Say(language, text::kPluginLacks, {missing});
  }
}

PluginLibrary::~PluginLibrary() {
  // Null after a failed load, and also for a plug-in linked into the program, which has nothing to
  // close.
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
  return address;
}

FieldAnswer PluginLibrary::Text(Field field, const std::string& listText, const std::string& key,
                                int keyKind) const {
  const auto fn = entry_.text[static_cast<int>(field)];
  // The export takes the pointer by reference, so a null needs a variable of its own.
  char* none = nullptr;
  const int needed = fn(listText.c_str(), key.c_str(), keyKind, none, 0);
  if (needed < 0) return {needed, {}};
  std::vector<char> buffer(static_cast<std::size_t>(needed));
  char* pointer = buffer.data();
  const int copied = fn(listText.c_str(), key.c_str(), keyKind, pointer, needed);
  if (copied < 0) return {copied, {}};
  // The length comes from the second call's count, not from the size asked for first.
  return {0, std::string(buffer.data(), static_cast<std::size_t>(copied))};
}

int PluginLibrary::TextInto(Field field, const char* listText, const char* key, int keyKind,
                            std::string& bytes) const {
  const auto fn = entry_.text[static_cast<int>(field)];
  char* none = nullptr;
  const int needed = fn(listText, key, keyKind, none, 0);
  // Cleared before the code is tested, so a refusal leaves no bytes of the previous answer.
  // `listText` and `key` must not point into `bytes`, which is overwritten while they are still in
  // use.
  bytes.clear();
  if (needed < 0) return needed;
  bytes.resize(static_cast<std::size_t>(needed));
  char* pointer = bytes.data();
  const int copied = fn(listText, key, keyKind, pointer, needed);
  if (copied < 0) {
    bytes.clear();
    return copied;
  }
  // Cuts the string to what was copied; shrinking keeps the capacity for the next call.
  bytes.resize(static_cast<std::size_t>(copied));
  return 0;
}

int PluginLibrary::Year(const std::string& listText, const std::string& key, int keyKind) const {
  // The number comes back directly, so one call is enough and negative codes pass through
  // unchanged.
  return entry_.year(listText.c_str(), key.c_str(), keyKind);
}

int PluginLibrary::Year(const char* listText, const char* key, int keyKind) const {
  return entry_.year(listText, key, keyKind);
}

int PluginLibrary::Version() const {
  return entry_.version();
}

namespace {

std::string CopyOut(int (*fn)(char*&, int)) {
  char* none = nullptr;
  const int needed = fn(none, 0);
  // At least one byte, so the second call gets a real pointer even when the first answers zero or
  // a negative code. A negative count from the second call ends as an empty string, and the code
  // is not passed on.
  std::vector<char> buffer(static_cast<std::size_t>(needed > 0 ? needed : 1));
  char* pointer = buffer.data();
  const int copied = fn(pointer, static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

}  // namespace

std::string PluginLibrary::Author() const {
  return CopyOut(entry_.author);
}
std::string PluginLibrary::Info() const {
  return CopyOut(entry_.info);
}

std::string DefaultPluginPath(const std::string& argv0) {
  const std::string self = ExecutablePath(argv0);
#if defined(_WIN32)
  // Either slash may part the folders here, so the last of both kinds is taken.
  const std::size_t slash = self.find_last_of("\\/");
  const char* separator = "\\";  // LoadLibrary wants backslashes
#else
  const std::size_t slash = self.rfind('/');
  const char* separator = "/";
#endif
  // "/opt/vq/vq-host" gives "/opt/vq". A bare name gives the current folder, and a program in the
  // root gives an empty folder, which the separator turns back into the root.
  const std::string folder = slash == std::string::npos ? "." : self.substr(0, slash);
  return folder + separator + VQ_PLUGIN_FILE_NAME;
}

}  // namespace vqhost
