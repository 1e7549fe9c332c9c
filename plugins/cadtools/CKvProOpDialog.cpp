/*
 * Hosts the two-page attribute sheet as a child window over a frame control and passes the end of
 * the edit to the controller. The pages change the controller's rows while the user types, so this
 * dialog carries no values itself. It only calls apply(), either from the apply button, which
 * keeps the window open, or from OnOK before the dialog closes.
 */
#include "plugins/cadtools/CKvProOpDialog.h"

#include "drawcore/core/ML.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "plugins/cadtools/CKvAttdefController.h"
#include "plugins/cadtools/CKvProperty.h"
#include "plugins/cadtools/CKvPropertyDialog.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace cadtools {

CKvProOpDialog::CKvProOpDialog(CWnd* parent, CKvProperty* sheet, CKvAttdefController* controller)
    : CMdUiDialog(IDD, parent), m_sheet(sheet), m_controller(controller) {
  RegisterCadToolsTemplates();
}

BOOL CKvProOpDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  if (m_sheet != nullptr && m_sheet->Create(this, WS_CHILD | WS_TABSTOP, WS_EX_CONTROLPARENT)) {
    if (CWnd* frame = GetDlgItem(kFrame)) {
      RECT place;
      frame->GetWindowRect(&place);
      // GetWindowRect gives screen coordinates, while a child window is moved in its parent's
      // client coordinates.
      ScreenToClient(&place);
      m_sheet->MoveWindow(place.left, place.top, place.right - place.left,
                          place.bottom - place.top);
    }
    m_sheet->ShowWindow(SW_SHOW);
    // Both pages' windows are made, the first in front.
    m_sheet->SetActivePage(1);
    m_sheet->SetActivePage(0);
  }
  ML::SetOkText(this);
  ML::SetCancleText(this);
  if (CWnd* label = GetDlgItem(kBlockName)) label->SetWindowText(m_controller->title());
  if (m_sheet == nullptr) return TRUE;
  // The pages need their windows by now, because CKvProperty::refresh() passes over a page without
  // one.
  m_sheet->refresh();
  // The current attribute's value takes the keys first, all of it selected, so that a value
  // typed at once replaces it.
  auto* attributes = dynamic_cast<CKvPropertyDialog*>(m_sheet->GetPage(0));
  auto* value = attributes != nullptr
                    ? static_cast<CEdit*>(attributes->GetDlgItem(CKvPropertyDialog::kValue))
                    : nullptr;
  if (value == nullptr) return TRUE;
  value->SetFocus();
  value->SetSel(0, -1);
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to its own first choice.
  return FALSE;
}

BOOL CKvProOpDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kApply && HIWORD(wParam) == BN_CLICKED) {
    m_controller->apply();
    return TRUE;
  }
  return CMdUiDialog::OnCommand(wParam, lParam);
}

void CKvProOpDialog::OnOK() {
  m_controller->apply();
  CMdUiDialog::OnOK();
}

}  // namespace cadtools
