/*
 * Has the hosted control service create the control when the dialog initialises, and returns it to
 * the same service on destruction.
 */
#include "drawcore/commands/CSearchSpaceDialog.h"

#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/KvDrawServices.h"

CSearchSpaceDialog::CSearchSpaceDialog() : CDialog(IDD_SEARCHSPACE_DIALOG, nullptr) {}

CSearchSpaceDialog::~CSearchSpaceDialog() {
  // Null when OnInitDialog has not run, leaving nothing to free.
  if (m_control != nullptr) KvDrawServices::HostedControls().FreeControl(m_control);
  m_control = nullptr;
}

BOOL CSearchSpaceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without the frame the control is created with an empty rectangle.
  RECT area{0, 0, 0, 0};
  if (CWnd* frame = GetDlgItem(IDC_SEARCHSPACE_FRAME)) {
    frame->GetWindowRect(&area);
    ScreenToClient(&area);
  }
  m_control = KvDrawServices::HostedControls().CreateControl(this, area, CString());
  return TRUE;
}
