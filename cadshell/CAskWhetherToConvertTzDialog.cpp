/*
 * Asks a yes or no question with a box for remembering the answer. The registered template
 * supplies the controls, OnInitDialog shows m_dontAskAgain in the box, and either button stores
 * the box back before closing with its own id as the result.
 */
#include "cadshell/CAskWhetherToConvertTzDialog.h"

#include "platform/ui/CButton.h"

namespace {
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
}  // namespace

CAskWhetherToConvertTzDialog::CAskWhetherToConvertTzDialog(CWnd* parent)
    : CMdUiDialog(IDD, parent) {}

void CAskWhetherToConvertTzDialog::RegisterTemplate(HINSTANCE module) {
  UiDialogTemplate t;
  // This must be the id the constructor passes on, or the dialog finds no template.
  t.id = IDD;
  t.caption = L"是否在线打开天正图纸";
  t.style = DS_SETFONT;
  t.cx = 220;
  t.cy = 86;
  t.pointSize = 9;
  t.face = L"宋体";
  t.items = {
      {L"STATIC", 0, L"提示：", kShown, 10, 10, 40, 10},
      {L"STATIC", 0, L"发现图纸是天正图纸，是否在线处理图纸？", kShown, 20, 26, 190, 10},
      {L"BUTTON", kRememberBox, L"不在询问，记住选择", kField | BS_AUTOCHECKBOX, 10, 46, 120, 12},
      {L"BUTTON", IDOK, L"是", kField | BS_DEFPUSHBUTTON, 100, 64, 50, 14},
      {L"BUTTON", IDCANCEL, L"否", kField, 160, 64, 50, 14},
  };
  UiRegisterDialogTemplate(module, t);
}

BOOL CAskWhetherToConvertTzDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  if (auto* box = dynamic_cast<CButton*>(GetDlgItem(kRememberBox)))
    box->SetCheck(m_dontAskAgain ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CAskWhetherToConvertTzDialog::ReadBox() {
  auto* box = dynamic_cast<CButton*>(GetDlgItem(kRememberBox));
  // A missing box counts as unchecked.
  m_dontAskAgain = box != nullptr && box->GetCheck() == BST_CHECKED ? TRUE : FALSE;
}

BOOL CAskWhetherToConvertTzDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDOK || id == IDCANCEL) {
    // The box is read before EndDialog, and for "no" as well, so both answers can be remembered.
    ReadBox();
    EndDialog(static_cast<int>(id));
    return TRUE;
  }
  return CMdUiDialog::OnCommand(wParam, lParam);
}
