/*
 * Shows the open list of a combo box and handles its input. The window keeps only the selected
 * index; item count, rectangles, hit tests and drawing all come from m_combo. Mouse and keys move
 * the selection, and the list ends through UiCloseUp, with true for a choice and false for a
 * cancel.
 */
#include "platform/ui/UiComboDropList.h"

#include "platform/ui/CComboBox.h"

void UiComboDropList::SetSelection(int index) {
  // An index outside the list clears the selection: with 3 items, 3 becomes -1.
  m_selection = index >= 0 && index < m_combo->GetCount() ? index : -1;
  Invalidate();
}

bool UiComboDropList::Inside(LPARAM lParam) const {
  RECT r{0, 0, 0, 0};
  GetClientRect(&r);
  // The macros give signed values, so a point left of or above the list is negative and counts as
  // outside.
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

void UiComboDropList::Paint() {
  CPaintDC dc(this);
  ::SendMessage(m_combo->GetSafeHwnd(), WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(m_hWnd));
  RECT r{0, 0, 0, 0};
  GetClientRect(&r);
  dc.FillSolidRect(&r, RGB(255, 255, 255));
  for (int i = 0; i < m_combo->GetCount(); ++i) m_combo->UiDrawListItem(&dc, i, m_selection, true);
}

LRESULT UiComboDropList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case LB_GETCURSEL:
      return m_selection;
    case LB_SETCURSEL:
      // Passing through intptr_t keeps a wParam of -1 negative, which clears the selection.
      SetSelection(static_cast<int>(static_cast<intptr_t>(wParam)));
      return m_selection;
    case LB_GETCOUNT:
      return m_combo->GetCount();
    case LB_GETTOPINDEX:
      return 0;
    case LB_GETITEMHEIGHT:
      return m_combo->GetItemHeight(static_cast<int>(wParam));
    case LB_GETITEMRECT: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= m_combo->GetCount() || lParam == 0) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = m_combo->UiListItemRect(index);
      return 1;
    }
    case WM_MOUSEMOVE:
      // Skipping the item already selected avoids a repaint on every small move.
      if (Inside(lParam) && m_combo->UiListItemAt(y) >= 0 &&
          m_combo->UiListItemAt(y) != m_selection)
        SetSelection(m_combo->UiListItemAt(y));
      return 0;
    case WM_LBUTTONDOWN:
      // A press outside cancels; one on an item only selects it, and the release makes the choice.
      if (!Inside(lParam)) {
        m_combo->UiCloseUp(false);
      } else if (m_combo->UiListItemAt(y) >= 0) {
        SetSelection(m_combo->UiListItemAt(y));
      }
      return 0;
    case WM_LBUTTONUP:
      if (Inside(lParam) && m_combo->UiListItemAt(y) >= 0) m_combo->UiCloseUp(true);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        // There is no wrapping: from -1, down selects item 0, while up gives -2 and is ignored.
        const int next = m_selection + (wParam == VK_DOWN ? 1 : -1);
        if (next >= 0 && next < m_combo->GetCount()) SetSelection(next);
      } else if (wParam == VK_RETURN) {
        m_combo->UiCloseUp(true);
      } else if (wParam == VK_ESCAPE) {
        m_combo->UiCloseUp(false);
      }
      return 0;
    case WM_PAINT:
      Paint();
      return CWnd::WindowProc(message, wParam, lParam);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
