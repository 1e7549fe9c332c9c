#pragma once
// The grid's in-place edit: an edit over a cell that ends on Tab, Enter or Escape (which puts
// the first text back), on a navigation key with Ctrl or when it exits on arrows, and when it
// loses the focus. It tells its owner (the grid) GVN_ENDLABELEDIT with its row, column, text
// and the key that ended it, then closes, and deletes itself once its window is gone.
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CEdit.h"

class CInPlaceEdit : public CEdit {
 public:
  // The first character decides the caret: Enter or the mouse (VK_LBUTTON) put it at the end,
  // Backspace deletes the last character, a navigation key selects all, any other character
  // replaces the text.
  CInPlaceEdit(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, CString text,
               UINT firstChar);
  void EndEdit();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int GetRow() const { return m_nRow; }
  int GetColumn() const { return m_nColumn; }

 protected:
  void PostNcDestroy() override;
  // The key ends the edit: it is remembered and the focus goes back to the grid.
  void EndWithKey(UINT key);

  int m_nRow;
  int m_nColumn;
  CString m_sInitText;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows;
  CRect m_Rect;
};

// Whether the key is one of page up, page down, end, home and the arrows.
inline bool UiIsNavigationKey(WPARAM key) { return key >= VK_PRIOR && key <= VK_DOWN; }
