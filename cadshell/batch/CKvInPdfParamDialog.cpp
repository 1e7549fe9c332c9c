#include "cadshell/batch/CKvInPdfParamDialog.h"

#include <cwchar>

#include "platform/ui/CButton.h"

namespace {
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
}  // namespace

CKvInPdfParamDialog::CKvInPdfParamDialog(int pageCount, CWnd* parent)
    : CMdUiDialog(IDD, parent), m_pageCount(pageCount) {}

void CKvInPdfParamDialog::RegisterTemplate() {
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = L"导入PDF";
  t.style = DS_SETFONT;
  t.cx = 200;
  t.cy = 70;
  t.pointSize = 9;
  t.face = L"宋体";
  t.items = {
      {L"STATIC", kLabel, L"选择导入的PDF页号:", kShown, 10, 12, 90, 10},
      {L"BUTTON", IDOK, L"确定", kField | BS_DEFPUSHBUTTON, 80, 48, 50, 14},
      {L"BUTTON", IDCANCEL, L"取消", kField, 140, 48, 50, 14},
  };
  UiRegisterDialogTemplate(nullptr, t);
}

BOOL CKvInPdfParamDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  m_page = 1;
  // The page list is made here, right of its label: templates hold no list boxes.
  RECT label{};
  if (CWnd* text = GetDlgItem(kLabel)) {
    text->GetWindowRect(&label);
    ScreenToClient(&label);
  }
  m_pages.Create(CBS_DROPDOWNLIST | WS_VISIBLE | WS_TABSTOP,
                 RECT{label.right + 4, label.top - 2, label.right + 124, label.top + 160}, this,
                 kPageList);
  CString entry;
  for (int page = 1; page <= m_pageCount; ++page) {
    entry.Format(L"%d", page);
    m_pages.AddString(entry);
  }
  m_pages.SetCurSel(0);
  return TRUE;
}

BOOL CKvInPdfParamDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDOK) {
    if (m_pages.GetSafeHwnd() != nullptr && m_pages.GetCurSel() >= 0) {
      CString entry;
      m_pages.GetLBText(m_pages.GetCurSel(), entry);
      m_page = static_cast<int>(std::wcstol(entry.GetString(), nullptr, 10));
    }
    EndDialog(IDOK);
    return TRUE;
  }
  return CMdUiDialog::OnCommand(wParam, lParam);
}
