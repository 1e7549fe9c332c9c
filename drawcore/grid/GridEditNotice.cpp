#include "drawcore/grid/GridEditNotice.h"

#include <vector>

LRESULT KvSendGridEditNotice(HWND editor, int code, int row, int col, const CString& text,
                             UINT lastKey) {
  HWND owner = ::GetParent(editor);
  if (owner == nullptr) return 0;
  CWnd* object = CWnd::FromHandlePermanent(editor);
  const UINT id = object != nullptr ? static_cast<UINT>(object->GetDlgCtrlID()) : 0;
  GV_DISPINFO info;
  info.hdr = NMHDR{editor, id, static_cast<UINT>(code)};
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = row;
  info.item.col = col;
  info.item.strText = text;
  info.item.lParam = static_cast<LPARAM>(lastKey);
  return ::SendMessage(owner, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
}

CString KvWindowText(HWND window) {
  const int length = ::GetWindowTextLength(window);
  if (length <= 0) return CString();
  std::vector<TCHAR> buffer(static_cast<size_t>(length) + 1, 0);
  ::GetWindowText(window, buffer.data(), length + 1);
  return CString(buffer.data());
}
