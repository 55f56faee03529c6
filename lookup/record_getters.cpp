// The exported record getters. This file must never include <windows.h>: the Windows API has a
// GetVersion of its own.
#include "lookup/lookup_record_field.h"
#include "lookup/year.h"
#include "plugin/plugin_api.h"
#include "plugin/result_codes.h"

namespace {

// The year is read from a copy of at most this many bytes of its field (terminator included).
constexpr int kYearScratchSize = 255;

}  // namespace

extern "C" {

int VQ_CALL GetTitle(const char* listText, const char* key, int keyKind, char*& buffer,
                     int bufferSize) {
  return vq::LookupRecordField(listText, key, keyKind, buffer, bufferSize, vq::FieldTitle);
}

int VQ_CALL GetMaker(const char* listText, const char* key, int keyKind, char*& buffer,
                     int bufferSize) {
  return vq::LookupRecordField(listText, key, keyKind, buffer, bufferSize, vq::FieldMaker);
}

int VQ_CALL GetVersion(const char* listText, const char* key, int keyKind, char*& buffer,
                       int bufferSize) {
  return vq::LookupRecordField(listText, key, keyKind, buffer, bufferSize, vq::FieldVersion);
}

int VQ_CALL GetCountry(const char* listText, const char* key, int keyKind, char*& buffer,
                       int bufferSize) {
  return vq::LookupRecordField(listText, key, keyKind, buffer, bufferSize, vq::FieldCountry);
}

int VQ_CALL GetYear(const char* listText, const char* key, int keyKind) {
  char scratch[kYearScratchSize] = {};
  char* scratchPointer = scratch;
  const int found = vq::LookupRecordField(listText, key, keyKind, scratchPointer, kYearScratchSize,
                                          vq::FieldYear);
  if (found < 0) return found;
  if (scratch[0] == '\0') return vq::ResultNoField;  // an empty year field

  const int year = vq::ReadLeadingNumber(scratch);
  if (year == -1) return vq::ResultNoField;
  if (year < vq::kEarliestYear || year > vq::kLatestYear) return vq::ResultYearOutOfRange;
  return year;
}

}  // extern "C"
