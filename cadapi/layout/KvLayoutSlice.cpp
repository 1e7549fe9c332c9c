#include "cadapi/layout/KvLayoutSlice.h"

#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

const KvClassRow kLayoutClasses[] = {
    {&QyDbViewport::rxInit, 62, _T("VIEWPORT"), _T("视口")},
    {&QyDbLayoutBackground::rxInit, 63, _T("LAYOUTBACKGROUND")},
    {&QyDbCustomBackground::Register, 64, _T("CUSTOMBACKGROUND")},
};

void ClassesRegistered() {
  QyDbViewport::desc()->setUpgrade(true);
  // The sheet and the custom background are drawn behind a layout's entities.
  QyDbLayoutBackground::desc()->setBackgroundEntity(true);
  QyDbCustomBackground::desc()->setBackgroundEntity(true);
}

}  // namespace

void KvLayoutDatabaseBuild::WblockViewport(QyDbEntity* viewport, QyDbDatabase* target,
                                           QyDbBlockTableRecord* modelSpace, QyDbIdMapping& mapping,
                                           QyDbIdMapping* callerMapping) {
#ifndef KV_SERVER_FAMILY
  Kv::WblockViewport(viewport, target, modelSpace, mapping, callerMapping);
#else
  KvDatabaseBuildService::WblockViewport(viewport, target, modelSpace, mapping, callerMapping);
#endif
}

KvStartSlice KvLayoutSlice() {
  KvStartSlice slice{.classes = kLayoutClasses, .classesRegistered = &ClassesRegistered};
#ifndef KV_SERVER_FAMILY
  static KvLayoutDatabaseBuild databaseBuild;
  slice.services.databaseBuild = &databaseBuild;
#endif
  return slice;
}
