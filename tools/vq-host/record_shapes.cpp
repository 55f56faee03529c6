#include "tools/vq-host/record_shapes.h"

#include <algorithm>
#include <map>

#include "lookup/lookup_record_field.h"
#include "tools/vq-host/shift_jis.h"

namespace vqhost {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// What a key is made of, narrowest first: decimal digits, hexadecimal digits, ASCII letters and
// digits, anything.
int KeyMake(std::string_view key) {
  int make = 0;
  for (const char c : key) {
    const bool hex = (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    make = std::max(make, IsDigit(c) ? 0 : hex ? 1 : letter ? 2 : 3);
  }
  return make;
}

// The value that more than half of `counts` (value to count) reach, counting `total`: the one
// value held by more than half, or, with `within`, the smallest value that more than half are at
// or below.
std::optional<std::size_t> Majority(const std::map<std::size_t, std::size_t>& counts,
                                    std::size_t total, bool within) {
  std::size_t reached = 0;
  for (const auto& [value, count] : counts) {
    reached = within ? reached + count : count;
    if (reached * 2 > total) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<QuotedField> QuotedCommaField(std::string_view line) {
  std::size_t field = 0;
  for (std::size_t at = 0; at <= line.size();) {
    if (at < line.size() && line[at] == '"') {
      // The closing quote: one that no other quote follows, before a comma or the line's end.
      std::size_t close = at + 1;
      for (;;) {
        close = line.find('"', close);
        if (close == std::string_view::npos) return std::nullopt;
        if (close + 1 < line.size() && line[close + 1] == '"') {
          close += 2;
          continue;
        }
        break;
      }
      if (close + 1 < line.size() && line[close + 1] != ',') return std::nullopt;
      const std::string_view quoted = line.substr(at, close + 1 - at);
      if (quoted.find(',') != std::string_view::npos) return QuotedField{field, quoted};
      at = close + 2;
      ++field;
      continue;
    }
    const std::size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
    ++field;
  }
  return std::nullopt;
}

bool HeaderLooksLikeRecord(std::span<const std::string_view> header, std::string_view text,
                           const RecordLines& lines, std::size_t keyField) {
  if (header.size() <= std::max<std::size_t>(keyField, vq::FieldYear)) return false;
  const std::string_view key = header[keyField];
  const std::string_view year = header[vq::FieldYear];
  const std::size_t digit = year.find_first_not_of(' ');
  if (key.empty() || digit == std::string_view::npos || !IsDigit(year[digit])) return false;

  std::map<std::size_t, std::size_t> fieldCounts, keyLengths, keyMakes;
  std::size_t records = 0, keys = 0;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const std::string_view content = LineContent(text, lines[r]);
    if (content.empty()) continue;
    ++records;
    std::size_t fields = 0;
    std::string_view recordKey;
    ForEachField(content, [&](std::string_view field) {
      if (fields++ == keyField) recordKey = field;
    });
    ++fieldCounts[fields];
    if (recordKey.empty()) continue;
    ++keys;
    ++keyLengths[recordKey.size()];
    ++keyMakes[static_cast<std::size_t>(KeyMake(recordKey))];
  }
  const auto fields = Majority(fieldCounts, records, false);
  const auto length = Majority(keyLengths, keys, false);
  const auto make = Majority(keyMakes, keys, true);
  return fields == header.size() && length == key.size() && make &&
         static_cast<std::size_t>(KeyMake(key)) <= *make;
}

std::optional<HalfWidthNumber> HalfWidthYear(std::string_view year, bool utf8Text) {
  // Full-width characters in the file's encoding: the lead bytes of a digit, the last byte of 0,
  // and the space.
  const std::string_view lead = utf8Text ? "\xEF\xBC" : "\x82";
  const auto zero = static_cast<unsigned char>(utf8Text ? 0x90 : 0x4F);
  const std::string_view space = FullWidthSpace(utf8Text);
  HalfWidthNumber half;
  std::size_t at = 0;
  for (;;) {
    if (at < year.size() &&
        std::string_view(" \t\n\v\f\r").find(year[at]) != std::string_view::npos) {
      ++at;
    } else if (year.substr(at, space.size()) == space) {
      at += space.size();
      ++half.fullWidthSpaces;
    } else {
      break;
    }
  }
  if (at == year.size()) return std::nullopt;
  const bool negative = year[at] == '-';
  if (year[at] == '+' || year[at] == '-') ++at;
  std::string& number = half.number;
  while (at < year.size()) {
    if (IsDigit(year[at])) {
      number += year[at++];
      continue;
    }
    const std::size_t last = at + lead.size();
    if (year.substr(at, lead.size()) != lead || last >= year.size()) break;
    const auto digit = static_cast<unsigned char>(year[last]);
    if (digit < zero || digit > zero + 9) break;
    number += static_cast<char>('0' + (digit - zero));
    half.fullWidthDigits = true;
    at = last + 1;
  }
  if ((!half.fullWidthDigits && half.fullWidthSpaces == 0) || number.empty()) return std::nullopt;
  // Written as a number: no + sign, no leading zeros.
  const std::size_t first = std::min(number.find_first_not_of('0'), number.size() - 1);
  number.erase(0, first);
  if (negative && number != "0") number.insert(0, "-");
  return half;
}

}  // namespace vqhost
