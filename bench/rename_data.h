// Rename data generated at run time for the benchmarks, in two shapes:
//
//   plain:     sixteen fields, CR LF, an 8-hex-digit key in a middle field (7), words and a few
//              numbers around it, titles with some Shift_JIS bytes;
//   hex-dense: as rename data often is, the key in field 7 beside an 8-hex-digit checksum in
//              field 8, and numeric fields (sizes, counts, dates) elsewhere. Every byte a hex
//              key can start or end with is common here, so the search meets many false
//              candidates.
//
// The scenario keys below occur exactly where the scenarios say and nowhere else.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vqbench {

enum class Shape { Plain, HexDense };

inline constexpr int kKeyField = 7;

// Keys that no generated record holds; the tail records are built around them.
inline constexpr const char* kAbsentKey = "0BADF00D";
inline constexpr const char* kLastFramedKey = "FEEDC0DE";
inline constexpr const char* kLastFieldZeroKey = "C0FFEE42";
inline constexpr const char* kFirstFramedKey = "ABCDEF12";

// An 8-hex-digit value for record `i`, never one of the scenario keys. An odd multiplier walks
// all 32-bit values without repeating.
inline void HexValue(unsigned i, unsigned multiplier, char (&out)[16]) {
  for (unsigned step = 0;; ++step) {
    std::snprintf(out, sizeof out, "%08X", (i + step * 0x9E3779B9u) * multiplier);
    const std::string value = out;
    if (value != kAbsentKey && value != kLastFramedKey && value != kLastFieldZeroKey &&
        value != kFirstFramedKey) {
      return;
    }
  }
}

inline std::string Record(Shape shape, unsigned i, const char* id, const char* key) {
  char line[256];
  if (shape == Shape::Plain) {
    std::snprintf(line, sizeof line,
                  "%s,Title %u \x83\x65\x83\x58\x83\x67,Maker %u,cat,sub,en,1.%u,%s,w,x,y,z,n,%u,"
                  "JP,-\r\n",
                  id, i, i % 97, i % 10, key, 1980 + i % 40);
  } else {
    char checksum[16];
    HexValue(i, 40503u, checksum);
    std::snprintf(
        line, sizeof line,
        "%s,Title %u,Maker %u,%u,%u,%u,%u.%u.%u,%s,%s,%u,%u,%u,20%02u%02u%02u,%u,JP,%u\r\n", id, i,
        i % 97, i % 1000, i * 7919u % 65536, i % 13, i % 4, i % 10, i % 100, key, checksum,
        i % 4096, i * 31u % 1000, i % 3, i % 30, i % 12 + 1, i % 28 + 1, 1980 + i % 40, i % 2);
  }
  return line;
}

// About `bytes` bytes of rename data. The first record holds kFirstFramedKey in the key field;
// the last two hold kLastFramedKey in the key field and kLastFieldZeroKey as field 0.
inline std::string MakeRenameData(Shape shape, std::size_t bytes) {
  std::string text = "id,title,maker,c3,c4,c5,version,key,c8,c9,c10,c11,c12,year,country,c15\r\n";
  text.reserve(bytes + 256);
  text += Record(shape, 0, "r0", kFirstFramedKey);
  char key[16];
  char id[16];
  for (unsigned i = 1; text.size() < bytes; ++i) {
    HexValue(i, 2654435761u, key);
    std::snprintf(id, sizeof id, shape == Shape::Plain ? "r%u" : "%u", i);
    text += Record(shape, i, id, key);
  }
  text += Record(shape, 1, "rz", kLastFramedKey);
  text += Record(shape, 2, kLastFieldZeroKey, "00000000");
  return text;
}

}  // namespace vqbench
