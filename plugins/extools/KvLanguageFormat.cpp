#include "plugins/extools/KvLanguageFormat.h"

#include <cwchar>
#include <cwctype>

#include "drawcore/core/ML.h"

namespace {

bool IsOneOf(wchar_t c, const wchar_t* set) { return c != L'\0' && std::wcschr(set, c) != nullptr; }

// The kind of one conversion: its length and conversion letters, every real number one kind
// (the formatter reads a double for "%f" and "%lf" alike); empty for a conversion that is not
// plain.
std::wstring KindOf(const std::wstring& length, wchar_t conversion) {
  if (IsOneOf(conversion, L"fFeEgGaA")) return length.empty() || length == L"l" ? L"f" : L"";
  if (!IsOneOf(conversion, L"diouxXcCsS")) return L"";
  return length + conversion;
}

}  // namespace

bool KvLanguageFormat::ArgumentKinds(const CString& format, std::wstring& kinds) {
  kinds.clear();
  const wchar_t* p = format.GetString();
  while (*p != L'\0') {
    if (*p++ != L'%') continue;
    if (*p == L'%') {
      ++p;
      continue;
    }
    while (IsOneOf(*p, L"-+ #0")) ++p;
    while (std::iswdigit(*p)) ++p;
    if (*p == L'.') {
      ++p;
      while (std::iswdigit(*p)) ++p;
    }
    std::wstring length;
    while (IsOneOf(*p, L"hlLqjztI") || (!length.empty() && length[0] == L'I' && std::iswdigit(*p)))
      length += *p++;
    const std::wstring kind = KindOf(length, *p);
    if (kind.empty()) return false;
    ++p;
    kinds += kind;
    kinds += L' ';
  }
  return true;
}

CString KvLanguageFormat::Of(const char* key, const wchar_t* defaultFormat) {
  const CString text = ML::GetLanguageString(key, defaultFormat);
  const CString fallback(defaultFormat);
  if (text == fallback) return fallback;
  std::wstring wanted, offered;
  if (!ArgumentKinds(fallback, wanted) || !ArgumentKinds(text, offered) || wanted != offered)
    return fallback;
  return text;
}
