// From a key to one field of its record.
#pragma once

#include "lookup/key_search.h"

namespace vq {

// Field numbers of the record getters; 0 is the first field of a record line.
inline constexpr int FieldTitle = 1;
inline constexpr int FieldMaker = 2;
inline constexpr int FieldVersion = 6;
inline constexpr int FieldYear = 13;
inline constexpr int FieldCountry = 14;

// Finds the record that holds `key` in the rename data `listText` and hands field `fieldIndex`
// of it to CopyOutText. Returns CopyOutText's result, ResultNoRecord or ResultNoField; on a
// failure nothing is written.
//
// The first line of the text is a header and never a record. The field walk stays on the
// record's line, and a field ends at a comma, at the line's LF (without a CR before it) or at
// the end of the text.
int LookupRecordField(const char* listText, const char* key, int keyKind, char*& buffer,
                      int bufferSize, int fieldIndex) noexcept;

// The same on a chosen search path (which must be usable), so tests can hold every path to
// the same answers.
int LookupRecordFieldOn(SearchPath path, const char* listText, const char* key, int keyKind,
                        char*& buffer, int bufferSize, int fieldIndex) noexcept;

}  // namespace vq
