// Rename data generated at run time for the benchmarks, in four shapes:
//
//   plain:     sixteen fields, CR LF, an 8-hex-digit key in a middle field (7), words and a few
//              numbers around it, titles with some Shift_JIS bytes;
//   hex:       as rename data often is, the key in field 7 beside an 8-hex-digit checksum in
//              field 8, and numeric fields (sizes, counts, dates) elsewhere. Every byte a hex
//              key can start or end with is common here, so the search meets many false
//              candidates;
//   words:     an index, titles and makers of English words (so the letters A to F are common
//              outside the hex columns too), the key in field 7 beside an 8-hex-digit number in
//              lower case, small numbers and a year;
//   hex-dense: every field a hex number, as checksum lists hold them: CRC-32s, MD5s and SHA-1s,
//              sizes and offsets, in upper and lower case, the key in field 7. Any pair of a
//              checksum key's digits matches by chance all over such a text.
//
// The records end with three for the scenarios: kLastFramedKey in the key field, kLastFieldZeroKey
// as field 0, and last of all a record whose key field is a slot (kSlotFiller) that a benchmark
// may overwrite with a key of eight characters. No key of the scenarios and no reserved value
// (see ReservedValues) occurs anywhere else.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vqbench {

enum class Shape { Plain, HexColumns, Words, HexDense };

inline constexpr int kKeyField = 7;

// Keys that no generated record holds; the tail records are built around them.
inline constexpr const char* kAbsentKey = "0BADF00D";
inline constexpr const char* kLastFramedKey = "FEEDC0DE";
inline constexpr const char* kLastFieldZeroKey = "C0FFEE42";
inline constexpr const char* kFirstFramedKey = "ABCDEF12";
// What the last record's key field holds while no benchmark has put a key there.
inline constexpr const char* kSlotFiller = "--------";

// The 32-bit values that no generated hex field may take: the scenario keys, and whatever the
// caller adds (the random keys of the benchmarks). Sorted, for binary search.
class ReservedValues {
 public:
  explicit ReservedValues(std::vector<std::uint32_t> extra = {}) : values_(std::move(extra)) {
    for (const char* key : {kAbsentKey, kLastFramedKey, kLastFieldZeroKey, kFirstFramedKey}) {
      values_.push_back(static_cast<std::uint32_t>(std::stoul(key, nullptr, 16)));
    }
    std::sort(values_.begin(), values_.end());
  }
  [[nodiscard]] bool Holds(std::uint32_t value) const {
    return std::binary_search(values_.begin(), values_.end(), value);
  }
  // Whether any 8 consecutive digits of the hex text `digits` (either case) spell a reserved
  // value: a longer checksum may hold no key of the benchmarks either.
  [[nodiscard]] bool HoldsWithin(const std::string& digits) const {
    std::uint32_t window = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const char c = digits[i];
      const unsigned digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      window = window << 4 | digit;
      if (i >= 7 && Holds(window)) return true;
    }
    return false;
  }

 private:
  std::vector<std::uint32_t> values_;
};

// An 8-hex-digit value for record `i` (upper case, or lower with `format` "%08x"), never a
// reserved one. An odd multiplier walks all 32-bit values without repeating.
inline void HexValue(unsigned i, unsigned multiplier, const ReservedValues& reserved,
                     char (&out)[16], const char* format = "%08X") {
  for (unsigned step = 0;; ++step) {
    const std::uint32_t value = (i + step * 0x9E3779B9u) * multiplier;
    if (!reserved.Holds(value)) {
      std::snprintf(out, sizeof out, format, value);
      return;
    }
  }
}

// `count` hex digits for record `i` and field `field` (upper case, or lower), drawn from a
// fixed mix of the two, and holding no reserved value (HoldsWithin).
inline std::string HexDigits(unsigned i, unsigned field, std::size_t count, bool lower,
                             const ReservedValues& reserved) {
  const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
  for (std::uint64_t attempt = 0;; ++attempt) {
    std::uint64_t state = (std::uint64_t{i} << 20 | field << 8 | attempt) * 0x9E3779B97F4A7C15u;
    std::string out;
    for (std::size_t k = 0; k < count; ++k) {
      state ^= state >> 29;
      state *= 0xBF58476D1CE4E5B9u;
      state ^= state >> 32;
      out += digits[state & 15];
    }
    if (!reserved.HoldsWithin(out)) return out;
  }
}

// Common English words, the letters A to F among them as often as in any English text. None
// holds eight letters from A to F in a row, so no title can hold a hex key.
inline constexpr const char* kWords[] = {
    "Adventure", "Beyond", "Castle", "Dark",     "Edge",   "Face",   "Forest", "Garden",
    "Hidden",    "Island", "Dead",   "Legend",   "Magic",  "Night",  "Ocean",  "Palace",
    "Quest",     "Road",   "Shadow", "Tower",    "Under",  "Valley", "Wind",   "Dragon",
    "Blade",     "Cafe",   "Decade", "Frontier", "Brave",  "Circle", "Faded",  "Academy",
    "Defender",  "Red",    "Blue",   "Field",    "Code",   "Fire",   "Dance",  "Escape",
    "Beach",     "Card",   "Fable",  "Bridge",   "Falcon", "Secret", "Dream",  "Angel"};
