/*
 * Runs the number prompt: the proposed text goes into the edit field at opening, and OK reads it
 * back, turns it into a number and looks that up among the numbers in use. The dialog closes with
 * OK only when the lookup finds nothing.
 */
#include "plugins/sampleapp/CInBhDialog.h"

#include <cwchar>

#include "platform/ui/CButton.h"
#include "platform/ui/WinMessage.h"
#include "plugins/sampleapp/SampleAppResources.h"

namespace sampleapp {

IMPLEMENT_DYNAMIC(CInBhDialog, CDialog)

CInBhDialog::CInBhDialog(CWnd* parent) : CDialog(IDD, parent) { RegisterSampleAppTemplates(); }

CInBhDialog::~CInBhDialog() = default;

BOOL CInBhDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  DoDataExchange(false);
  return TRUE;
}

BOOL CInBhDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Takes the OK click before the base class sees it, so that the check runs first.
  if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
    OnClickedOk();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CInBhDialog::DoDataExchange(bool fromField) {
  CWnd* edit = GetDlgItem(kNumberEdit);
  if (edit == nullptr) return;
  if (fromField) {
    edit->GetWindowText(m_number);
  } else {
    edit->SetWindowText(m_number);
  }
}

void CInBhDialog::OnClickedOk() {
  DoDataExchange(true);
  // Compares numbers, not texts: "007" is refused when 7 is in use.
  if (m_used.count(NumberOfText(m_number)) != 0) {
    AfxMessageBox(_T("图上已经该编号"), MB_OK);
    return;
  }
  CDialog::OnOK();
}

int32_t NumberOfText(const CString& text) {
  const wchar_t* cursor = text.GetString();
  while (*cursor != L'\0' && std::iswspace(static_cast<wint_t>(*cursor))) ++cursor;
  bool negative = false;
  if (*cursor == L'+' || *cursor == L'-') negative = *cursor++ == L'-';
  // Kept in 64 bits and clamped, as the run time does with a number too long for an int.
  int64_t value = 0;
  for (; *cursor >= L'0' && *cursor <= L'9'; ++cursor) {
    value = value * 10 + (*cursor - L'0');
    // Held at 2^31 after each digit, so the next multiplication by ten cannot overflow; after the
    // sign this gives INT32_MIN or, by the test below, INT32_MAX.
    if (value > INT32_MAX + int64_t{1}) value = INT32_MAX + int64_t{1};
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace sampleapp
