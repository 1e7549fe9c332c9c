/*
 * Passes a viewport met by a write block on to Kv::WblockViewport with its arguments unchanged,
 * adding no state or checks.
 */
#include "cadapi/layout/KvLayoutSlice.h"
#include "cadapi/layout/QyDbViewport.h"

void KvLayoutDatabaseBuild::WblockViewport(QyDbEntity* viewport, QyDbDatabase* target,
                                           QyDbBlockTableRecord* modelSpace, QyDbIdMapping& mapping,
                                           QyDbIdMapping* callerMapping) {
  Kv::WblockViewport(viewport, target, modelSpace, mapping, callerMapping);
}
