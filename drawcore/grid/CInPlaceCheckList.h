#pragma once
// The grid's in-place check list: a check combo over a cell, dropped down at once with the
// cell's options, the options its text names ticked. It ends on Tab, Enter or Escape (which
// puts the first ticks back), on a navigation key with Ctrl or while it exits on arrows, and
// when it loses the focus; it then tells its owner GVN_ENDLABELEDIT with the joined ticked
// items and closes, and deletes itself once its window is gone.
#include "drawcore/grid/CCheckComboBox.h"
#include "drawcore/grid/CCheckComboEdit.h"
#include "platform/ui/AtlTypes.h"

class CInPlaceCheckList : public CCheckComboBox {
 public:
  CInPlaceCheckList(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col,
                    COLORREF text, COLORREF back, CStringArray& items, CString initialText);
  void EndEdit();
  int GetCorrectDropWidth();
  // The widest option in the combo's font, the scroll bar and a "0", at most 200 pixels.
  static int CorrectDropWidth(CComboBox& combo);
  void OnDropDown() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CCheckComboEdit& EditPart() { return m_edit; }

 protected:
  void PostNcDestroy() override;

 private:
  void EndWithKey(UINT key);

  CCheckComboEdit m_edit;
  int m_nNumLines = 4;
  CString m_sInitText;
  int m_nRow;
  int m_nCol;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows = TRUE;
  COLORREF m_crForeClr;
  COLORREF m_crBackClr;
};
