#pragma once
// The colour editor's drop-down list: each line a colour's display name with a 10 by 10 swatch
// of its colour before it; colour 7 (white on a dark screen, black on a light one) is shown
// half white, half black. Each item's data is the colour word.
#include "cadapi/runtime/QyCmColor.h"
#include "platform/ui/CComboBox.h"

namespace KvPropEdit {

class CMyColorComboBox : public CComboBox {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // A line of the colour's display name holding the colour word; its index.
  int AddColor(const QyCmColor& color);
  // The same for the colour of the index (256 by layer, 0 by block).
  int AddColorIndex(int index);
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
};

}  // namespace KvPropEdit
