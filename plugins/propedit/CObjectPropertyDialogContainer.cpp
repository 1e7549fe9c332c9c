#include "plugins/propedit/CObjectPropertyDialogContainer.h"

#include "cadapi/editor/QyApDocument.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CObjectPropertyDialog.h"

namespace KvPropEdit {

CObjectPropertyDialogContainer::~CObjectPropertyDialogContainer() { clear(); }

void CObjectPropertyDialogContainer::deleteData(CObjectPropertyDialog* palette) { delete palette; }

CObjectPropertyDialog* CObjectPropertyDialogContainer::createData(QyApDocument* document) {
  if (document == nullptr) return nullptr;
  COcxDlg* control = KvDraw::GetOcxHandleFormDatabase(document->database());
  if (control == nullptr) return nullptr;
  return new CObjectPropertyDialog(control);
}

}  // namespace KvPropEdit
