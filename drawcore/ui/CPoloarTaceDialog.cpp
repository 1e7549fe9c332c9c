/*
 * Shows the polar tracking settings on a page and writes them back. OnInitDialog reads AUTOSNAP
 * and POLARANG from the document's variables and the angle list from the profile. Apply checks the
 * typed angle before it changes anything, then updates the variables, the global settings behind
 * the Kv setters and the stored list. Without a document the page still works: it starts from 45
 * degrees, and the writes to the variables are skipped.
 */
#include "drawcore/ui/CPoloarTaceDialog.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/KvDrawSetTemplates.h"
#include "kernel/desktop/KvAnalyzeString.h"
#include "platform/ui/CButton.h"
#include "platform/win/Profile.h"

namespace {

constexpr int kPolarBit = 8;
// Angles smaller than this count as zero: OnInitDialog replaces them with the default, and Apply
// refuses them.
constexpr double kZero = 0.001;
constexpr double kDefaultAngle = 45.0;

// "%lf" with the trailing zeros and then a trailing point taken off.
CString Trimmed(CString text) {
  // Text without a point must be left alone, or 90 would lose its zero and become 9. With a point,
  // 45.500000 becomes 45.5 and 90.000000 becomes 90.
  if (text.Find(_T('.')) < 0) return text;
  text.TrimRight(_T('0'));
  text.TrimRight(_T('.'));
  return text;
}

CString Formatted(double value) {
  CString text;
  text.Format(_T("%lf"), value);
  return text;
}

// Text that does not begin with a number gives 0, so Apply tests the typed text with IsNumerical
// before it converts it.
double Number(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

// The pointer leads into the document's database, so it is fetched anew for each use and not kept
// in a member.
KvDabebaseSystemVariable* Variables(KvDocArx* document) {
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  return database != nullptr ? &database->imp()->SysVar() : nullptr;
}

}  // namespace

const wchar_t* const CPoloarTaceDialog::kSection = L"KvDraw";
const wchar_t* const CPoloarTaceDialog::kAngleListKey = L"PoloarTaceAngleList";
const wchar_t* const CPoloarTaceDialog::kDefaultAngles = L"5,10,15,20,30,45,60,90";

CPoloarTaceDialog::CPoloarTaceDialog(KvDocArx* document)
    : CPropertyPage(IDD_POLOARTRACE_DIALOG), m_document(document) {}

BOOL CPoloarTaceDialog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  KvDabebaseSystemVariable* variables = Variables(m_document);
  int autoSnap = 0;
  if (variables != nullptr) variables->GetSysVar(_T("AUTOSNAP"), autoSnap);
  // Only the one bit counts: 63 & 8 is 8 and checks the box, 55 & 8 is 0 and leaves it unchecked.
  m_enabled = (autoSnap & kPolarBit) != 0 ? BST_CHECKED : BST_UNCHECKED;
  if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_POLOARTACE_CHECK)))
    check->SetCheck(m_enabled);

  // The combo box stands right of its label, an editable drop-down with room for its list.
  RECT label{14, 60, 100, 76};
  if (CWnd* found = GetDlgItem(IDC_POLOARTRACE_ANG_STATIC)) {
    found->GetWindowRect(&label);
    ScreenToClient(&label);
  }
  // The height includes the dropped list. With the fallback label the box runs from 14 to 124
  // across and from 80 to 236 down.
  m_angles.Create(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP,
                  RECT{label.left, label.bottom + 4, label.left + 110, label.bottom + 160}, this,
                  IDC_POLOARTRACE_ANG_COMBO);

  const std::wstring stored = WinGetProfileString(kSection, kAngleListKey, kDefaultAngles);
  std::vector<CString> items;
  KvT::AnalyzeString(CString(stored.c_str()), _T(","), items);
  double current = kDefaultAngle;
  if (variables == nullptr || !variables->GetSysVar(_T("POLARANG"), current))
    current = kDefaultAngle;
  // The sign is dropped, so a stored -30 selects the entry 30.
  current = std::fabs(current);
  if (current < kZero) current = kDefaultAngle;
  // The box is made without CBS_SORT, so AddString appends and an index kept here stays right
  // while more items follow.
  int chosen = -1;
  for (CString item : items) {
    item = Trimmed(item);
    const int index = m_angles.AddString(item);
    // Comparing numbers and not texts lets 45 and 45.0 both match; among equal entries the last
    // one is chosen.
    if (KvT::IsEqual(Number(item), current, KvBase::kDblEpsilon)) chosen = index;
  }
  // An angle that the list lacks is appended and selected, 22.5 for instance as 22.500000.
  if (chosen < 0) chosen = m_angles.AddString(Formatted(current));
  m_angles.SetCurSel(chosen);

  ML::setWindowText(this, "IDD_POLOARTRACE_DIALOG", nullptr);
  ML::SetDlgItemTextW(this, IDC_POLOARTACE_CHECK, "IDC_POLOARTACE_CHECK", nullptr);
  ML::SetDlgItemTextW(this, IDC_POLOARTRACE_STATIC, "IDC_POLOARTRACE_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDC_POLOARTRACE_ANG_STATIC, "IDC_POLOARTRACE_ANG_STATIC", nullptr);
  return TRUE;
}

