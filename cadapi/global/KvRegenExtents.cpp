/*
 * Picks the display a layout is drawn into and settles a null id on the way, writing the current
 * layout's id back so that the caller can open the layout afterwards.
 */
#include "cadapi/global/KvRegenExtents.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtentsDetail.h"

void* KvRegenExtentsDetail::LayoutDisplay(KvDocArx* document, QyDbDatabase* database,
                                          QyDbObjectId& layoutId) {
  if (layoutId.isNull()) {
    layoutId = database->currentLayoutId();
    return document->DisplayHandle();
  }
  if (KvLayoutViewportComponent* component = QyDbLayoutImp::GetViewprotComponent(layoutId))
    return component->DisplayHandle();
  return nullptr;
}
