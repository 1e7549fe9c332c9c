/*
 * Runs a colour choice as a modal dialog built in memory. DoModal seeds m_shown from m_cc, a
 * colour button or UiSetColor changes it, and only IDOK copies it back to m_cc.rgbResult.
 * ChooseColorW does the same through a temporary dialog filled from the caller's structure.
 */
#include "platform/ui/CColorDialog.h"

#include "platform/ui/CButton.h"
#include "platform/ui/WinMessage.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CDialog(0, parent) {
  m_cc.lStructSize = sizeof(CHOOSECOLOR);
  m_cc.lpCustColors = GetSavedCustomColors();
  m_cc.Flags = flags;
  m_cc.rgbResult = initial;
  // Black needs no flag, since DoModal falls back to black without it.
  if (initial != 0) m_cc.Flags |= CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  // One static array, so changes made through the pointer last for the whole run.
  static COLORREF custom[16] = {
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
  return custom;
}

COLORREF CColorDialog::BasicColor(int index) {
  static constexpr COLORREF kBasic[kBasicColorCount] = {
      RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 0, 0),     RGB(0, 255, 0),
      RGB(0, 0, 255),   RGB(255, 255, 0),   RGB(0, 255, 255),   RGB(255, 0, 255),
      RGB(128, 0, 0),   RGB(0, 128, 0),     RGB(0, 0, 128),     RGB(128, 128, 0),
      RGB(0, 128, 128), RGB(128, 0, 128),   RGB(128, 128, 128), RGB(192, 192, 192)};
  // An index out of range gives 0, which is also the black of button 0.
  return index >= 0 && index < static_cast<int>(kBasicColorCount) ? kBasic[index] : 0;
}

UiDialogTemplate CColorDialog::PersonTemplate() {
  constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
  UiDialogTemplate t;
  t.caption = _T("Color");
  t.cx = 205;
  t.cy = 70;
  for (int i = 0; i < static_cast<int>(kBasicColorCount); ++i) {
    const COLORREF c = BasicColor(i);
    CString label;
    label.Format(_T("#%02X%02X%02X"), GetRValue(c), GetGValue(c), GetBValue(c));
    // Columns are 24 units apart and rows 18: i = 10 lands at x = 7 + 2 * 24 = 55, y = 7 + 18 =
    // 25.
    t.items.push_back({_T("BUTTON"), kFirstBasicColor + i, label, kButton,
                       static_cast<short>(7 + (i % 8) * 24), static_cast<short>(7 + (i / 8) * 18),
                       22, 14});
  }
  t.items.push_back({_T("BUTTON"), IDOK, _T("OK"), kButton | BS_DEFPUSHBUTTON, 88, 48, 50, 14});
  t.items.push_back({_T("BUTTON"), IDCANCEL, _T("Cancel"), kButton, 146, 48, 50, 14});
  return t;
}

BOOL CColorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // A colour button only changes the shown colour and leaves the dialog open; other ids go on to
  // CDialog.
  if (id >= kFirstBasicColor && id < kFirstBasicColor + kBasicColorCount) {
    m_shown = BasicColor(static_cast<int>(id - kFirstBasicColor));
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

INT_PTR CColorDialog::DoModal() {
  m_shown = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
  const INT_PTR result = DoModalIndirect(PersonTemplate());
  if (result != IDOK) return IDCANCEL;
  m_cc.rgbResult = m_shown;
  return IDOK;
}

BOOL ChooseColorW(LPCHOOSECOLORW choice) {
  if (choice == nullptr || choice->lpCustColors == nullptr) return FALSE;
  CColorDialog dialog(0, 0, CWnd::FromHandlePermanent(choice->hwndOwner));
  // The constructor was given black and set no CC_RGBINIT, so the caller's flags alone decide
  // whether rgbResult is the starting colour.
  dialog.m_cc.rgbResult = choice->rgbResult;
  dialog.m_cc.Flags = choice->Flags;
  dialog.m_cc.lpCustColors = choice->lpCustColors;
  if (dialog.DoModal() != IDOK) return FALSE;
  choice->rgbResult = dialog.GetColor();
  return TRUE;
}