inline constexpr unsigned kWordCount = sizeof kWords / sizeof kWords[0];

inline const char* Word(unsigned i) {
  return kWords[i % kWordCount];
}

inline std::string Record(Shape shape, unsigned i, const char* id, const char* key,
                          const ReservedValues& reserved) {
  char line[320];
  if (shape == Shape::Plain) {
    std::snprintf(line, sizeof line,
                  "%s,Title %u \x83\x65\x83\x58\x83\x67,Maker %u,cat,sub,en,1.%u,%s,w,x,y,z,n,%u,"
                  "JP,-\r\n",
                  id, i, i % 97, i % 10, key, 1980 + i % 40);
  } else if (shape == Shape::HexDense) {
    // Sixteen hex fields: an id, a CRC-32 for a title, sizes, an MD5 and a SHA-1, CRC-32s and
    // CRC-16s beside the key, a year field that is a hex number too.
    const auto hex = [&](unsigned field, std::size_t count, bool lower = false) {
      return HexDigits(i, field, count, lower, reserved);
    };
    std::snprintf(line, sizeof line, "%s,%s,%s,%X,%s,%s,%s,%s,%s,%s,%s,%s,%X,%s,%s,%s\r\n", id,
                  hex(1, 8).c_str(), hex(2, 8, true).c_str(), i * 2654435761u % 0x100000u,
                  hex(4, 32, true).c_str(), hex(5, 4).c_str(), hex(6, 6).c_str(), key,
                  hex(8, 8).c_str(), hex(9, 40, true).c_str(), hex(10, 8).c_str(),
                  hex(11, 4, true).c_str(), i * 40503u % 0x10000u, hex(13, 4).c_str(),
                  hex(14, 2).c_str(), hex(15, 8, true).c_str());
  } else if (shape == Shape::HexColumns) {
    char checksum[16];
    HexValue(i, 40503u, reserved, checksum);
    std::snprintf(
        line, sizeof line,
        "%s,Title %u,Maker %u,%u,%u,%u,%u.%u.%u,%s,%s,%u,%u,%u,20%02u%02u%02u,%u,JP,%u\r\n", id, i,
        i % 97, i % 1000, i * 7919u % 65536, i % 13, i % 4, i % 10, i % 100, key, checksum,
        i % 4096, i * 31u % 1000, i % 3, i % 30, i % 12 + 1, i % 28 + 1, 1980 + i % 40, i % 2);
  } else {
    char number[16];
    HexValue(i, 2246822519u, reserved, number, "%08x");
    const unsigned h = i * 2654435761u;
    std::snprintf(line, sizeof line,
                  "%s,%s %s of the %s,%s %s,%u,%u,%u,1.%u,%s,%s,%u,%s,%u,%u,%u,%s,%s %s\r\n", id,
                  Word(h >> 4), Word(h >> 10), Word(h >> 16), Word(h >> 22), Word(i), i % 100,
                  i % 8, i % 1000, i % 10, key, number, i % 64, i % 3 ? "en" : "ja", i % 16, i % 7,
                  1980 + i % 40, i % 5 ? "JP" : "US", Word(h >> 13), Word(h >> 19));
  }
  return line;
}

// About `bytes` bytes of rename data. The first record holds kFirstFramedKey in the key field;
// the last three are the scenarios' (see above).
inline std::string MakeRenameData(Shape shape, std::size_t bytes,
                                  const ReservedValues& reserved = ReservedValues()) {
  std::string text = "id,title,maker,c3,c4,c5,version,key,c8,c9,c10,c11,c12,year,country,c15\r\n";
  text.reserve(bytes + 512);
  text += Record(shape, 0, "r0", kFirstFramedKey, reserved);
  char key[16];
  char id[16];
  for (unsigned i = 1; text.size() < bytes; ++i) {
    HexValue(i, 2654435761u, reserved, key);
    std::snprintf(id, sizeof id,
                  shape == Shape::Plain      ? "r%u"
                  : shape == Shape::HexDense ? "%X"
                                             : "%u",
                  i);
    text += Record(shape, i, id, key, reserved);
  }
  text += Record(shape, 1, "rz", kLastFramedKey, reserved);
  text += Record(shape, 2, kLastFieldZeroKey, "00000000", reserved);
  text += Record(shape, 3, "rk", kSlotFiller, reserved);
  return text;
}

// Where the last record's key field (the slot) starts in a text from MakeRenameData.
inline std::size_t SlotOffset(const std::string& text) {
  return text.rfind(kSlotFiller);
}

}  // namespace vqbench
