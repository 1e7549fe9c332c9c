/*
 * Parses decimal numbers through the C library's strto family and restores errno afterwards, so an
 * overflow in the text leaves no trace for code that checks errno later. The narrower integer
 * types share one clamping helper.
 */
#include "platform/win/Crt.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>

namespace {

long long clampedWide(const wchar_t* text, long long lo, long long hi) {
  if (text == nullptr) return 0;
  int saved = errno;
  long long v = std::wcstoll(text, nullptr, 10);
  errno = saved;
  // As an int, "3000000000" gives 2147483647; text beyond 64 bits arrives here already saturated
  // by wcstoll.
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

int _wtoi(const wchar_t* text) { return static_cast<int>(clampedWide(text, INT_MIN, INT_MAX)); }

LONG _wtol(const wchar_t* text) {
  return static_cast<LONG>(clampedWide(text, INT32_MIN, INT32_MAX));
}

__int64 _wtoi64(const wchar_t* text) { return clampedWide(text, LLONG_MIN, LLONG_MAX); }

__int64 _atoi64(const char* text) {
  if (text == nullptr) return 0;
  int saved = errno;
  long long v = std::strtoll(text, nullptr, 10);
  errno = saved;
  return v;
}

double _wtof(const wchar_t* text) {
  if (text == nullptr) return 0.0;
  int saved = errno;
  double v = std::wcstod(text, nullptr);
  errno = saved;
  return v;
}
