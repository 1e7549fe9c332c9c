/*
 * Shows and edits the text properties of the controller's current attribute row. refresh() carries
 * the row into the controls; OnCommand() and WindowProc() carry the user's choices back into the
 * same row and call modified(). The kNumbers table ties each numeric edit to its row member and
 * serves both directions. While m_showing is set, OnCommand() ignores notices caused by the code's
 * own updates.
 */
#include "plugins/cadtools/CKvTextOptionDialog.h"

#include "platform/ui/CEdit.h"
#include "plugins/cadtools/CKvAttdefController.h"
#include "plugins/cadtools/CKvProperty.h"
#include "plugins/cadtools/CadToolsConvert.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace cadtools {
namespace {

struct NumberField {
  UINT id;
  double AttributeRow::*value;
  double fallback;
  const TCHAR* fallbackText;
};

// The fallback and its text must stand for the same number: the text is set with notices muted, so
// the row is not read back from it.
constexpr NumberField kNumbers[] = {
    {CKvTextOptionDialog::kHeight, &AttributeRow::height, 200, _T("200.00")},
    {CKvTextOptionDialog::kWidth, &AttributeRow::widthFactor, 1, _T("1.00")},
    {CKvTextOptionDialog::kRotation, &AttributeRow::rotation, 0, _T("0")},
    {CKvTextOptionDialog::kOblique, &AttributeRow::oblique, 0, _T("0")},
};

CString Shown(double value) {
  CString text;
  text.Format(_T("%.2lf"), value);
  return text;
}

}  // namespace

CKvTextOptionDialog::CKvTextOptionDialog(CKvAttdefController* controller)
    : CPropertyPage(IDD), m_controller(controller) {
  RegisterCadToolsTemplates();
}

RECT CKvTextOptionDialog::FramePlace(UINT frameId) const {
  RECT place{0, 0, 120, 20};
  if (CWnd* frame = GetDlgItem(static_cast<int>(frameId))) {
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  // Room for the drop-down list.
  place.bottom = place.top + 200;
  return place;
}

BOOL CKvTextOptionDialog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Both lists start disabled and stay so until refresh() enables them.
  constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED;
  m_styles.Create(kList | CBS_DROPDOWNLIST, FramePlace(kStyleFrame), this, kStyle);
  m_color.Create(kList, FramePlace(kColorFrame), this, kColor);
  m_color.FillColor();
  return TRUE;
}

void CKvTextOptionDialog::SetText(UINT id, const CString& text) {
  m_showing = true;
  if (CWnd* edit = GetDlgItem(static_cast<int>(id))) edit->SetWindowText(text);
  // The flag is cleared, not restored to what it was, so a call from inside another muted stretch
  // would end that one early. refresh() closes its own stretch before it calls this.
  m_showing = false;
}

void CKvTextOptionDialog::refresh() {
  for (UINT id : {UINT(kHeight), UINT(kWidth), UINT(kRotation), UINT(kOblique)})
    if (CWnd* control = GetDlgItem(static_cast<int>(id))) control->EnableWindow(TRUE);
  m_styles.EnableWindow(TRUE);
  m_color.EnableWindow(TRUE);
  const AttributeRow* row = m_controller->current();
  m_showing = true;
  m_styles.ResetContent();
  // The styles come in name order; the row's own (a drawing's style or not) is added last.
  for (const auto& style : m_controller->textStyles())
    if (row == nullptr || style.first != row->textStyleName) m_styles.AddString(style.first);
  // AddString returns the index of the new item, which is then selected. With styles A, B, C and
  // the row on B, the loop adds A and C, and B follows once at the end.
  if (row != nullptr) m_styles.SetCurSel(m_styles.AddString(row->textStyleName));
  m_showing = false;
  if (row == nullptr) return;
  // Two decimals are shown but the row keeps its full value: 0.785398 appears as 0.79, and the
  // muted notice does not write 0.79 back. Only typing replaces the number.
  for (const NumberField& field : kNumbers) SetText(field.id, Shown(row->*field.value));
  m_color.SelectColor(&row->color, false, QyDbObjectId());
}

void CKvTextOptionDialog::OnNumberChanged(UINT id) {
  AttributeRow* row = m_controller->current();
  if (row == nullptr) return;
  for (const NumberField& field : kNumbers) {
    if (field.id != id) continue;
    CString text;
    if (CWnd* edit = GetDlgItem(static_cast<int>(id))) edit->GetWindowText(text);
    double value = 0;
    if (ParseDecimalText(text, value)) {
      // Numbers are compared, not texts, so changing "200.00" to "200.0" on a height of 200 is no
      // modification.
      if (value == row->*field.value) return;
      row->*field.value = value;
    } else {
      row->*field.value = field.fallback;
      SetText(id, field.fallbackText);
    }
    m_controller->modified();
  }
}

BOOL CKvTextOptionDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // This comes before every other test, so during an update no command reaches the base class
  // either.
  if (m_showing) return TRUE;
  if (id == kStyle && code == CBN_SELCHANGE) {
    AttributeRow* row = m_controller->current();
    if (row != nullptr && m_styles.GetCurSel() >= 0) {
      m_styles.GetLBText(m_styles.GetCurSel(), row->textStyleName);
      m_controller->modified();
    }
    return TRUE;
  }
  // The test relies on the four numeric ids being consecutive, 15067 to 15070. An edit with an id
  // outside this range would never reach OnNumberChanged(), even if it were listed in kNumbers.
  if (code == EN_CHANGE && id >= kHeight && id <= kOblique) {
    OnNumberChanged(id);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CKvTextOptionDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The colour list reports a pick through its own message, with its control id in wParam, so it
  // does not pass through OnCommand().
  if (message == KvColorComboBox::kColorPickedMessage && wParam == kColor) {
    AttributeRow* row = m_controller->current();
    const int item = m_color.GetCurSel();
    if (row != nullptr && item >= 0) {
      row->color = m_color.GetColor(item);
      m_controller->modified();
    }
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CKvTextOptionDialog::OnOK() { ForwardToEditor(*this, IDOK); }
void CKvTextOptionDialog::OnCancel() { ForwardToEditor(*this, IDCANCEL); }

}  // namespace cadtools
