#include "drawcore/ui/KvLayerTexts.h"

namespace {

CString ReplaceFirst(const CString& pattern, const wchar_t* mark, const CString& value,
                     bool appendWithoutMark) {
  const int at = pattern.Find(mark);
  if (at < 0) return appendWithoutMark ? pattern + value : pattern;
  return pattern.Left(at) + value + pattern.Mid(at + 2);
}

}  // namespace

CString KvLayerTexts::WithNumber(const CString& pattern, int number) {
  CString digits;
  digits.Format(_T("%d"), number);
  return ReplaceFirst(pattern, L"%d", digits, true);
}

CString KvLayerTexts::WithText(const CString& pattern, const CString& text) {
  return ReplaceFirst(pattern, L"%s", text, false);
}
