/*
 * Maps Chinese layout names to English ones by comparing UTF-8 text, and tells from a whole list
 * whether that mapping applies.
 */
#include "dwgbridge/values/KvLayoutName.h"

#include <string>

#include "dwgbridge/values/KvOdText.h"

CString TranslateLayoutName(const CString& name) {
  static const std::string kModel = "模型";
  static const std::string kLayout = "布局";
  const std::string text = KvOdText::ToUtf8(static_cast<LPCTSTR>(name));
  if (text == kModel) return CString(_T("Model"));
  // Tests the prefix only: "布局1" becomes "Layout1", and "布局" alone becomes "Layout".
  if (text.compare(0, kLayout.size(), kLayout) == 0) {
    return KvOdText::ToCString(OdString("Layout" + text.substr(kLayout.size())));
  }
  return name;
}

bool IsTranslateLayoutNames(const std::vector<CString>& names) {
  static const std::string kLayout = "布局";
  bool chinese = false, english = false;
  for (const CString& name : names) {
    const std::string text = KvOdText::ToUtf8(static_cast<LPCTSTR>(name));
    if (text.compare(0, kLayout.size(), kLayout) == 0) chinese = true;
    if (name.GetLength() >= 6 && name.Left(6).CompareNoCase(_T("Layout")) == 0) english = true;
  }
  // In a mixed list, translating "布局1" could give a "Layout1" that is already there.
  return !(chinese && english);
}
