/*
 * Turns a typed distance into the annotation scale. The caller sets the measured distance before
 * DoModal, since the field is filled once, on opening. Accepting checks the entry, sets the scale
 * for this session and writes it to the profile; a refused entry leaves the dialog open.
 */
#include "plugins/annotate/AnnoSelectScale.h"

#include <cfloat>
#include <cmath>

#include "platform/win/Profile.h"
#include "plugins/annotate/AnnotateResources.h"
#include "plugins/annotate/AnnotationScale.h"

AnnoSelectScale::AnnoSelectScale(CWnd* parent) : CDialog(IDD, parent) {
  annotate::RegisterAnnotateTemplates();
}

void AnnoSelectScale::ShowDistance(double value) {
  CString text;
  text.Format(_T("%f"), value);
  if (CWnd* edit = GetDlgItem(kEdit)) edit->SetWindowText(text);
}

BOOL AnnoSelectScale::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowDistance(annotate::CurrentAnnotationScale());
  ShowDistance(m_measured);
  return TRUE;
}

BOOL AnnoSelectScale::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kAccept:
      OnAccept();
      return TRUE;
    case kCancel:
      // Closing here leaves the scale as it was, since only OnAccept sets it.
      OnOK();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void AnnoSelectScale::OnAccept() {
  CString typed;
  if (CWnd* edit = GetDlgItem(kEdit)) edit->GetWindowText(typed);
  // Beyond single precision's range no scale can come of it (and the rounding is undefined).
  const double raw = annotate::DecimalValue(typed);
  const double value =
      std::isfinite(raw) && std::fabs(raw) <= FLT_MAX ? static_cast<float>(raw) : 0.0;
  // With 50 measured and 100 typed the scale is 2.0.
  const double scale = m_measured > 0 ? value / m_measured : 0.0;
  // The negated comparisons also refuse NaN; isfinite catches a quotient that overflows over a
  // tiny measured distance.
  if (!(value > 0) || !(scale > 0) || !std::isfinite(scale)) {
    AfxMessageBox(_T("输入不合法"), MB_OK);
    ShowDistance(m_measured);
    return;
  }
  annotate::SetCurrentAnnotationScale(scale);
  CString stored;
  stored.Format(_T("%f"), scale);
  (void)WinWriteProfileString(annotate::kScaleSection, annotate::kScaleKey, stored.GetString());
  OnOK();
}
