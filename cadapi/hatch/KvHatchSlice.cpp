/*
 * Gathers what the start-up needs from the hatch folder: the class row, the settings applied to
 * the class descriptor, and the services offered to other folders.
 */
#include "cadapi/hatch/KvHatchSlice.h"

#include "cadapi/hatch/IntersectLineCircle.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/win/KvFamily.h"

namespace {

const KvClassRow kHatchClasses[] = {
    {&QyDbHatch::rxInit, 47, _T("HATCH"), _T("填充")},
};

void ClassesRegistered() {
  QyDbHatch::desc()->setDynmainRegenType(1);
  QyDbHatch::desc()->setUpgrade(true);
}

KvServices::Set HatchServices() {
  KvServices::Set services;
  services.polylineIntersect = &IntersectLineCircleService();
  // The server family leaves blockExplode at the default that KvServices::Set gives it.
  if constexpr (!kv::kServerFamily) services.blockExplode = &KvHatch::ExplodeService();
  return services;
}

}  // namespace

KvStartSlice KvHatchSlice() {
  return {.classes = kHatchClasses,
          .classesRegistered = &ClassesRegistered,
          .services = HatchServices()};
}
