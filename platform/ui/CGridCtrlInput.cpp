// The grid control's messages: painting, the mouse, the keys and its editors' notifications.
#include "platform/ui/CGridCtrl.h"
#include "platform/ui/SystemParameters.h"

void CGridCtrl::OnDraw(CDC* dc) {
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  if (GetFont() != nullptr && GetFont()->IsCreated()) dc->SelectObject(GetFont());
  for (int r = 0; r < GetRowCount(); ++r)
    for (int c = 0; c < GetColumnCount(); ++c) {
      CRect rect;
      if (!GetCellRect(r, c, &rect) || rect.bottom <= 0 || rect.top >= client.bottom) continue;
      GetCell(r, c)->Draw(dc, r, c, rect, TRUE);
    }
}

void CGridCtrl::OnLButtonDown(UINT, CPoint point) {
  ::SetFocus(m_hWnd);
  const CCellID cell = GetCellFromPt(point);
  if (!IsValid(cell)) return;
  if (SendMessageToParent(cell.row, cell.col, GVN_LBUTTONDOWNCELL) < 0) {
    RedrawCell(cell.row, cell.col);
    return;
  }
  if (cell.row < GetFixedRowCount() || cell.col < GetFixedColumnCount()) return;
  // A press on the focus cell edits it, as the kit does.
  if (cell == m_idCurrentCell) {
    OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
    return;
  }
  SetFocusCell(cell);
  if (m_bListMode)
    SetSelectedRange(cell.row, GetFixedColumnCount(), cell.row, GetColumnCount() - 1, TRUE, TRUE);
  else
    SetSelectedRange(cell.row, cell.col, cell.row, cell.col, TRUE, TRUE);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
  const CCellID cell = GetCellFromPt(point);
  if (!IsValid(cell)) return;
  if (SendMessageToParent(cell.row, cell.col, GVN_LBUTTONDBLCLKCELL) < 0) {
    RedrawCell(cell.row, cell.col);
    return;
  }
  if (cell.row < GetFixedRowCount() || cell.col < GetFixedColumnCount()) return;
  if (cell != m_idCurrentCell) SetFocusCell(cell);
  OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
}

void CGridCtrl::OnKeyDown(UINT key, UINT, UINT) {
  if (!IsValid(m_idCurrentCell)) return;
  CCellID next = m_idCurrentCell;
  const int firstRow = GetFixedRowCount(), firstCol = GetFixedColumnCount();
  switch (key) {
    case VK_DOWN:
    case VK_NEXT:
      next.row = std::min(next.row + 1, GetRowCount() - 1);
      break;
    case VK_UP:
    case VK_PRIOR:
      next.row = std::max(next.row - 1, firstRow);
      break;
    case VK_RIGHT:
    case VK_TAB:
      next.col = std::min(next.col + 1, GetColumnCount() - 1);
      break;
    case VK_LEFT:
      next.col = std::max(next.col - 1, firstCol);
      break;
    case VK_HOME:
      next.col = firstCol;
      break;
    case VK_END:
      next.col = GetColumnCount() - 1;
      break;
    case VK_F2:
    case VK_RETURN:
      OnEditCell(next.row, next.col, CPoint(-1, -1), key == VK_F2 ? VK_LBUTTON : key);
      return;
    default:
      return;
  }
  if (next == m_idCurrentCell) return;
  SetFocusCell(next);
  if (m_bListMode)
    SetSelectedRange(next.row, firstCol, next.row, GetColumnCount() - 1, TRUE, TRUE);
  else
    SetSelectedRange(next.row, next.col, next.row, next.col, TRUE, TRUE);
  EnsureVisible(next.row, next.col);
}

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      OnDraw(&dc);
      return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), point);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<UINT>(wParam), point);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam), 1, 0);
      return 0;
    case WM_CHAR:
      if (wParam >= 32 && IsValid(m_idCurrentCell))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1),
                   static_cast<UINT>(wParam));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // The notifications of this grid's own editors; its own go to its parent.
      if (header != nullptr && header->hwndFrom != m_hWnd) {
        const auto code = static_cast<int>(header->code);
        if (code == GVN_ENDLABELEDIT) {
          OnEndInPlaceEdit(reinterpret_cast<const GV_DISPINFO*>(lParam));
          return 0;
        }
        if (code == GVN_INPLACEBUTTON) {
          PassOnInplaceButton(reinterpret_cast<const GV_DISPINFO*>(lParam));
          return 0;
        }
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
