// The server family's regeneration and zoom to the extents.
#include "cadapi/global/KvRegenExtents.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtentsDetail.h"
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "platform/server/KvPlatformData.h"

void Kv::Regen(KvDocArx* document, double scale, unsigned colour, const QyDbObjectId& layoutId,
               bool keepGraphUnits, bool instances) {
  KvDocArx* doc = document != nullptr ? document : Kv::ActiveArxDoc();
  QyDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  if (db == nullptr) return;
  KvTimeObject* watch = KvPlatformData::Timer();
  // The watch is optional, so it is tested here and again at the end. It restarts before the
  // layout is looked up, which makes that part of the measured time; a call that gives up below
  // reports none.
  if (watch != nullptr) watch->ReSetTimer();
  QyDbObjectId id = layoutId;
  // A null id comes back as the current layout's, which is what gets opened next.
  void* display = KvRegenExtentsDetail::LayoutDisplay(doc, db, id);
  QyDbObjectId block;
  {
    QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForRead);
    if (layout.openStatus() != Qycore::eOk) return;
    block = layout->getBlockTableRecordId();
  }
  // Checked after the layout is closed. Only the display data is rebuilt from here; this function
  // does not recalculate the view.
  if (display == nullptr || block.isNull()) return;
  // A space's own display data: the space is its own outer space.
  KvBulidSpaceDataOpt::Do(display, block, block, keepGraphUnits, colour, instances, nullptr,
                          doc->QyApDoc(), scale);
  if (watch != nullptr) watch->OutLasetTimer("Kv::Regen");
}

bool Kv::ZoomE(QyApDocument* document, bool& changed) {
  changed = false;
  KvDocArx* doc = document != nullptr ? document->Doc() : Kv::ActiveArxDoc();
  QyDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  if (db == nullptr || doc->DisplayHandle() == nullptr) return false;
  // Takes the space straight from the document, so no layout has to be opened, and leaves the
  // measuring and zooming to the four-argument ZoomE.
  const QyDbObjectId space = doc->GetCurLayoutBlockTableRecordId();
  if (space.isNull()) return false;
  return Kv::ZoomE(doc->DisplayHandle(), space, changed, db);
}
