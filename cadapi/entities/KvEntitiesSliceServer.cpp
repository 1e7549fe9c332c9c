#include "cadapi/entities/KvEntitiesSliceFamily.h"
#include "cadapi/entities/QyDb3dPolyline.h"

namespace {

const KvClassRow kServerClasses[] = {
    {&QyDb3dPolyline::rxInit, 103, _T("POLYLINE")},
};

}  // namespace

std::span<const KvClassRow> KvEntitiesSliceFamily::Classes() { return kServerClasses; }

void KvEntitiesSliceFamily::ClassesRegistered() {}
