/*
 * Hosts a command line in a popup window that is hidden rather than destroyed when closed. The
 * constructor makes the command line object and attaches it to the document's command face, Create
 * makes the window, and OnInitDialog then creates the command line's own window inside it. Later
 * size changes are passed on to it.
 */
#include "drawcore/ui/CKvDeskCmdDialog.h"

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawPanelKeys.h"

CKvDeskCmdDialog::CKvDeskCmdDialog(KvDocArx* document)
    : CKvDrawDialog(kTemplateId, nullptr),
      m_commandLine(std::make_unique<CCmdChildDlg>(document, nullptr)) {
  m_commandLine->Input().SetReturnFocus(true);
  if (document != nullptr) m_commandLine->Attach(document->GetCmdFace());
}

CKvDeskCmdDialog::~CKvDeskCmdDialog() {
  // The window goes first, because WindowProc still uses m_commandLine for messages that arrive
  // meanwhile.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
  m_commandLine.reset();
}

void CKvDeskCmdDialog::RegisterTemplate() {
  static const bool registered = [] {
    UiDialogTemplate t;
    t.id = kTemplateId;
    t.caption = _T("CAD控件 文本窗口");
    t.style = WS_POPUP;
    t.cx = 400;
    t.cy = 80;
    UiRegisterDialogTemplate(CKvDrawLocalResource::ControlResources(), t);
    return true;
  }();
  (void)registered;
}

BOOL CKvDeskCmdDialog::Create() {
  RegisterTemplate();
  CKvDrawLocalResource local;
  return CDialog::Create(kTemplateId, nullptr);
}

BOOL CKvDeskCmdDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  if (m_commandLine->Create(this)) {
    m_commandLine->SetShown(1);
    m_commandLine->ShowWindow(SW_SHOW);
    RECT client;
    GetClientRect(&client);
    // The first layout is done here, since a WM_SIZE that came before the command line had a
    // window was not passed on.
    m_commandLine->MoveChildWindows(client);
  }
  return TRUE;
}

BOOL CKvDeskCmdDialog::PreTranslateMessage(MSG* msg) {
  return KvDrawPanelKeys::PreTranslateMessage(*this, msg);
}

LRESULT CKvDeskCmdDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CKvDrawDialog::WindowProc(message, wParam, lParam);
      if (m_commandLine->GetSafeHwnd() != nullptr)
        m_commandLine->MoveChildWindows(RECT{0, 0, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return result;
    }
    case WM_CLOSE:
      // Closing keeps the window and its command line: the next show finds them as they were.
      ShowWindow(SW_HIDE);
      // Returning without the base class keeps the default handling of WM_CLOSE from running.
      return 0;
    default:
      return CKvDrawDialog::WindowProc(message, wParam, lParam);
  }
}
