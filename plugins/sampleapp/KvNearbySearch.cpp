/*
 * Selects candidates with a crossing window around a point, measures each one and returns the ids
 * sorted by distance. The window is given in user coordinates, while all measuring is done in
 * world coordinates. DistanceOf both supplies the sort key and decides whether a candidate stays.
 */
#include "plugins/sampleapp/KvNearbySearch.h"

#include <map>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvSelectionIds.h"

namespace sampleapp {
namespace {

// How far the entity lies from the point; false when it lies farther than the radius.
bool DistanceOf(const QyDbEntity* entity, const QyGePoint3d& point, double radius,
                double& distance) {
  distance = 0.0;
  if (const auto* reference = QyDbBlockReference::cast(entity); reference != nullptr) {
    distance = reference->position().distanceTo(point);
  } else if (const auto* text = QyDbText::cast(entity); text != nullptr) {
    // Stands only when the extents cannot be read.
    distance = text->alignmentPoint().distanceTo(point);
    // The middle of what the text covers, where a reader sees it, whatever its alignment.
    QyDbExtents extents;
    if (text->getGeomExtents(extents) == Qycore::eOk) {
      const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
      const QyGePoint3d middle(low.x + (high.x - low.x) * 0.5, low.y + (high.y - low.y) * 0.5,
                               low.z + (high.z - low.z) * 0.5);
      distance = middle.distanceTo(point);
    }
  } else {
    // Kept without a radius test and at distance 0, so such entities rank ahead of any reference
    // or text that lies off the point.
    return true;
  }
  // The window's corners reach farther than the radius: at radius 10 they are about 14.14 away,
  // and what lies out there is dropped here.
  return distance <= radius;
}

}  // namespace

bool FindEntitiesNearPoint(const QyGePoint3d& point, const resbuf* filter, double radius,
                           QyArray<QyDbObjectId>& ids) {
  // Emptied before the first early return, so a failed call leaves no ids from an earlier search.
  ids.setLogicalLength(0);
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return false;
  // Point (5,5) with radius 2 gives the corners (7,7) and (3,3), both at the point's own height.
  const QyGeVector3d diagonal = (QyGeVector3d::kXAxis + QyGeVector3d::kYAxis) * radius;
  const QyGePoint3d first = KplDbgUtils::wcsToUcs(point + diagonal, database);
  const QyGePoint3d second = KplDbgUtils::wcsToUcs(point - diagonal, database);
  const double corner1[3] = {first.x, first.y, first.z};
  const double corner2[3] = {second.x, second.y, second.z};
  int32_t set[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_C"), corner1, corner2, filter, set) != KvRb::kNormal) return false;

  // Equal distances keep selection order: a multimap puts a new entry after its equals.
  std::multimap<double, QyDbObjectId> ranked;
  for (const QyDbObjectId& id : TakeSelection(set)) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    double distance = 0.0;
    if (DistanceOf(entity.object(), point, radius, distance)) ranked.emplace(distance, id);
  }
  for (const auto& [distance, id] : ranked) ids.append(id);
  return !ids.isEmpty();
}

}  // namespace sampleapp
