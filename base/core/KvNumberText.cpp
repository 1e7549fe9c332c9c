#include "base/core/KvNumberText.h"

#include <cstdlib>
#include <string>

#include "base/core/KvNumeric.h"
#ifndef KV_SERVER_FAMILY
#include "base/core/KvBaseDll.h"
#include "platform/win/CodePage.h"
#endif

namespace {

// The desktop family trims every run-time blank; the server family only the space character,
// so a tab or line end there makes the text no number.
#ifdef KV_SERVER_FAMILY
const char* const kBlanks = " ";
#else
const char* const kBlanks = " \t\n\v\f\r";
#endif

std::string ToBytes(const CString& text) {
#ifdef KV_SERVER_FAMILY
  return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
#else
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())),
      Kv::GetAppCodePage());
#endif
}

}  // namespace

namespace KvT {

int ClassifyNumberText(CString text) {
  std::string bytes = ToBytes(text);
  int word = 0;
  if (!bytes.empty()) word |= 1;

  const size_t first = bytes.find_first_not_of(kBlanks);
  if (first == std::string::npos) {
    bytes.clear();
  } else {
    const size_t last = bytes.find_last_not_of(kBlanks);
    bytes = bytes.substr(first, last - first + 1);
  }

  bool allValid = true;
  int points = 0;
  int minuses = 0;
  int digits = 0;
  size_t firstMinus = std::string::npos;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else if (c == '-') {
      if (minuses == 0) firstMinus = i;
      ++minuses;
    } else {
      allValid = false;
      break;
    }
  }

  const bool minusFirstOrNone = minuses == 0 || (minuses == 1 && firstMinus == 0);
  // A number needs a digit: a lone "-", a lone "." and a blank text are not numbers.
  if (allValid && digits > 0 && points <= 1 && minusFirstOrNone) word |= 2;

  bool zero = false;
  if (minuses == 0) {
    if (points == 0)
      zero = static_cast<int>(std::strtol(bytes.c_str(), nullptr, 10)) == 0;  // atoi
    else if (points == 1)
      zero = std::atof(bytes.c_str()) == 0.0;
  }
  if (!zero) word |= 4;
  if (minuses != 1) word |= 8;
  if (!(points == 0 && minusFirstOrNone)) word |= 16;
  return word;
}

bool IsNumberText(CString text) { return (ClassifyNumberText(text) & 3) == 3; }

bool IsNumerical(const TCHAR* text) {
  if (!text) return false;
  return IsNumberText(CString(text));
}

}  // namespace KvT
