#include "drawcore/commands/CKvVerticalScrollDialog.h"

#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "platform/ui/CScrollBar.h"

CKvVerticalScrollDialog::CKvVerticalScrollDialog(KvVerticalScrollOwner* owner)
    : CDialog(IDD_VERTICALSCROLL_DIALOG, nullptr), m_owner(owner) {}

CScrollBar* CKvVerticalScrollDialog::ScrollBar() const {
  return dynamic_cast<CScrollBar*>(GetDlgItem(IDC_VERTICAL_SCROLLBAR));
}

BOOL CKvVerticalScrollDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CScrollBar* bar = ScrollBar()) bar->SetScrollRange(0, 100, TRUE);
  return TRUE;
}

LRESULT CKvVerticalScrollDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (CScrollBar* bar = ScrollBar())
      bar->MoveWindow(0, 0, LOWORD(static_cast<uintptr_t>(lParam)),
                      HIWORD(static_cast<uintptr_t>(lParam)), TRUE);
    return result;
  }
  if (message == WM_VSCROLL) {
    const int code = LOWORD(wParam);
    const int position = HIWORD(wParam);
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
      if (m_owner != nullptr) m_owner->OnVerticalThumb(position);
      if (CScrollBar* bar = ScrollBar()) bar->SetScrollPos(position, TRUE);
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
