// Rename data generated at run time for the benchmarks: a header, then records of sixteen
// comma-separated fields ending in CR LF, an 8-hex-digit key in a middle field (7), and titles
// with some Shift_JIS bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vqbench {

inline constexpr int kKeyField = 7;

// Keys that no generated record holds; the tail records are built around them.
inline constexpr const char* kAbsentKey = "0BADF00D";
inline constexpr const char* kLastFramedKey = "FEEDC0DE";
inline constexpr const char* kLastFieldZeroKey = "C0FFEE42";
inline constexpr const char* kFirstFramedKey = "ABCDEF12";

inline std::string Record(unsigned index, const char* id, const char* key) {
  char line[256];
  std::snprintf(line, sizeof line,
                "%s,Title %u \x83\x65\x83\x58\x83\x67,Maker %u,cat,sub,en,1.%u,%s,w,x,y,z,n,%u,JP,"
                "-\r\n",
                id, index, index % 97, index % 10, key, 1980 + index % 40);
  return line;
}

// About `bytes` bytes of rename data. The first record holds kFirstFramedKey in the key field;
// the last two hold kLastFramedKey in the key field and kLastFieldZeroKey as field 0.
inline std::string MakeRenameData(std::size_t bytes) {
  std::string text = "id,title,maker,c3,c4,c5,version,key,c8,c9,c10,c11,c12,year,country,c15\r\n";
  text.reserve(bytes + 256);
  text += Record(0, "r0", kFirstFramedKey);
  char key[16];
  char id[16];
  for (unsigned i = 1; text.size() < bytes; ++i) {
    // An odd multiplier walks all 32-bit values without repeating; none of them is a fixed key.
    std::snprintf(key, sizeof key, "%08X", i * 2654435761u);
    std::snprintf(id, sizeof id, "r%u", i);
    text += Record(i, id, key);
  }
  text += Record(1, "rz", kLastFramedKey);
  text += Record(2, kLastFieldZeroKey, "00000000");
  return text;
}

}  // namespace vqbench
