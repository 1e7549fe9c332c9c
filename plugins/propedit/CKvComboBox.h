#pragma once
// A plain owner-drawn text list (the text style and height lists of the multi-line text
// editor): the shared item drawing with no mark.
#include "platform/ui/CComboBox.h"

namespace KvPropEdit {

class CKvComboBox : public CComboBox {
 public:
  // Made as an owner-drawn drop-down list with strings, whatever the style says of that.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The same style change for a box whose window exists already.
  virtual void PreSubclassWindow();
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
  // Items keep the order they were added in.
  virtual int CompareItem(const void* /*compareItem*/) { return -1; }
};

}  // namespace KvPropEdit
