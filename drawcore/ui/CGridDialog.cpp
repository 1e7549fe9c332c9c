/*
 * Moves the grid switch and the snap spacing between the document's database and the page's
 * controls. OnInitDialog reads the variables into the members and then fills the controls; Apply
 * goes the other way, checks both spacings, and only then writes to the database and the global
 * settings and refreshes the grid. Apply reads the controls, so it counts on the page having been
 * made.
 */
#include "drawcore/ui/CGridDialog.h"

#include <cmath>
#include <cwchar>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvGridDraw.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/KvDrawSetTemplates.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/CButton.h"

namespace {

// The smallest spacing accepted is also the last decimal place that %lf prints; 0.0000004 would
// show as 0.
constexpr double kSmallest = 1e-6;

// "%lf" with the trailing zeros and then a trailing point taken off: ten shows as 10.
CString Spacing(double value) {
  CString text;
  text.Format(_T("%lf"), value);
  // The zeros go first, while the point is there to stop them: 10.000000 becomes "10." and then
  // "10", whereas without the point it would shrink to "1".
  text.TrimRight(_T('0'));
  text.TrimRight(_T('.'));
  return text;
}

// The empty text is ruled out before the numeric test, so a cleared field counts as no number.
bool IsNumber(const CString& text) { return !text.IsEmpty() && KvT::IsNumerical(text.GetString()); }

}  // namespace

CGridDialog::CGridDialog(KvDocArx* document)
    : CPropertyPage(IDD_GRID_DIALOG), m_document(document) {}

BOOL CGridDialog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  QyDbDatabase* database = m_document != nullptr ? m_document->DataBase() : nullptr;
  if (database != nullptr) {
    KvDabebaseSystemVariable& variables = database->imp()->SysVar();
    int grid = 0;
    variables.GetSysVar(_T("GRIDMODE"), grid);
    m_enabled = grid != 0 ? BST_CHECKED : BST_UNCHECKED;
    QyGePoint2d unit;
    // When the variable cannot be read, or there is no database, the fields keep their initial
    // spacing of 10.
    if (variables.GetSysVar(_T("SNAPUNIT"), unit)) {
      m_spaceX = Spacing(unit.x);
      m_spaceY = Spacing(unit.y);
    }
  }
  ML::setWindowText(this, "IDD_GRID_DIALOG", nullptr);
  ML::SetDlgItemTextW(this, IDC_GRID_CHECK, "IDC_GRID_CHECK", nullptr);
  ML::SetDlgItemTextW(this, IDC_GRID_SPACE_STATIC, "IDC_GRID_SPACE_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDC_GRID_SPACEX_STATIC, "IDC_GRID_SPACEX_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDC_GRID_SPACEY_STATIC, "IDC_GRID_SPACEY_STATIC", nullptr);
  if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_GRID_CHECK))) check->SetCheck(m_enabled);
  if (CWnd* x = GetDlgItem(IDC_GRID_SPACEX_EDIT)) x->SetWindowText(m_spaceX);
  if (CWnd* y = GetDlgItem(IDC_GRID_SPACEY_EDIT)) y->SetWindowText(m_spaceY);
  return TRUE;
}

// All checks come before the first write, so a refused spacing leaves the database and the global
// settings as they were. The members, however, already hold what was typed.
bool CGridDialog::Apply() {
  if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_GRID_CHECK)))
    m_enabled = check->GetCheck();
  if (CWnd* x = GetDlgItem(IDC_GRID_SPACEX_EDIT)) m_spaceX = x->GetWindowText();
  if (CWnd* y = GetDlgItem(IDC_GRID_SPACEY_EDIT)) m_spaceY = y->GetWindowText();
  if (!IsNumber(m_spaceX)) {
    Kv::KvMessageBox(_T("捕捉X轴间距必须是个数值."), MB_OK, GetSafeHwnd());
    return false;
  }
  if (!IsNumber(m_spaceY)) {
    Kv::KvMessageBox(_T("捕捉Y轴间距必须是个数值."), MB_OK, GetSafeHwnd());
    return false;
  }
  // The sign is dropped, so -5 is stored as 5; the size test below then catches 0 and values such
  // as 0.0000001.
  const double x = std::fabs(std::wcstod(m_spaceX.GetString(), nullptr));
  const double y = std::fabs(std::wcstod(m_spaceY.GetString(), nullptr));
  if (x < kSmallest) {
    Kv::KvMessageBox(_T("捕捉X轴间距数值太小."), MB_OK, GetSafeHwnd());
    return false;
  }
  if (y < kSmallest) {
    Kv::KvMessageBox(_T("捕捉Y轴间距数值太小."), MB_OK, GetSafeHwnd());
    return false;
  }
  const bool on = m_enabled == BST_CHECKED;
  QyDbDatabase* database = m_document != nullptr ? m_document->DataBase() : nullptr;
  if (database != nullptr) {
    KvDabebaseSystemVariable& variables = database->imp()->SysVar();
    variables.SetSysVar(_T("GRIDMODE"), on ? 1 : 0);
    variables.SetSysVar(_T("SNAPUNIT"), QyGePoint2d(x, y), true);
  }
  // The global settings are written even without a document or database.
  Kv::SetGridMode(on);
  Kv::SetSnapUnit(QyGePoint2d(x, y));
  KvGridDraw* grid = KvGridDraw::Of(m_document);
  // The display is refreshed only when the grid's Update returns true.
  if (grid != nullptr && grid->Update() && m_document != nullptr)
    KvDisplay::UpdateDisplay(m_document, m_document->DisplayHandle(), nullptr, 0, 0, nullptr, 0,
                             true, false);
  return true;
}
