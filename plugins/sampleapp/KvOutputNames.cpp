/*
 * Cleans a text into a file name and numbers repeats, comparing names in lower case.
 */
#include "plugins/sampleapp/KvOutputNames.h"

#include <cwctype>
#include <string>

namespace sampleapp {
namespace {

std::wstring Safe(const CString& text) {
  std::wstring safe;
  for (const wchar_t c : std::wstring(text.GetString())) {
    // Beyond ASCII only characters above 0x2e7f stay: 中 (0x4e2d) is kept, é (0xe9) becomes "_".
    const bool kept = c == L'-' || c == L'_' || (c < 0x80 ? std::iswalnum(c) != 0 : c > 0x2e7f);
    safe.push_back(kept ? c : L'_');
  }
  return safe.empty() ? std::wstring(L"_") : safe;
}

CString Folded(const std::wstring& name) {
  std::wstring lower;
  for (const wchar_t c : name) lower.push_back(static_cast<wchar_t>(std::towlower(c)));
  return CString(lower.c_str());
}

}  // namespace

CString KvOutputNames::Take(const CString& text) {
  const std::wstring base = Safe(text);
  std::wstring name = base;
  // After "A/1" gave "A_1", "a_1" counts as taken and becomes "a_1_2".
  for (int n = 2; m_taken.count(Folded(name)) != 0; ++n) name = base + L"_" + std::to_wstring(n);
  m_taken.insert(Folded(name));
  return CString(name.c_str());
}

}  // namespace sampleapp
