#include "plugins/cadtools/CKvWriteBlockDialog.h"

#include "plugins/cadtools/CadToolsResources.h"

namespace {

// The pick buttons sit before their labels, inside their groups.
std::unique_ptr<QyUiPickButton> MakePickButton(CWnd* dialog, UINT id, const CWnd* label) {
  RECT place{20, 90, 42, 112};
  if (label != nullptr) {
    label->GetWindowRect(&place);
    dialog->ScreenToClient(&place);
    const LONG side = place.bottom - place.top + 8;
    place.right = place.left - 4;
    place.left = place.right - side;
    place.top -= 4;
    place.bottom = place.top + side;
  }
  auto button = std::make_unique<QyUiPickButton>();
  if (button->Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, dialog, id) == FALSE)
    return nullptr;
  button->AutoLoad();
  return button;
}

}  // namespace

CKvWriteBlockDialog::CKvWriteBlockDialog(CWnd* parent) : CDialog(IDD, parent) {
  cadtools::RegisterCadToolsTemplates();
}

BOOL CKvWriteBlockDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pickPoint = MakePickButton(this, kPickPoint, GetDlgItem(kPickPointLabel));
  m_pickObjects = MakePickButton(this, kPickObjects, GetDlgItem(kSelectLabel));
  return TRUE;
}

BOOL CKvWriteBlockDialog::DestroyWindow() {
  if (m_pickPoint) m_pickPoint->DestroyWindow();
  if (m_pickObjects) m_pickObjects->DestroyWindow();
  m_pickPoint.reset();
  m_pickObjects.reset();
  return CDialog::DestroyWindow();
}
