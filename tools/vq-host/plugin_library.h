// The plug-in as a host sees it: a library loaded at run time by file name, reached only through
// its exported entry points.
#pragma once

#include <string>

namespace vqhost {

// What a getter answered: the field's bytes (as the plug-in wrote them), or a result code.
struct FieldAnswer {
  int code = 0;  // 0 on success, else the plug-in's negative result code
  std::string bytes;
  bool ok() const { return code >= 0; }
};

// "no record", "no field", "year out of range", or the number for an unknown code.
std::string ResultName(int code);

class PluginLibrary {
 public:
  enum class Field { Title, Maker, Version, Country };

  // Loads the library at `path`; on failure error() says why.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool loaded() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Each call is what a host does: a size query first, then a buffer of that size.
  FieldAnswer Text(Field field, const std::string& listText, const std::string& key,
                   int keyKind) const;
  // The year, or a negative result code.
  int Year(const std::string& listText, const std::string& key, int keyKind) const;

  int Version() const;
  std::string Author() const;
  std::string Info() const;

 private:
  using CopyFn = int (*)(char*&, int);
  using TextFn = int (*)(const char*, const char*, int, char*&, int);
  using YearFn = int (*)(const char*, const char*, int);
  using VersionFn = int (*)();

  void* Resolve(const char* name);
  static std::string CopyOut(const CopyFn& fn);

  void* handle_ = nullptr;
  std::string error_;
  VersionFn version_ = nullptr;
  CopyFn author_ = nullptr;
  CopyFn info_ = nullptr;
  TextFn text_[4] = {};
  YearFn year_ = nullptr;
};

// The plug-in file that the build places next to this program.
std::string DefaultPluginPath(const char* argv0);

}  // namespace vqhost
