// An entity's display units handed to a web drawer.
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/space/KvVboDrawInterface.h"

// Walks the linked list of units under the entity's display control and passes each to the drawer
// in list order; the matrix goes along unapplied. Without a control, or with one no longer shown,
// nothing is drawn.
void QyDbEntity::GetDisplayWebData(KvVboDrawInterface* drawer, KvDocBase* document,
                                   const QyGeMatrix3d* matrix) const {
  if (drawer == nullptr) return;
  const KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(this);
  if (control == nullptr || !control->IsStillShown()) return;
  // Without a document the units are still drawn, with a null block source.
  const SpaceBlockSource* blocks = document != nullptr ? document->DispalyTable() : nullptr;
  for (SpaceData::stuGraphUnit* unit = SpaceData::getStart(control->GetDisplayData());
       unit != nullptr; unit = unit->next)
    drawer->DrawGraphUnit(unit, blocks, matrix);
}
