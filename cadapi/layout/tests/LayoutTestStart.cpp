#include "cadapi/layout/tests/LayoutTestStart.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

using KvTestStart::ClassRow;

// In the order, with the numbers and names of Kv::InitArx.
const ClassRow kLayoutClasses[] = {
    {&QyDbViewport::rxInit, 62, _T("VIEWPORT"), _T("视口")},
    {&QyDbLayoutBackground::rxInit, 63, _T("LAYOUTBACKGROUND")},
    {&QyDbCustomBackground::Register, 64, _T("CUSTOMBACKGROUND")},
};

}  // namespace

#ifndef KV_SERVER_FAMILY
namespace {
class ViewportsAsBlocks : public KvDatabaseBuildService {
 public:
  void WblockViewport(QyDbEntity* viewport, QyDbDatabase* target, QyDbBlockTableRecord* modelSpace,
                      QyDbIdMapping& mapping, QyDbIdMapping* callerMapping) override {
    Kv::WblockViewport(viewport, target, modelSpace, mapping, callerMapping);
  }
};
}  // namespace
#endif

void KvTestStart::Layout() {
  Text();
  Register(kLayoutClasses);
  QyDbViewport::desc()->setUpgrade(true);
  QyDbLayoutBackground::desc()->setBackgroundEntity(true);
  QyDbCustomBackground::desc()->setBackgroundEntity(true);
#ifndef KV_SERVER_FAMILY
  // A write block turns the desktop family's viewports into clipped blocks of what they show.
  static ViewportsAsBlocks viewports;
  KvServices::Install({.databaseBuild = &viewports});
#endif
}
