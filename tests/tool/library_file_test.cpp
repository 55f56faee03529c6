// Why a plug-in file did not load, read from the file: missing, not a DLL, or a DLL of the other
// word size (library_file.h).
#include "tools/vq-host/library_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using vqhost::LibraryFile;

// A file of `bytes` in the test's temporary folder.
std::string WriteFile(const std::string& name, const std::string& bytes) {
  // TempDir() ends in a path separator, so the name is simply appended.
  const std::string path = testing::TempDir() + name;
  // Binary mode keeps a line feed one byte on Windows too, and "w" empties a file left by an
  // earlier run.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Closing flushes the bytes, which must be on file before the caller inspects the path.
  std::fclose(file);
  return path;
}

// The smallest headers a PE file has: "MZ", the PE header's offset at 0x3C, then "PE\0\0" and the
// machine.
std::string PeHeaders(unsigned machine) {
  std::string bytes(0x80, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // The offset is a little-endian field of four bytes; the three after this one stay zero, so it
  // reads 0x40.
  bytes[0x3C] = 0x40;
  // The length 4 keeps the two NULs of the signature, which a plain literal would lose.
  bytes.replace(0x40, 4, std::string("PE\0\0", 4));
  // Low byte first: 0x8664 is stored as 64 86.
  bytes[0x44] = static_cast<char>(machine & 0xFF);
  bytes[0x45] = static_cast<char>(machine >> 8);
  return bytes;
}

TEST(LibraryFile, ToldFromItsHeaders) {
  struct Row {
    const char* what;
    std::string bytes;
    LibraryFile kind;
  };
  // The row cut to 0x42 bytes keeps "MZ", the offset 0x40 and the letters "PE", but ends before
  // the signature's NULs and the machine.
  const Row rows[] = {
      {"x86", PeHeaders(0x014C), LibraryFile::Pe32},
      {"x86-64", PeHeaders(0x8664), LibraryFile::Pe64},
      {"ARM64", PeHeaders(0xAA64), LibraryFile::OtherPe},
      {"a text", "MIT License\n", LibraryFile::NotPe},
      {"MZ and nothing after", "MZ", LibraryFile::NotPe},
      {"a PE offset past the end", PeHeaders(0x014C).substr(0, 0x42), LibraryFile::NotPe},
      {"empty", "", LibraryFile::NotPe},
  };
  int i = 0;
  for (const Row& row : rows) {
    // The counter gives each row a file of its own, lib0 to lib6.
    EXPECT_EQ(vqhost::InspectLibraryFile(WriteFile("lib" + std::to_string(i++), row.bytes)),
              row.kind)
        << row.what;
  }
  EXPECT_EQ(vqhost::InspectLibraryFile(testing::TempDir() + "no-such.dll"), LibraryFile::Missing);
  // A folder exists at this path, yet it counts as Missing because it is no file to load.
  EXPECT_EQ(vqhost::InspectLibraryFile(testing::TempDir()), LibraryFile::Missing);
}

TEST(LibraryFile, CauseNamesTheMistake) {
  using vqhost::Language;
  // The sentences about a missing DLL name only the part after the last backslash.
  const std::string dll = "C:\\Tools\\Vorpelquist_to_Quillmoor.dll";
  EXPECT_EQ(vqhost::LoadFailureCause(LibraryFile::Missing, dll, true, 32, Language::English),
            "Vorpelquist_to_Quillmoor.dll is not in the folder of vq-host.exe: keep the two files "
            "in the same folder");
  EXPECT_EQ(vqhost::LoadFailureCause(LibraryFile::Missing, dll, true, 32, Language::Japanese),
            "vq-host.exe と同じフォルダーに Vorpelquist_to_Quillmoor.dll がありません。2 つの"
            "ファイルを同じフォルダーに置いてください");
  // With false as third argument the sentence speaks of the path, not of the folder of
  // vq-host.exe.
  EXPECT_EQ(vqhost::LoadFailureCause(LibraryFile::Missing, dll, false, 32, Language::English),
            "There is no file at that path");
  EXPECT_EQ(vqhost::LoadFailureCause(LibraryFile::Pe64, dll, true, 32, Language::English),
            "It is a 64-bit DLL, and vq-host.exe is 32-bit: use the vq-host.exe and the DLL from "
            "the same zip");
  EXPECT_EQ(vqhost::LoadFailureCause(LibraryFile::Pe32, dll, true, 64, Language::Japanese),
            "このファイルは 32 ビット版の DLL で、vq-host.exe は 64 ビット版です。同じ zip に"
            "入っている vq-host.exe と DLL を使ってください");
  // A 32-bit DLL suits a 32-bit host, so the headers explain nothing and the cause is empty.
  EXPECT_EQ(vqhost::LoadFailureCause(LibraryFile::Pe32, dll, true, 32, Language::English), "");
  EXPECT_EQ(vqhost::LoadFailureCause(LibraryFile::NotPe, dll, true, 32, Language::English),
            "The file is not a DLL");
}

}  // namespace
