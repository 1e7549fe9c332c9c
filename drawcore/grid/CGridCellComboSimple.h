#pragma once
// A cell that picks its text from options, or takes a typed one: it edits in a
// CInPlaceListSimple.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CGridCell.h"

class CGridCellComboSimple : public CGridCell {
  DECLARE_DYNCREATE(CGridCellComboSimple)

 public:
  CGridCellComboSimple() = default;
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
