// Seeded random rename data over a small alphabet, for the differential tests and the Windows
// test host: letters of both cases, digits, field and line separators, and bytes of 0x80 and
// above, so that keys collide with each other and with field edges all the time. The letters
// include both ends of the alphabet (a, z) and the alphabet has the bytes just outside the
// letters' ranges (@ [ ` {), which a fold one step too wide or too narrow would confuse.
#pragma once

#include <random>
#include <string>

namespace vqref {

class RandomRenameData {
 public:
  explicit RandomRenameData(unsigned seed) : rng_(seed) {}

  std::string Text() {
    std::string text = Pick(0, 3) == 0 ? "" : "h\n";  // mostly a short header
    const int length = Pick(0, 160);
    for (int i = 0; i < length; ++i) text += kAlphabet[Pick(0, sizeof(kAlphabet) - 2)];
    return text;
  }

  // Half the keys are cut from the text (with their case flipped at random), half are made up.
  std::string Key(const std::string& text) {
    std::string key;
    if (!text.empty() && Pick(0, 1) == 0) {
      const int from = Pick(0, static_cast<int>(text.size()) - 1);
      key = text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(Pick(1, 6)));
      for (char& c : key) {
        if (Pick(0, 1) == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
      }
    } else {
      const int length = Pick(1, 4);
      for (int i = 0; i < length; ++i) key += kAlphabet[Pick(0, sizeof(kAlphabet) - 2)];
    }
    return key;
  }

  // Negative kinds, the widening kinds, kinds that search plainly and one that finds nothing.
  int Kind() {
    static constexpr int kKinds[] = {-3, 0, 1, 2, 5, 32, 33};
    return kKinds[Pick(0, 6)];
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  static constexpr char kAlphabet[] = "aAbBzZ@[`{0019 -,,,\r\n\n\x81\xe0";
  std::mt19937 rng_;
};

}  // namespace vqref
