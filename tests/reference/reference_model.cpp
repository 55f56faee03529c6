/*
 * Answers a lookup on std::string copies of its input: MatchOffset finds the match, FindField
 * walks from there to one field of the same line, and TextGetter and Year turn that field into a
 * copy or a number. Folding never changes a length, so an offset found in the folded copy also
 * holds in the original text, from which the field is cut in its own case. Failures travel as
 * negative results, which callers must test before they use the field. No state is kept between
 * calls.
 */
#include "tests/reference/reference_model.h"

#include <cstdint>

namespace vqref {
namespace {

constexpr int kNoRecord = -512;
constexpr int kNoField = -768;
constexpr int kYearOutOfRange = -769;

std::string Fold(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

// A shorter key is padded with zeros to this width; 0 turns padding off, since no size is below
// it.
std::size_t Widening(int keyKind) {
  if (keyKind == 0 || keyKind == 32) return 8;
  if (keyKind == 1) return 4;
  return 0;
}

}  // namespace

long long MatchOffset(const char* listText, const char* key, int keyKind) {
  if (keyKind > 32) return -1;
  if (listText == nullptr || key == nullptr || key[0] == '\0') return -1;
  const std::string text = listText;
  // The header line is not searched. Starting past its line feed also makes start at least 1, so
  // reading folded[p - 1] below stays in range.
  const std::size_t header = text.find('\n');
  if (header == std::string::npos) return -1;
  const std::size_t start = header + 1;

  const std::string folded = Fold(text);
  const std::string k = Fold(key);
  std::size_t at = std::string::npos;

  // a. framed by commas
  at = folded.find("," + k + ",", start);
  // b. the widened key framed by commas
  if (at == std::string::npos && k.size() < Widening(keyKind)) {
    // With kind 1, the key 42 becomes 0042.
    const std::string widened = std::string(Widening(keyKind) - k.size(), '0') + k;
    at = folded.find("," + widened + ",", start);
  }
  // c. a whole field at a line edge
  if (at == std::string::npos) {
    // Stepping by one byte rather than by the key's length keeps overlapping occurrences in play.
    for (std::size_t p = folded.find(k, start); p != std::string::npos; p = folded.find(k, p + 1)) {
      const char before = folded[p - 1];
      const std::size_t q = p + k.size();
      const bool atEnd = q == folded.size();
      const bool lineEndAfter =
          atEnd || folded[q] == '\n' ||
          (folded[q] == '\r' && (q + 1 == folded.size() || folded[q + 1] == '\n'));
      const bool fieldAfter = lineEndAfter || folded[q] == ',';
      const bool fieldBefore = before == ',' || before == '\n';
      if (fieldBefore && fieldAfter && (before == '\n' || lineEndAfter)) {
        at = p;
        break;
      }
    }
  }
  // d. anywhere
  if (at == std::string::npos) at = folded.find(k, start);
  return at == std::string::npos ? -1 : static_cast<long long>(at);
}

FieldAnswer FindField(const char* listText, const char* key, int keyKind, int fieldIndex) {
  const long long at = MatchOffset(listText, key, keyKind);
  if (at < 0) return {kNoRecord, {}};
  const std::string text = listText;
  std::size_t pos = text.rfind('\n', static_cast<std::size_t>(at)) + 1;
  if (fieldIndex < 0) return {kNoField, {}};
  for (int i = 0; i < fieldIndex; ++i) {
    const std::size_t sep = text.find_first_of(",\n", pos);
    if (sep == std::string::npos || text[sep] == '\n') return {kNoField, {}};
    pos = sep + 1;
  }
  std::size_t end = text.find_first_of(",\n", pos);
  const bool closedByComma = end != std::string::npos && text[end] == ',';
  if (end == std::string::npos) end = text.size();
  std::string field = text.substr(pos, end - pos);
  // A carriage return belongs to the line end only in the last field; before a comma it is data.
  if (!closedByComma && !field.empty() && field.back() == '\r') field.pop_back();
  return {0, field};
}

CopyAnswer CopyOut(const std::string& text, int bufferSize, const std::string& initial) {
  if (bufferSize <= 0) return {static_cast<int>(text.size()) + 1, initial};
  // One byte is kept for the NUL: "title" in a buffer of 4 gives 3 and leaves "tit".
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(bufferSize) - 1);
  std::string buffer = initial;
  buffer.replace(0, copied + 1, text.substr(0, copied) + '\0');
  return {static_cast<int>(copied), buffer};
}

CopyAnswer TextGetter(const char* listText, const char* key, int keyKind, int fieldIndex,
                      int bufferSize, const std::string& initial) {
  const FieldAnswer found = FindField(listText, key, keyKind, fieldIndex);
  if (found.result < 0) return {found.result, initial};
  return CopyOut(found.field, bufferSize, initial);
}

int Year(const char* listText, const char* key, int keyKind) {
  const FieldAnswer found = FindField(listText, key, keyKind, 13);
  if (found.result < 0) return found.result;
  const std::string text = found.field.substr(0, 254);
  if (text.empty()) return kNoField;

  std::size_t i = 0;
  while (i < text.size() && std::string(" \t\n\v\f\r").find(text[i]) != std::string::npos) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap prevents overflow on long runs of digits and still lies far outside the accepted
    // years.
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), 1'000'000'000'000);
  }
  if (negative) value = -value;
  if (value == -1) return kNoField;
  // Text without digits arrives here as 0, and 1999x as 1999, since parsing stops at the first
  // other byte.
  if (value < 1850 || value > 2060) return kYearOutOfRange;
  return static_cast<int>(value);
}

}  // namespace vqref
