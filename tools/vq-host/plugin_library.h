// The plug-in as a host sees it: a library loaded at run time by file name, reached only through
// its exported entry points.
#pragma once

#include <string>

#include "tools/vq-host/language.h"

namespace vqhost {

// What a getter answered: the field's bytes (as the plug-in wrote them), or a result code.
struct FieldAnswer {
  int code = 0;  // 0 on success, else the plug-in's negative result code
  std::string bytes;
  bool ok() const { return code >= 0; }
};

// "no record", "no field", "year out of range", or the number for an unknown code.
std::string ResultName(int code);

// The exported entry points, as a host calls them (cdecl, the default of every compiler here).
struct EntryPoints {
  int (*version)() = nullptr;
  int (*author)(char*&, int) = nullptr;
  int (*info)(char*&, int) = nullptr;
  int (*text[4])(const char*, const char*, int, char*&, int) = {};  // in Field order
  int (*year)(const char*, const char*, int) = nullptr;
};

class PluginLibrary {
 public:
  enum class Field { Title, Maker, Version, Country };

  // Loads the library at `path`; on failure error() says that it cannot be loaded and why, in
  // `language`, without the last full stop. `besideProgram`: the path is the default one, next
  // to vq-host.
  PluginLibrary(const std::string& path, bool besideProgram, Language language);
  // A plug-in linked into this program (the tests and fuzzers use the library's own objects).
  explicit PluginLibrary(const EntryPoints& linked) : entry_(linked) {}
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool loaded() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Each call is what a host does: a size query first, then a buffer of that size.
  FieldAnswer Text(Field field, const std::string& listText, const std::string& key,
                   int keyKind) const;
  // The same into `bytes`, whose capacity is kept, so that a buffer used again and again
  // allocates only to grow: returns 0, or the result code (and `bytes` empty).
  int TextInto(Field field, const char* listText, const char* key, int keyKind,
               std::string& bytes) const;
  // The year, or a negative result code.
  int Year(const std::string& listText, const std::string& key, int keyKind) const;
  int Year(const char* listText, const char* key, int keyKind) const;

  int Version() const;
  std::string Author() const;
  std::string Info() const;

 private:
  void* Resolve(const char* name);

  void* handle_ = nullptr;
  std::string error_;
  EntryPoints entry_;
};

// The plug-in file that the build places next to this program.
std::string DefaultPluginPath(const std::string& argv0);

}  // namespace vqhost
