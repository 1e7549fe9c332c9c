#pragma once
// A cell whose text is a set of ticked options: it edits in a CInPlaceCheckList and shows a
// drop-down arrow at its top right while it can be edited.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CGridCell.h"

class CGridCellCheckCombo : public CGridCell {
  DECLARE_DYNCREATE(CGridCellCheckCombo)

 public:
  CGridCellCheckCombo() = default;
  BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT ch) override;
  void EndEdit() override;
  CWnd* GetEditWnd() const override;
  CSize GetCellExtent(CDC* dc) override;
  BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL erase = TRUE) override;
  void SetOptions(const CStringArray& options);
  void SetStyle(DWORD style) { m_dwStyle = style; }
  DWORD GetStyle() const { return m_dwStyle; }

 protected:
  CStringArray m_Strings;
  DWORD m_dwStyle = CBS_DROPDOWN;
};
