#include "cadapi/hatch/tests/HatchTestStart.h"

#include "cadapi/hatch/IntersectLineCircle.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyRxClass.h"

void KvTestStart::Hatch() {
  Text();
  // With the number and names of Kv::InitArx.
  QyDbHatch::rxInit(_T("HATCH"), 47, _T("填充"));
  QyDbHatch::desc()->setDynmainRegenType(1);
  QyDbHatch::desc()->setUpgrade(true);
  // The hatch's services, as Kv::InitArx installs them.
  KvServices::Install({.polylineIntersect = &IntersectLineCircleService()});
#ifndef KV_SERVER_FAMILY
  KvServices::Install({.blockExplode = &KvHatch::ExplodeService()});
#endif
}
