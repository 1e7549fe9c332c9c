/*
 * Places the holder's settings dialog on a frame control and turns the commands it sends into
 * virtual calls that derived dialogs override.
 */
#include "drawcore/output/CPrintDialogBase.h"

#include <cstdint>

CPrintDialogBase::CPrintDialogBase(UINT templateId, CWnd* parent, CKvPrintPreView* holder,
                                   CKvPrintData* printData, const KvPrintSetTarget& target)
    : CKvDrawDialog(templateId, parent),
      m_holder(holder),
      m_printData(printData),
      m_target(target) {}

bool CPrintDialogBase::EmbedSettings(UINT frameId, const KvPrintSetTarget& target) {
  CWnd* frame = GetDlgItem(static_cast<int>(frameId));
  // Without the frame control the settings dialog goes to 0, 0; otherwise the corner is in screen
  // coordinates, as GetWindowRect gives them.
  CRect place(0, 0, 0, 0);
  if (frame != nullptr) frame->GetWindowRect(&place);
  CRect placed;
  return CreatePrintSetDlg(*m_holder, POINT{place.left, place.top}, this, m_printData, target,
                           placed);
}

BOOL CPrintDialogBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The settings dialog tells of its selection buttons with its own window as the sender.
  CKvPrintSetDlg* settings = SetDialog();
  if (settings != nullptr && lParam == reinterpret_cast<LPARAM>(settings->GetSafeHwnd())) {
    if (LOWORD(wParam) == CKvPrintSetDlg::kFreeSelect) OnFreeSelect();
    if (LOWORD(wParam) == CKvPrintSetDlg::kFixedRatioSelect) OnFixedRatioSelect();
    // Any other command from the settings dialog also counts as handled and goes no further.
    return TRUE;
  }
  return CKvDrawDialog::OnCommand(wParam, lParam);
}

BOOL CPrintDialogBase::DestroyWindow() {
  // Only the window is destroyed here; the dialog object stays in the holder.
  if (CKvPrintSetDlg* settings = SetDialog(); settings != nullptr && settings->GetSafeHwnd())
    settings->DestroyWindow();
  return CKvDrawDialog::DestroyWindow();
}
