#include "platform/ui/CColorDialog.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CDialog(0, parent) {
  m_cc.lStructSize = sizeof(CHOOSECOLOR);
  m_cc.lpCustColors = GetSavedCustomColors();
  m_cc.Flags = flags;
  m_cc.rgbResult = initial;
  if (initial != 0) m_cc.Flags |= CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  static COLORREF custom[16] = {
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
  return custom;
}

INT_PTR CColorDialog::DoModal() {
  m_shown = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
  UiDialogTemplate dialogTemplate;
  dialogTemplate.caption = _T("Color");
  const INT_PTR result = DoModalIndirect(dialogTemplate);
  if (result != IDOK) return IDCANCEL;
  m_cc.rgbResult = m_shown;
  return IDOK;
}

BOOL ChooseColorW(LPCHOOSECOLORW choice) {
  if (choice == nullptr || choice->lpCustColors == nullptr) return FALSE;
  CColorDialog dialog(0, 0, CWnd::FromHandlePermanent(choice->hwndOwner));
  dialog.m_cc.rgbResult = choice->rgbResult;
  dialog.m_cc.Flags = choice->Flags;
  dialog.m_cc.lpCustColors = choice->lpCustColors;
  if (dialog.DoModal() != IDOK) return FALSE;
  choice->rgbResult = dialog.GetColor();
  return TRUE;
}
