#include "cadapi/entities/KvEntitiesSliceFamily.h"
#include "cadapi/entities/QyDbShape.h"
#include "cadapi/entities/QyDbXline.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

const KvClassRow kDesktopClasses[] = {
    {&QyDbXline::rxInit, 39, _T("XLINE"), _T("X射线")},
    {&QyDbRay::rxInit, 101, _T("RAY"), _T("射线")},
    {&QyDbShape::rxInit, 103, _T("SHAPE")},
};

}  // namespace

std::span<const KvClassRow> KvEntitiesSliceFamily::Classes() { return kDesktopClasses; }

void KvEntitiesSliceFamily::ClassesRegistered() {
  QyDbXline::desc()->setDynmainRegenType(1);
  QyDbShape::desc()->setDynmainRegenType(1);
}
