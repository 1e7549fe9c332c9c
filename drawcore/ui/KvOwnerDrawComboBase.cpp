#include "drawcore/ui/KvOwnerDrawComboBase.h"

#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

BOOL KvOwnerDrawComboBase::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  style &= ~static_cast<DWORD>(0x4 | 0x8);
  style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
  return CComboBox::Create(style, rect, parent, id);
}

void KvOwnerDrawComboBase::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  if (measureItem != nullptr) measureItem->itemHeight = kItemHeight;
}

int KvOwnerDrawComboBase::SelectName(const CString& name) {
  const int exact = FindStringExact(-1, name);
  if (exact >= 0) return SetCurSel(exact);
  return SelectString(-1, name);
}

int KvOwnerDrawComboBase::DrawnItem(const DRAWITEMSTRUCT& draw, CString& text) const {
  const int id = static_cast<int>(draw.itemID);
  if (id >= 0 && id < GetCount()) {
    GetLBText(id, text);
    return id;
  }
  text = GetWindowText();
  if (text.IsEmpty()) return -1;
  int found = FindStringExact(-1, text);
  if (found < 0) found = FindString(-1, text);
  return found >= 0 ? found : -1;
}

void KvOwnerDrawComboBase::DrawTextArea(const DRAWITEMSTRUCT& draw, int left, int index,
                                        const CString& text, bool withText) {
  CDC* dc = draw.pDC;
  if (dc == nullptr) return;
  const bool selected = index >= 0 && (draw.itemState & ODS_SELECTED) != 0;
  const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF fore = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  RECT area = draw.rcItem;
  area.left = left;
  dc->FillSolidRect(&area, back);
  if (withText) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(fore);
    const CString shown = CString(_T(" ")) + text;
    dc->DrawText(shown, shown.GetLength(), &area, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  if ((draw.itemState & (ODS_SELECTED | ODS_FOCUS)) == (ODS_SELECTED | ODS_FOCUS))
    dc->DrawFocusRect(&area);
}
