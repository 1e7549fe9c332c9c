/*
 * Registers a bare child template and runs a dialog from it that hosts one control, made in
 * OnInitDialog and given back in the destructor; the template has to be registered before the
 * dialog is created.
 */
#include "drawcore/output/CDrawBackgroundDialog.h"

#include <cstdint>

#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawServices.h"

CDrawBackgroundDialog::CDrawBackgroundDialog(COcxDlg* main)
    : CDialog(kTemplateId, nullptr), m_main(main) {}

CDrawBackgroundDialog::~CDrawBackgroundDialog() {
  if (m_control != nullptr) KvDrawServices::HostedControls().FreeControl(m_control);
  m_control = nullptr;
}

void CDrawBackgroundDialog::RegisterTemplate() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  if (UiFindDialogTemplate(own, kTemplateId) != nullptr) return;
  UiDialogTemplate t;
  t.id = kTemplateId;
  t.style = WS_CHILD;
  t.cx = 300;
  t.cy = 200;
  UiRegisterDialogTemplate(own, t);
}

BOOL CDrawBackgroundDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  m_control = KvDrawServices::HostedControls().CreateHiddenControl(this, client);
  return TRUE;
}

LRESULT CDrawBackgroundDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base class handles the message before the control is moved. A WM_SIZE that arrives before
  // OnInitDialog has made the control finds m_control null and moves nothing.
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && m_control != nullptr) {
    if (CWnd* window = KvDrawServices::HostedControls().ControlWindow(m_control))
      window->MoveWindow(0, 0, LOWORD(static_cast<uintptr_t>(lParam)),
                         HIWORD(static_cast<uintptr_t>(lParam)), TRUE);
  }
  return result;
}
