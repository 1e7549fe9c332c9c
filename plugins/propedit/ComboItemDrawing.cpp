/*
 * Paints an item in layers: window background, the caller's mark, then the text area in normal or
 * highlight colours. The highlight starts at the edge the mark callback returns, or at the item's
 * left edge without a callback.
 */
#include "plugins/propedit/ComboItemDrawing.h"

#include "platform/ui/SystemParameters.h"

namespace KvPropEdit {

void DrawComboItem(CComboBox& box, const DRAWITEMSTRUCT& draw, const ComboItemMark& mark) {
  CDC* dc = draw.pDC;
  if (dc == nullptr) return;
  const CRect item = draw.rcItem;
  dc->FillSolidRect(&item, GetSysColor(COLOR_WINDOW));
  // For the selection field the unsigned itemID is all ones, which the cast turns into -1.
  int index = static_cast<int>(draw.itemID);
  CString text;
  if (index < 0) {
    // The selection field: its text, and the item it names.
    text = box.GetWindowText();
    index = box.FindString(-1, text.GetString());
  } else {
    box.GetLBText(index, text);
  }
  // Text that matches no item gives the mark index -1 and data 0, and is drawn unselected.
  const bool valid = index >= 0 && index < box.GetCount();
  const DWORD_PTR data = valid ? box.GetItemData(index) : 0;
  CRect area = item;
  area.left = mark ? mark(dc, item, valid ? index : -1, data) : item.left;
  const bool selected = valid && (draw.itemState & ODS_SELECTED) != 0;
  const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  dc->FillSolidRect(&area, back);
  dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->SetBkColor(back);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const CString shown = _T(" ") + text;
  dc->DrawText(shown.GetString(), shown.GetLength(), &area,
               DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  // The device context belongs to the caller, so its background mode is put back.
  dc->SetBkMode(oldMode);
  if (selected && (draw.itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&area);
}

}  // namespace KvPropEdit
