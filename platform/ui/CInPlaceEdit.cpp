#include "platform/ui/CInPlaceEdit.h"

#include "platform/ui/GridTypes.h"

namespace {

// One edit ends at a time in the process: ending sends a notification whose handler may end
// the edit again.
bool g_ending = false;

}  // namespace

CInPlaceEdit::CInPlaceEdit(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col,
                           CString text, UINT firstChar)
    : m_nRow(row),
      m_nColumn(col),
      m_sInitText(text),
      m_bExitOnArrows(firstChar != VK_LBUTTON),
      m_Rect(rect) {
  if (!Create(style | WS_BORDER | WS_VISIBLE | ES_AUTOHSCROLL, rect, parent, id)) return;
  if (parent != nullptr) SetFont(parent->GetFont());
  SetWindowText(text);
  SetFocus();
  const int end = text.GetLength();
  switch (firstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
      SetSel(end, end);
      return;
    case VK_BACK:
      SetSel(end, end);
      SendMessage(WM_CHAR, firstChar);
      return;
    default:
      break;
  }
  SetSel(0, -1);
  if (!UiIsNavigationKey(firstChar) && firstChar != 0) SendMessage(WM_CHAR, firstChar);
}

void CInPlaceEdit::PostNcDestroy() { delete this; }

void CInPlaceEdit::EndWithKey(UINT key) {
  m_nLastChar = key;
  if (HWND parent = ::GetParent(m_hWnd))
    ::SetFocus(parent);
  else
    EndEdit();
}

void CInPlaceEdit::EndEdit() {
  if (g_ending || m_hWnd == nullptr) return;
  g_ending = true;
  GV_DISPINFO info;
  info.hdr =
      NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(GVN_ENDLABELEDIT)};
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = m_nRow;
  info.item.col = m_nColumn;
  info.item.strText = GetWindowText();
  info.item.lParam = static_cast<LPARAM>(m_nLastChar);
  HWND self = m_hWnd;
  if (HWND owner = ::GetParent(m_hWnd))
    ::SendMessage(owner, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                  reinterpret_cast<LPARAM>(&info));
  if (::IsWindow(self)) ::PostMessage(self, WM_CLOSE, 0, 0);
  g_ending = false;
}

LRESULT CInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (UiIsNavigationKey(wParam) && (m_bExitOnArrows || (GetKeyState(VK_CONTROL) < 0))) {
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CEdit::WindowProc(message, wParam, lParam);
    case WM_CHAR:
      if (wParam == VK_TAB || wParam == VK_RETURN) {
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        SetWindowText(m_sInitText);
        EndWithKey(static_cast<UINT>(wParam));
        return 0;
      }
      return CEdit::WindowProc(message, wParam, lParam);
    case WM_KILLFOCUS:
      CEdit::WindowProc(message, wParam, lParam);
      EndEdit();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    default:
      return CEdit::WindowProc(message, wParam, lParam);
  }
}
