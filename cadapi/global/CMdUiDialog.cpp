/*
 * Runs a dialog as modal while letting it step aside for work in the drawing. DoModal disables the
 * parent and the main frame, notes in a ModalState which of them it disabled, runs the message
 * loop and then undoes just those. While that state exists, BeginEditorCommand can enable the
 * windows and hide the dialog with the loop still running; CompleteEditorCommand or
 * CancelEditorCommand then disables them again and shows or ends the dialog. Outside DoModal these
 * calls return without doing anything.
 */
#include "cadapi/global/CMdUiDialog.h"

#include <exception>
#include <memory>
#include <new>

#include "cadapi/global/KvGlobalMisc.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CWinApp.h"

namespace {

// What DoModal disabled and must enable again.
struct ModalState {
  bool disabledMain = false;
  bool disabledParent = false;
  CWnd* mainWindow = nullptr;
  HWND parent = nullptr;
};

}  // namespace

class CMdUiDialogImp {
 public:
  explicit CMdUiDialogImp(HINSTANCE resources) : resources(resources) {}
  virtual ~CMdUiDialogImp() = default;
  // Set only while DoModal runs, so null also serves as the sign that no pick phase is possible.
  std::unique_ptr<ModalState> modal;
  HINSTANCE resources;
};

IMPLEMENT_DYNAMIC(CMdUiDialog, CDialog)

CMdUiDialog::CMdUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialog(templateId, parent), m_imp(new CMdUiDialogImp(resources)) {}

CMdUiDialog::~CMdUiDialog() { delete m_imp; }

BOOL CMdUiDialog::Create(UINT templateId, CWnd* parent) {
  return CDialog::Create(templateId, parent);
}

INT_PTR CMdUiDialog::DoModal() {
  HINSTANCE module = m_imp->resources ? m_imp->resources : AfxGetResourceHandle();
  const UiDialogTemplate* found = UiFindDialogTemplate(module, m_nIDHelp);
  // Left before PreModal, so there is nothing to undo on this path.
  if (found == nullptr) return -1;
  const UiDialogTemplate dialogTemplate = *found;

  HWND parent = PreModal();
  auto state = std::make_unique<ModalState>();
  state->parent = parent;
  // A parent that is already disabled is left out of the state, so it is still disabled after the
  // dialog.
  if (parent != nullptr && parent != GetDesktopWindow() && ::IsWindowEnabled(parent)) {
    ::EnableWindow(parent, FALSE);
    state->disabledParent = true;
  }
  CWnd* main = Kv::GetMainWnd();
  state->mainWindow = main;
  // If the main frame is also the parent, it is disabled by now and fails the enabled test, so it
  // is noted once only.
  if (main != nullptr && main->GetSafeHwnd() != nullptr && main->IsFrameWnd() &&
      main->IsWindowEnabled()) {
    main->EnableWindow(FALSE);
    state->disabledMain = true;
  }
  m_imp->modal = std::move(state);

  // Stands as the result if the dialog cannot be created.
  m_nModalResult = -1;
  try {
    SetContinueModal();
    if (CreateDlgIndirect(dialogTemplate, CWnd::FromHandlePermanent(parent)) && ContinueModal()) {
      const DWORD flags =
          MLF_SHOWONIDLE | ((dialogTemplate.style & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0);
      RunModalLoop(flags);
    }
    if (GetSafeHwnd() != nullptr)
      SetWindowPos(nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // A failure inside the dialog's loop ends the dialog with -1; running out of memory goes
    // on to the caller.
    m_nModalResult = -1;
  }
  EndModalLoop(m_nModalResult);

  std::unique_ptr<ModalState> ended = std::move(m_imp->modal);
  // The windows are enabled before the dialog is destroyed; otherwise Windows could not activate
  // them and might bring another program to the front.
  if (ended->disabledMain && ended->mainWindow != nullptr) ended->mainWindow->EnableWindow(TRUE);
  if (ended->disabledParent) ::EnableWindow(parent, TRUE);
  if (parent != nullptr && GetSafeHwnd() != nullptr && GetActiveWindow() == GetSafeHwnd())
    ::SetActiveWindow(parent);
  DestroyWindow();
  PostModal();
  return m_nModalResult;
}

void CMdUiDialog::BeginEditorCommand() {
  ModalState* state = m_imp->modal.get();
  if (state == nullptr) return;
  if (state->disabledMain && state->mainWindow != nullptr) state->mainWindow->EnableWindow(TRUE);
  if (state->disabledParent) ::EnableWindow(state->parent, TRUE);
  HWND owner = UiGetTopLevelOwner(GetSafeHwnd());
  if (IsWindow(owner)) ::EnableWindow(owner, TRUE);
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
  if (state->parent != nullptr) ::SetActiveWindow(state->parent);
  // Hiding does not end the dialog, so its controls keep their contents for the return.
  ShowWindow(SW_HIDE);
}

void CMdUiDialog::TakeTheDrawingBack() {
  // Not tested for null: both callers have already done so.
  ModalState* state = m_imp->modal.get();
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  HWND owner = UiGetTopLevelOwner(GetSafeHwnd());
  if (IsWindow(owner)) ::EnableWindow(owner, FALSE);
  if (state->disabledParent) ::EnableWindow(state->parent, FALSE);
  if (state->disabledMain && state->mainWindow != nullptr) state->mainWindow->EnableWindow(FALSE);
}

void CMdUiDialog::CompleteEditorCommand(int restoreDialog) {
  if (m_imp->modal == nullptr) return;
  // Comes before the dialog is shown or ended, so DoModal finds the windows as it left them when
  // it restores them.
  TakeTheDrawingBack();
  EnableWindow(TRUE);
  if (restoreDialog) {
    ShowWindow(SW_SHOW);
    SetActiveWindow();
  } else {
    OnOK();
  }
}

void CMdUiDialog::CancelEditorCommand() {
  if (m_imp->modal == nullptr) return;
  TakeTheDrawingBack();
  OnCancel();
}

BOOL CMdUiDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(Kv::GetKvIcon(), TRUE);
  SetIcon(Kv::GetKvIcon(), FALSE);
  CString caption;
  GetWindowText(caption);
  const CString build = Kv::GetBulidName();
  if (caption.IsEmpty()) {
    SetWindowText(build);
  } else {
    CString text;
    text.Format(_T("%s-[%s]"), build.GetString(), caption.GetString());
    SetWindowText(text);
  }
  return TRUE;
}
