/*
 * Leaves viewports in a write block to the base service's own handling, passing all the arguments
 * through unchanged.
 */
#include "cadapi/layout/KvLayoutSlice.h"

void KvLayoutDatabaseBuild::WblockViewport(QyDbEntity* viewport, QyDbDatabase* target,
                                           QyDbBlockTableRecord* modelSpace, QyDbIdMapping& mapping,
                                           QyDbIdMapping* callerMapping) {
  KvDatabaseBuildService::WblockViewport(viewport, target, modelSpace, mapping, callerMapping);
}
