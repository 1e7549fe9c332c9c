#pragma once
// The grid's simple in-place combo: a combo over a cell with the cell's options. A drop-down
// list takes the focus itself; any other combo gives it to its edit part, where the first
// character decides the caret. It ends as the check list does (Escape puts the first text back)
// and tells its owner GVN_ENDLABELEDIT with its text.
#include "drawcore/grid/CComboEditSimple.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CComboBox.h"

class CInPlaceListSimple : public CComboBox {
 public:
  CInPlaceListSimple(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col,
                     COLORREF text, COLORREF back, CStringArray& items, CString initialText,
                     UINT firstChar);
  void EndEdit();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  CComboEditSimple& EditPart() { return m_edit; }

 protected:
  CEdit* UiEditPart() override { return &m_edit; }
  UINT UiEditPartId() const override { return kInPlaceComboEditId; }
  void PostNcDestroy() override;

 private:
  void EndWithKey(UINT key);
  bool IsDropList() const { return (GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST; }

  CComboEditSimple m_edit;
  int m_nNumLines = 4;
  CString m_sInitText;
  int m_nRow;
  int m_nCol;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows = FALSE;
  COLORREF m_crForeClr;
  COLORREF m_crBackClr;
};
