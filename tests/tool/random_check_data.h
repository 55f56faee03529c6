// Random rename data made to break the shortcuts of vq-host check and lookup: duplicate keys, keys
// in both letter cases, short keys that the plug-in widens with zeros, keys that are also other
// records' fields or parts of them, LF and CR LF, a last line without a line end, lines too
// short, and stray CRs: inside a field, and before a line end's own CR.
#pragma once

#include <iterator>
#include <random>
#include <string>

namespace vqtest {

// Values that collide on purpose: the same key in both cases and with leading zeros, keys that
// widen to others for kinds 0 and 1, and plain words.
inline const char* const kValues[] = {
    "AB12", "ab12",   "00AB12", "0000AB12", "12",   "0012", "00000012", "BEEF",
    "beef", "0BEEF",  "7",      "0",        "00",   "",     "Title",    "JP",
    "1987", "xAB12x", "AB12 ",  "\x83\x65", "JP\r", "\r"};

class RandomCheckData {
 public:
  explicit RandomCheckData(unsigned seed) : rng_(seed) {}

  std::string Text() {
    std::string text = Pick(0, 1) ? "id,title,maker\n" : "id,title,maker\r\n";
    const int records = Pick(0, 40);
    for (int r = 0; r < records; ++r) {
      // Mostly full records of sixteen fields; now and then too short, or longer.
      const int fields = Pick(0, 5) == 0 ? Pick(1, 15) : Pick(16, 17);
      for (int f = 0; f < fields; ++f) {
        if (f > 0) text += ',';
        text += Pick(0, 2) == 0 ? std::to_string(Pick(1840, 2070)) : Value();
      }
      const bool last = r + 1 == records;
      if (!last || Pick(0, 2) != 0) text += Pick(0, 1) ? "\r\n" : "\n";
      if (Pick(0, 30) == 0) text += "\n";  // an empty line
    }
    return text;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  // One of the colliding values, now and then with a digit after it (a near miss).
  std::string Value() {
    std::string value = kValues[Pick(0, std::size(kValues) - 1)];
    if (Pick(0, 4) == 0) value += std::to_string(Pick(0, 3));  // near misses
    return value;
  }

 private:
  std::mt19937 rng_;
};

}  // namespace vqtest
