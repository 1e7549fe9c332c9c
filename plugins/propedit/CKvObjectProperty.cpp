#include "plugins/propedit/CKvObjectProperty.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CQyExtensionModule.h"
#include "plugins/propedit/PropEditGlobals.h"

namespace KvPropEdit {

namespace {

CObjectPropertyDialog* PaletteOfControl(COcxDlg* control) {
  QyDbDatabase* database = control != nullptr ? KvDraw::GetDatabase(control) : nullptr;
  return database != nullptr ? PaletteOf(Kv::qyDocManager()->document(database)) : nullptr;
}

}  // namespace

CKvObjectProperty::CKvObjectProperty() { KvDraw::RegistPropertyEditReactor(this); }

int CKvObjectProperty::CreatePropertyEditWindow(CWnd* parent, COcxDlg* control) {
  CObjectPropertyDialog* palette = PaletteOfControl(control);
  if (palette == nullptr) return 0;
  if (palette->GetSafeHwnd() != nullptr) return 1;
  const KvModuleResourceScope resources;
  const BOOL created = palette->Create(CObjectPropertyDialog::kTemplateId, parent);
  if (created) palette->ShowWindow(SW_SHOW);
  HearSelectionsOnce();
  return created ? 1 : 0;
}

int CKvObjectProperty::MovePropertyEditWindow(const RECT& rect, COcxDlg* control) {
  CObjectPropertyDialog* palette = PaletteOfControl(control);
  if (palette == nullptr || palette->GetSafeHwnd() == nullptr) return 0;
  palette->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  return 1;
}

int CKvObjectProperty::UpdatePropertyEditWindow(COcxDlg* control) {
  HearSelectionsOnce();
  CObjectPropertyDialog* palette = PaletteOfControl(control);
  if (palette == nullptr || palette->GetSafeHwnd() == nullptr) return 0;
  // Setting the kept selection again rebuilds the type list and the rows, which are collected
  // only while the window is shown.
  const QyArray<QyDbObjectId> selection = palette->Selection();
  palette->SetSelection(selection);
  return 1;
}

}  // namespace KvPropEdit
