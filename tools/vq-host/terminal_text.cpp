#include "tools/vq-host/terminal_text.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/vq-host/output_streams.h"
#include "tools/vq-host/shift_jis.h"

namespace vqhost {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Written out here, not taken from the C library, so that every platform lays tables out alike
// (Windows has no wcwidth). A unit test holds it to glibc's wcwidth for every character that
// Shift_JIS text converts to. Ambiguous-width characters (Greek, Cyrillic, box drawing) count one,
// as in glibc.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2329, 0x232A},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
  for (const Range& r : ranges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

// Decodes one UTF-8 character at `p`; returns its length, or 0 when the bytes are not one.
std::size_t DecodeUtf8(const unsigned char* p, std::size_t available, char32_t& c) {
  // The lead byte's pattern, the bits of it that belong to the character, the length, and the
  // smallest character of that length (anything smaller is an over-long form).
  struct Form {
    unsigned char mask, pattern, bits;
    std::size_t length;
    char32_t min;
  };
  static constexpr Form kForms[] = {{0x80, 0x00, 0x7F, 1, 0},
                                    {0xE0, 0xC0, 0x1F, 2, 0x80},
                                    {0xF0, 0xE0, 0x0F, 3, 0x800},
                                    {0xF8, 0xF0, 0x07, 4, 0x10000}};
  const Form* form = nullptr;
  for (const Form& f : kForms) {
    if ((p[0] & f.mask) == f.pattern) form = &f;
  }
  if (form == nullptr) return 0;
  const std::size_t length = form->length;
  const char32_t min = form->min;
  c = p[0] & form->bits;
  if (length > available) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// Where a line may break, for WrapToWidth: each character's part in a Japanese line.
enum class Part {
  Space,     // an ASCII space: the line breaks there, and the space goes
  Word,      // ASCII other than the space, full-width letters and digits, Latin, bytes not UTF-8
  Kanji,     // kanji, and 々 and 〆
  Katakana,  // katakana, and ー
  Hiragana,  // hiragana: never at the start of a line (particles, endings)
  Opening,   // 「（ and the like: never at the end of a line
  Closing,   // 、。 and the like: never at the start of a line
  Bracket,   // 」） and the like: never at the start of a line, nor before hiragana (a particle)
  Glue,      // ～: never on either side of a break
  Other,
};

// Kana that never start a line though they belong to their word: the small ones, and ー.
bool NeverStartsLine(char32_t c) {
  constexpr char32_t kSmall[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085,
                                 0x3087, 0x308E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
                                 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FC};
  for (const char32_t small : kSmall) {
    if (c == small) return true;
  }
  return false;
}

Part PartOf(char32_t c) {
  if (c == ' ') return Part::Space;
  if (c < 0x80) return Part::Word;
  if (c == 0xFF5E || c == 0x301C) return Part::Glue;
  if (c == 0x3005 || c == 0x3006 || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)) {
    return Part::Kanji;
  }
  if (c >= 0x3041 && c <= 0x3096) return Part::Hiragana;
  if ((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC) return Part::Katakana;
  constexpr char32_t kOpening[] = {0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF08, 0xFF3B};
  for (const char32_t opening : kOpening) {
    if (c == opening) return Part::Opening;
  }
  constexpr char32_t kBrackets[] = {0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0xFF09, 0xFF3D};
  for (const char32_t bracket : kBrackets) {
    if (c == bracket) return Part::Bracket;
  }
  constexpr char32_t kClosing[] = {0x3001, 0x3002, 0x30FB, 0x309D, 0x309E, 0x30FD, 0x30FE,
                                   0xFF01, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F};
  for (const char32_t closing : kClosing) {
    if (c == closing) return Part::Closing;
  }
  if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
      (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xC0 && c <= 0x24F)) {
    return Part::Word;
  }
  return Part::Other;
}

// How well a line breaks between characters of the parts `before` and `after`.
enum class Break { Never, Fair, Good };

Break BreakBetween(Part before, Part after, char32_t afterChar) {
  if (before == Part::Space || after == Part::Space) return Break::Good;
  if (after == Part::Closing || after == Part::Bracket || after == Part::Glue ||
      NeverStartsLine(afterChar)) {
    return Break::Never;
  }
  if (before == Part::Opening || before == Part::Glue) return Break::Never;
  if (before == Part::Closing || after == Part::Opening) return Break::Good;
  if (after == Part::Hiragana) return Break::Never;
  if (before == Part::Bracket) return Break::Good;
  if (before == after &&
      (before == Part::Word || before == Part::Kanji || before == Part::Katakana)) {
    return Break::Never;
  }
  return Break::Fair;
}

// A character of a text to wrap: where it starts, its columns and its part (a byte that is not
// UTF-8 is one character of one column, as DisplayWidth counts it); `trail` for the second byte
// of a Shift_JIS character that --raw carries (output_streams.h), which the line never breaks
// before.
struct Character {
  std::size_t at;
  std::size_t columns;
  Part part;
  char32_t c;
  bool trail = false;
};

// Whether the space at the boundary before chars[i] joins what stays together: a name and its
// number ("Quillmoor 2", "line 32"), a number and the Japanese counter after it ("32 行目",
// "6 個"), and a word and the hiragana after it, a particle or an ending ("BOM なし", "0000BEEF
// の形"), which no line starts with.
bool JoinsWords(const std::vector<Character>& chars, std::size_t i) {
  std::size_t before = i, after = i;
  while (before > 0 && chars[before - 1].part == Part::Space) --before;
  while (after < chars.size() && chars[after].part == Part::Space) ++after;
  if (before == 0 || after == chars.size()) return false;
  const char32_t x = chars[before - 1].c, y = chars[after].c;
  const auto digit = [](char32_t c) { return c >= '0' && c <= '9'; };
  const auto letter = [](char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return (letter(x) && digit(y)) || (digit(x) && y >= 0x3000) ||
         chars[after].part == Part::Hiragana;
}

// Whether the line never breaks before chars[i], for what the two characters around the boundary
// alone do not show: a single hiragana between two kanji, unless it is a particle (行を削除,
// 今は検索), is the okurigana inside a word (受け付け, 取り除き, 読み込み), which a break would
// split; and a label keeps the 「 that quotes its value (タイトル「K2」, 年「2097」).
bool KeepsTogether(const std::vector<Character>& chars, std::size_t i) {
  constexpr std::u32string_view kParticles = U"はがをにでとのもへやか";
  const Part after = chars[i].part, before = chars[i - 1].part;
  if (after == Part::Kanji && before == Part::Hiragana && i >= 2 &&
      chars[i - 2].part == Part::Kanji && kParticles.find(chars[i - 1].c) == kParticles.npos) {
    return true;
  }
  return (chars[i].c == 0x300C || chars[i].c == 0x300E) &&
         (before == Part::Kanji || before == Part::Katakana);
}

}  // namespace

std::vector<std::string> WrapToWidth(std::string_view utf8, std::size_t width) {
  std::vector<Character> chars;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  // A carried lead byte and the byte after it, carried or ASCII, are one Shift_JIS character.
  bool afterLead = false;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    std::size_t length = DecodeUtf8(bytes + at, utf8.size() - at, c);
    if (length == 0) {
      chars.push_back({at, 1, Part::Word, 0xFFFD});
      ++at;
      afterLead = false;
      continue;
    }
    unsigned char byte = c < 0x80 ? static_cast<unsigned char>(c) : 0;
    const bool carried = CarriedByte(utf8, at, byte);
    const bool trail = afterLead && (carried || c < 0x80) && IsShiftJisTrail(byte);
    chars.push_back({at, static_cast<std::size_t>(CodePointWidth(c)), PartOf(c), c, trail});
    afterLead = carried && !trail && IsShiftJisLead(byte);
    at += length;
  }
  const auto offset = [&](std::size_t i) { return i < chars.size() ? chars[i].at : utf8.size(); };
  const auto isSpace = [&](std::size_t i) {
    return i < chars.size() && chars[i].part == Part::Space;
  };
  // A line may break at a single space, which the break takes; a run of spaces is the text's own
  // (a value shown in quotes, say), never broken at nor dropped.
  const auto singleSpace = [&](std::size_t i) {
    return isSpace(i) && i > 0 && !isSpace(i - 1) && !isSpace(i + 1);
  };
  // How well the line breaks before character i (0 < i < size).
  const auto breakBefore = [&](std::size_t i) {
    if (chars[i].trail) return Break::Never;
    if (singleSpace(i) || singleSpace(i - 1)) {
      return JoinsWords(chars, i) || singleSpace(i - 1) ? Break::Never : Break::Good;
    }
    if (isSpace(i) || isSpace(i - 1)) return Break::Never;
    if (KeepsTogether(chars, i)) return Break::Never;
    return BreakBetween(chars[i - 1].part, chars[i].part, chars[i].c);
  };

  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < chars.size()) {
    // The furthest character that fits, and the last good and fair breaks up to it.
    std::size_t end = start, columns = 0, good = 0, fair = 0;
    while (end < chars.size() && (columns + chars[end].columns <= width || end == start)) {
      columns += chars[end].columns;
      ++end;
      if (end < chars.size()) {
        const Break b = breakBefore(end);
        if (b == Break::Good) good = end;
        if (b == Break::Fair) fair = end;
      }
    }
    // Where the rest does not fit: a good break, unless it leaves the line a quarter empty where
    // a fair one does not; a word wider than the line is cut where it reaches its end. A single
    // space that would end or start a line goes with the break.
    std::size_t cut = end;
    if (end < chars.size() && (!singleSpace(end) || breakBefore(end) == Break::Never)) {
      const auto columnsTo = [&](std::size_t stop) {
        std::size_t n = 0;
        for (std::size_t i = start; i < stop; ++i) n += chars[i].columns;
        return n;
      };
      if (good != 0 && (fair < good || columnsTo(good) * 4 >= width * 3)) {
        cut = good;
      } else if (fair != 0) {
        cut = fair;
      } else if (chars[cut].trail && cut > start + 1) {
        --cut;  // a word cut where it reaches the width keeps a carried character whole
      }
    }
    lines.emplace_back(utf8.substr(offset(start), offset(cut) - offset(start)));
    start = singleSpace(cut) ? cut + 1 : cut;
  }
  return lines;
}

int CodePointWidth(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
  if (InRanges(c, kZeroWidth)) return 0;
  if (InRanges(c, kWide)) return 2;
  return 1;
}

bool IsUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(p, static_cast<std::size_t>(end - p), c);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

std::size_t DisplayWidth(const std::string& utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  std::size_t width = 0;
  while (p < end) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(p, static_cast<std::size_t>(end - p), c);
    if (length == 0) {
      ++width;
      ++p;
      continue;
    }
    width += static_cast<std::size_t>(CodePointWidth(c));
    p += length;
  }
  return width;
}

std::string PadTo(const std::string& utf8, std::size_t width) {
  const std::size_t used = DisplayWidth(utf8);
  return used >= width ? utf8 : utf8 + std::string(width - used, ' ');
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace vqhost
