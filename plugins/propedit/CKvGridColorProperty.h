#pragma once
// The grid's colour entry: the colour's name beside a swatch of it, "*多种*" with a white swatch
// while it stands for entities of different colours. Its drop-down list (a colour list) offers
// by layer, by block, the seven standard colours, the current colour when it is none of them,
// and a last line that asks the palette for another colour. A choice changes only the entry's
// value and tells the grid; the palette writes it back.
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
#include "platform/ui/CMFCPropertyGridProperty.h"

namespace KvPropEdit {

class CKvGridColorProperty : public CMFCPropertyGridProperty {
 public:
  CKvGridColorProperty(const CString& name, const QyCmColor& color, LPCTSTR description);

  void ResetOriginalValue() override;
  void OnDrawValue(CDC* dc, CRect rect) override;
  CString FormatProperty() override;
  BOOL OnUpdateValue() override;
  BOOL OnEdit(LPPOINT click) override;
  void OnSelectCombo() override;
  void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;
  CComboBox* CreateCombo(CWnd* parent, CRect rect) override;
  BOOL IsValueChanged() const override;

  uint32_t rgb = 0;
  uint32_t initialRgb = 0;
  bool varies = false;
  QyCmColor color;
};

}  // namespace KvPropEdit
