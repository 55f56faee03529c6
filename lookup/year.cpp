#include "lookup/year.h"

namespace vq {
namespace {

// The white space of the C locale's isspace, without depending on the host's locale.
bool IsSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int ReadLeadingNumber(const char* text) noexcept {
  while (IsSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    const int digit = *text - '0';
    magnitude = magnitude > (kNumberCeiling - digit) / 10 ? kNumberCeiling : magnitude * 10 + digit;
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace vq
