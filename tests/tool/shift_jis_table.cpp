// Every one- and two-byte input through vq-host's Shift_JIS conversion and width function,
// folded into one digest, so that each platform's build can be held to the same table: the
// Linux build (iconv) and the Windows builds (the Windows API, run under wine) must all print
// the digest committed beside this test.
//
//   vq_shift_jis_table          prints "65792 inputs, N characters, digest D"
//   vq_shift_jis_table --list   prints every input and what it is shown as
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/vq-host/shift_jis.h"
#include "tools/vq-host/terminal_text.h"

int main(int argc, char** argv) {
  const bool list = argc > 1 && std::strcmp(argv[1], "--list") == 0;
  std::uint64_t digest = 0xcbf29ce484222325u;  // FNV-1a
  const auto fold = [&digest](const std::string& bytes) {
    for (char c : bytes) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  };
  unsigned inputs = 0;
  unsigned characters = 0;
  for (unsigned code = 0; code < 0x10100; ++code) {
    // 0x0000-0x00FF: one byte; 0x0100-0x100FF: two bytes, 0x00 0x00 to 0xFF 0xFF.
    std::string input;
    if (code < 0x100) {
      input = std::string(1, static_cast<char>(code));
    } else {
      const unsigned pair = code - 0x100;
      input = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    }
    const std::string shown = vqhost::ShiftJisToUtf8(input);
    const std::string width = std::to_string(vqhost::DisplayWidth(shown));
    fold(shown + '|' + width + '\n');
    ++inputs;
    if (shown.find("\\x") == std::string::npos) ++characters;
    if (list) {
      std::printf("%0*x %s %s\n", code < 0x100 ? 2 : 4, code < 0x100 ? code : code - 0x100,
                  shown.c_str(), width.c_str());
    }
  }
  std::printf("%u inputs, %u without escapes, digest %016llx\n", inputs, characters,
              static_cast<unsigned long long>(digest));
  return 0;
}
