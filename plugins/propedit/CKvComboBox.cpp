/*
 * Draws its items through the shared combo item helpers, whether the box is created in code or
 * attached to an existing control.
 */
#include "plugins/propedit/CKvComboBox.h"

#include "plugins/propedit/ComboItemDrawing.h"

namespace KvPropEdit {

BOOL CKvComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(OwnerDrawComboStyle(style), rect, parent, id);
}

void CKvComboBox::PreSubclassWindow() {
  const DWORD style = GetStyle();
  // Clears every current bit, then sets the adjusted style, so bits present in both survive.
  ModifyStyle(style, OwnerDrawComboStyle(style));
}

void CKvComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem != nullptr) DrawComboItem(*this, *drawItem, nullptr);
}

void CKvComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  if (measureItem != nullptr) measureItem->itemHeight = kComboItemHeight;
}

}  // namespace KvPropEdit
