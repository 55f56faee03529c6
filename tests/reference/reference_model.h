// A plain model of the plug-in's rules, for the tests and fuzzers only.
//
// It is written to be obviously right rather than fast: it copies and folds the whole text and
// runs std::string searches, tier by tier, exactly as the rules read. The library must give the
// same answers byte for byte.
#pragma once

#include <string>

namespace vqref {

struct FieldAnswer {
  int result = 0;     // 0 when a field was found, else a result code
  std::string field;  // the field's bytes when found
};

// Where the winning match lies in the whole text (the leading comma of a framed match, else the
// key's first byte), or -1 when there is none or the arguments allow no search.
long long MatchOffset(const char* listText, const char* key, int keyKind);

FieldAnswer FindField(const char* listText, const char* key, int keyKind, int fieldIndex);

// What a getter returns and what it leaves in a buffer of `bufferSize` bytes that held
// `initial` (the bytes the model expects the buffer to hold afterwards).
struct CopyAnswer {
  int result = 0;
  std::string buffer;
};
CopyAnswer CopyOut(const std::string& text, int bufferSize, const std::string& initial);

// A text getter: FindField, then CopyOut (a failure leaves `initial` untouched).
CopyAnswer TextGetter(const char* listText, const char* key, int keyKind, int fieldIndex,
                      int bufferSize, const std::string& initial);

int Year(const char* listText, const char* key, int keyKind);

}  // namespace vqref
