#pragma once
// The "..." button of a colour cell being edited: a square against the cell's right edge. A
// click tells the owner GVN_INPLACEBUTTON with the cell and its text; the edit ends (with
// GVN_ENDLABELEDIT and the unchanged text) on Tab, Enter, Escape, a navigation key or the loss
// of the focus. It deletes itself once its window is gone.
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CButton.h"

class CInPlaceButton2 : public CButton {
 public:
  CInPlaceButton2(CWnd* parent, CRect& rect, UINT id, int row, int col, CString text);
  void EndEdit();
  void OnClicked();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  void PostNcDestroy() override;

 private:
  void EndWithKey(UINT key);

  int m_nRow;
  int m_nCol;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows = TRUE;
  CString m_sInitText;
  CRect m_Rect;
};
