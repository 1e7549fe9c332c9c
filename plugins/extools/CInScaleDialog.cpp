#include "plugins/extools/CInScaleDialog.h"

#include <cmath>
#include <cwchar>

#include "platform/ui/CEdit.h"
#include "platform/win/MessageBox.h"
#include "plugins/extools/ExToolsResources.h"

namespace {

// The class library's texts for a field that takes a real number.
constexpr const wchar_t* kNotANumber = L"Please enter a number.";
constexpr const wchar_t* kOutOfRange = L"Please enter a number between %s and %s.";

// The number the whole text stands for, blanks around it allowed; false for anything else.
bool ParseNumber(const CString& text, double& value) {
  const wchar_t* start = text.GetString();
  wchar_t* end = nullptr;
  const double parsed = std::wcstod(start, &end);
  if (end == start) return false;
  while (*end == L' ' || *end == L'\t') ++end;
  if (*end != L'\0' || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

CString Shown(double value) {
  CString text;
  text.Format(L"%.15g", value);
  return text;
}

}  // namespace

CInScaleDialog::CInScaleDialog(CWnd* parent) : CDialog(IDD, parent) {
  extools::RegisterExToolsTemplates();
}

BOOL CInScaleDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  (void)DoDataExchange(false);
  return TRUE;
}

void CInScaleDialog::OnOK() {
  if (!DoDataExchange(true)) return;
  CDialog::OnOK();
}

bool CInScaleDialog::DoDataExchange(bool save) {
  CWnd* edit = GetDlgItem(kEdit);
  if (edit == nullptr) return !save;
  if (!save) {
    edit->SetWindowText(Shown(m_scale));
    return true;
  }
  double typed = 0.0;
  CString message;
  if (!ParseNumber(edit->GetWindowText(), typed)) {
    message = kNotANumber;
  } else if (typed < kLeast || typed > kMost) {
    message.Format(kOutOfRange, Shown(kLeast).GetString(), Shown(kMost).GetString());
  } else {
    m_scale = typed;
    return true;
  }
  AfxMessageBox(message.GetString(), MB_OK | MB_ICONEXCLAMATION);
  // Back to the field, its text selected, as the class library leaves a failed field.
  edit->SetFocus();
  if (auto* box = dynamic_cast<CEdit*>(edit)) box->SetSel(0, -1);
  return false;
}
