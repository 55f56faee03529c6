#include "lookup/lookup_record_field.h"

#include <cstring>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "plugin/copy_out.h"
#include "plugin/result_codes.h"

namespace vq {
namespace {

constexpr int kHighestKeyKind = 32;

bool IsLineEnd(unsigned char c) noexcept {
  return c == '\n' || c == '\0';
}

}  // namespace

int LookupRecordField(const char* listText, const char* key, int keyKind, char*& buffer,
                      int bufferSize, int fieldIndex) noexcept {
  return LookupRecordFieldOn(BestSearchPath(), listText, key, keyKind, buffer, bufferSize,
                             fieldIndex);
}

int LookupRecordFieldOn(SearchPath path, const char* listText, const char* key, int keyKind,
                        char*& buffer, int bufferSize, int fieldIndex) noexcept {
  // Checked before anything is read: a kind the host cannot use finds nothing.
  if (keyKind > kHighestKeyKind) return ResultNoRecord;
  if (listText == nullptr || key == nullptr || key[0] == '\0') return ResultNoRecord;

  const char* headerEnd = std::strchr(listText, '\n');
  if (headerEnd == nullptr) return ResultNoRecord;
  const auto* records = reinterpret_cast<const unsigned char*>(headerEnd + 1);

  const FoldedKey folded = MakeFoldedKey(key, keyKind);
  const unsigned char* match = FindKeyMatch(path, records, folded);
  if (match == nullptr) return ResultNoRecord;

  // The record is the line holding the match. The header's LF bounds this scan.
  const unsigned char* lineStart = match;
  while (*lineStart != '\n') --lineStart;
  ++lineStart;

  if (fieldIndex < 0) return ResultNoField;
  const unsigned char* field = lineStart;
  for (int i = 0; i < fieldIndex; ++i) {
    while (*field != ',' && !IsLineEnd(*field)) ++field;
    if (*field != ',') return ResultNoField;
    ++field;
  }

  const unsigned char* fieldEnd = field;
  while (*fieldEnd != ',' && !IsLineEnd(*fieldEnd)) ++fieldEnd;
  // A CR before the line's LF (or at the very end of the text) belongs to the line end.
  if (*fieldEnd != ',' && fieldEnd != field && fieldEnd[-1] == '\r') --fieldEnd;

  return CopyOutText(reinterpret_cast<const char*>(field),
                     static_cast<std::size_t>(fieldEnd - field), buffer, bufferSize);
}

}  // namespace vq
