#include "drawcore/commands/CBoldCaretEdit.h"

#include "drawcore/commands/CCmdChildDlg.h"
#include "platform/ui/Caret.h"

void CBoldCaretEdit::UpdateCaret() {
  if (IsShowBoldCaret()) {
    CHARFORMAT2 format{};
    GetDefaultCharFormat(format);
    DestroyCaret();
    CreateCaret(m_hWnd, nullptr, 2, format.yHeight / 15 + 2);
    ShowCaret(m_hWnd);
  } else {
    HideCaret(m_hWnd);
  }
}

LRESULT CBoldCaretEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: {
      const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
      if (m_hWnd != nullptr) UpdateCaret();
      return result;
    }
    case WM_RBUTTONDOWN: {
      const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
      UpdateCaret();
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(&point);
      if (m_owner != nullptr) m_owner->RequestPopup(this, point);
      return result;
    }
    default:
      return CRichEditCtrl::WindowProc(message, wParam, lParam);
  }
}
