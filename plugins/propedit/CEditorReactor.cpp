/*
 * Routes a selection change from its database to the owning document and on to that document's
 * palette, passing the new ids alone.
 */
#include "plugins/propedit/CEditorReactor.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/PropEditGlobals.h"

namespace KvPropEdit {

void CEditorReactor::selectModified(QyDbDatabase* database, const QyArray<QyDbObjectId>& previous,
                                    const QyArray<QyDbObjectId>& current, bool flag,
                                    const QyGePoint3d* first, const QyGePoint3d* second) {
  (void)previous;
  (void)flag;
  (void)first;
  (void)second;
  if (!KvDraw::IsEnablePropertyEditWindow() || database == nullptr) return;
  CObjectPropertyDialog* palette = PaletteOf(Kv::qyDocManager()->document(database));
  // A palette object can exist while its window does not; the change is then dropped here, not
  // stored for later.
  if (palette != nullptr && palette->GetSafeHwnd() != nullptr) palette->SetSelection(current);
}

}  // namespace KvPropEdit
