/*
 * Converts zero-ended text through the wide form; each step first asks the Windows call for the
 * needed length, then converts into a buffer made for it. Null, empty or failing input gives an
 * empty string, so Recode can chain both steps unchecked.
 */
#include "platform/server/KvTextCodec.h"

#include <cwchar>

namespace KvTextCodec {

std::wstring ToWide(const char* text, UINT codePage) {
  if (text == nullptr || *text == '\0') return std::wstring();
  const int units = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
  if (units <= 0) return std::wstring();
  std::wstring wide(size_t(units) + 1, L'\0');
  if (MultiByteToWideChar(codePage, 0, text, -1, wide.data(), units) <= 0) return std::wstring();
  // The length -1 makes the count include the ending zero: "ab" gives 3 units, a buffer of 4 and a
  // final size of 2.
  wide.resize(std::wcslen(wide.c_str()));
  return wide;
}

std::string FromWide(const wchar_t* text, UINT codePage) {
  if (text == nullptr || *text == L'\0') return std::string();
  const int bytes = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string narrow(size_t(bytes) + 1, '\0');
  if (WideCharToMultiByte(codePage, 0, text, -1, narrow.data(), bytes, nullptr, nullptr) <= 0)
    return std::string();
  narrow.resize(std::char_traits<char>::length(narrow.c_str()));
  return narrow;
}

std::string Recode(const char* text, UINT from, UINT to) {
  const std::wstring wide = ToWide(text, from);
  return FromWide(wide.c_str(), to);
}

}  // namespace KvTextCodec