CString CPoloarTaceDialog::TypedAngle() const {
  // The edit part holds what was typed; the combo's own text what was chosen.
  if (const CWnd* edit = m_angles.GetDlgItem(1001)) return edit->GetWindowText();
  return m_angles.GetWindowText();
}

// Both refusals come before the first write, so after false the variables, the global settings and
// the profile are unchanged.
bool CPoloarTaceDialog::Apply() {
  const CString typed = TypedAngle();
  if (typed.IsEmpty() || !KvT::IsNumerical(typed.GetString())) {
    Kv::KvMessageBox(_T("极轴跟踪角度必须是个数值."), MB_OK, GetSafeHwnd());
    return false;
  }
  const double value = std::fabs(Number(typed));
  if (value < kZero) {
    Kv::KvMessageBox(_T("极轴跟踪角度不能为零."), MB_OK, GetSafeHwnd());
    return false;
  }
  if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_POLOARTACE_CHECK)))
    m_enabled = check->GetCheck();
  KvDabebaseSystemVariable* variables = Variables(m_document);
  if (variables != nullptr) variables->SetSysVar(_T("POLARANG"), value);
  Kv::SetPolarAng(value);
  // AUTOSNAP is read again so that its other bits survive: checking turns 55 into 63, and
  // unchecking turns 63 back into 55.
  int autoSnap = 0;
  if (variables != nullptr) variables->GetSysVar(_T("AUTOSNAP"), autoSnap);
  autoSnap = m_enabled == BST_CHECKED ? (autoSnap | kPolarBit) : (autoSnap & ~kPolarBit);
  if (variables != nullptr) variables->SetSysVar(_T("AUTOSNAP"), autoSnap);
  Kv::SetAutoOsnap(autoSnap);

  CString joined;
  bool listed = false;
  // The list is rebuilt from the entries of the box in their order, and the same pass finds out
  // whether the angle is already among them.
  for (int i = 0; i < m_angles.GetCount(); ++i) {
    CString item;
    m_angles.GetLBText(i, item);
    joined = i == 0 ? item : joined + _T(",") + item;
    if (KvT::IsEqual(Number(item), value, KvBase::kDblEpsilon)) listed = true;
  }
  // An angle not yet listed is added at the end of the stored text: 5,10 and a typed 12.5 give
  // 5,10,12.5. The open box itself gets no new entry; the next OnInitDialog reads it from the
  // profile.
  if (!listed)
    joined =
        joined.IsEmpty() ? Trimmed(Formatted(value)) : joined + _T(",") + Trimmed(Formatted(value));
  WinWriteProfileString(kSection, kAngleListKey, joined.GetString());
  return true;
}
