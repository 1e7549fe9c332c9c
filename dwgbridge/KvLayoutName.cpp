/*
 * Compares in UTF-8: 布局1 becomes Layout1 by its prefix, while 模型 must match whole, so 模型2 and an
 * empty name come back unchanged.
 */
#include "dwgbridge/KvLayoutName.h"

#include <string>

#include "dwgbridge/KvOdText.h"

CString TranslateLayoutName(const CString& name) {
  static const std::string kModel = "模型";
  static const std::string kLayout = "布局";
  const std::string text = KvOdText::ToUtf8(static_cast<LPCTSTR>(name));
  if (text == kModel) return CString(_T("Model"));
  if (text.compare(0, kLayout.size(), kLayout) == 0) {
    return KvOdText::ToCString(OdString("Layout" + text.substr(kLayout.size())));
  }
  return name;
}
