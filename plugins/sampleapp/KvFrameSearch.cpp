#include "plugins/sampleapp/KvFrameSearch.h"

#include <cmath>
#include <set>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"

namespace sampleapp {
namespace {

// Exact comparison on purpose: a corner off by the last bit is no drawn sheet border.
bool IsAxisRectangle(const QyDbPolyline* polyline) {
  if (polyline->numVerts() != 4) return false;
  QyGePoint3d p[4];
  for (unsigned int i = 0; i < 4; ++i) {
    if (polyline->getPointAt(i, p[i]) != Qycore::eOk) return false;
  }
  const bool a = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  const bool b = p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y;
  return a || b;
}

bool StrictlyInside(const QyDbExtents& inner, const QyDbExtents& outer) {
  const QyGePoint3d imin = inner.minPoint(), imax = inner.maxPoint();
  const QyGePoint3d omin = outer.minPoint(), omax = outer.maxPoint();
  return omax.x > imax.x && omax.y > imax.y && imin.x > omin.x && imin.y > omin.y;
}

std::set<QyDbObjectId> SelectPolylines(const std::vector<CString>& layers) {
  std::set<QyDbObjectId> candidates;
  for (const CString& layer : layers) {
    // The entity type goes in as 5020: a leading 0 would end the list at once.
    resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("LWPOLYLINE"), 8, layer.GetString(), 0);
    KplDbgSelSet selection;
    selection.allSelect(filter);
    Kv::qyutRelRb(filter);
    QyArray<QyDbObjectId> ids;
    selection.asArray(ids);
    for (int32_t i = 0; i < ids.length(); ++i) candidates.insert(ids[i]);
  }
  return candidates;
}

bool IsAxisVector(const QyGeVector3d& v) {
  const double x = std::fabs(v.dotProduct(QyGeVector3d::kXAxis));
  const double y = std::fabs(v.dotProduct(QyGeVector3d::kYAxis));
  return std::fabs(x - 1) < 1e-4 || std::fabs(y - 1) < 1e-4;
}

// A polyline whose first two edges meet at a right angle along the axes.
bool HasAxisCorner(const QyDbPolyline* polyline) {
  if (polyline->numVerts() < 3) return false;
  QyGePoint3d p0, p1, p2;
  if (polyline->getPointAt(0, p0) != Qycore::eOk || polyline->getPointAt(1, p1) != Qycore::eOk ||
      polyline->getPointAt(2, p2) != Qycore::eOk)
    return false;
  const QyGeVector3d u = (p0 - p1).normal(), v = (p2 - p1).normal();
  return IsAxisVector(u) && IsAxisVector(v) && std::fabs(u.dotProduct(v)) < 1e-4;
}

bool OnShownLayer(const QyDbEntity* entity) {
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
  return layer.openStatus() == Qycore::eOk && !layer->isFrozen() && !layer->isOff();
}

bool CandidateExtents(const QyDbEntity* entity, QyDbExtents& extents) {
  if (entity->visibility() == QyDb::kInvisible || !OnShownLayer(entity)) return false;
  if (const QyDbPolyline* polyline = QyDbPolyline::cast(entity)) {
    if (!HasAxisCorner(polyline)) return false;
  } else if (QyDbBlockReference::cast(entity) == nullptr) {
    return false;
  }
  return entity->getGeomExtents(extents) == Qycore::eOk;
}

bool MatchesSize(const QyDbExtents& extents, const std::vector<std::pair<double, double>>& sizes,
                 double tolerance) {
  const double width = std::fabs(extents.minPoint().x - extents.maxPoint().x);
  const double height = std::fabs(extents.minPoint().y - extents.maxPoint().y);
  for (const auto& [w, h] : sizes) {
    if (std::fabs(width - w) < tolerance && std::fabs(height - h) < tolerance) return true;
  }
  return false;
}

bool Output(const std::vector<QyDbExtents>& frames, KvResbuf* output) {
  if (frames.empty()) return false;
  if (output != nullptr) {
    for (const QyDbExtents& frame : frames) {
      output->AddPoint(frame.minPoint());
      output->AddPoint(frame.maxPoint());
    }
  }
  return true;
}

}  // namespace

void FindPictureFrames(const std::vector<CString>& layers, std::vector<QyDbExtents>& result) {
  std::set<QyDbObjectId> candidates = SelectPolylines(layers);
  std::vector<std::pair<QyDbObjectId, QyDbExtents>> frames;
  for (const QyDbObjectId& id : candidates) {
    QyDbObjectPointer<QyDbPolyline> polyline(id, QyDb::kForRead);
    if (polyline.openStatus() != Qycore::eOk || !IsAxisRectangle(polyline.object())) continue;
    QyDbExtents extents;
    if (polyline->getGeomExtents(extents) != Qycore::eOk) continue;
    frames.emplace_back(id, extents);
  }
  std::vector<bool> dropped(frames.size(), false);
  for (size_t o = 0; o < frames.size(); ++o) {
    if (dropped[o]) continue;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (i == o || dropped[i]) continue;
      if (StrictlyInside(frames[i].second, frames[o].second)) dropped[i] = true;
    }
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!dropped[i]) result.push_back(frames[i].second);
  }
}

void FindFramesBySize(const std::vector<std::pair<double, double>>& sizes, double tolerance,
                      std::vector<QyDbExtents>& result) {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) return;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbExtents extents;
    if (CandidateExtents(entity.object(), extents) && MatchesSize(extents, sizes, tolerance))
      result.push_back(extents);
  }
  delete iterator;
}

bool SearchPictureFrameFunction(const KvResbuf* input, KvResbuf* output) {
  CString layer;
  if (input == nullptr || !input->AtString(0, layer) || layer.IsEmpty()) return false;
  std::vector<QyDbExtents> frames;
  FindPictureFrames({layer}, frames);
  return Output(frames, output);
}

bool SearchFrameBySizeFunction(const KvResbuf* input, KvResbuf* output) {
  if (input == nullptr) return false;
  const double tolerance = input->AtDouble(0);
  const int32_t count = input->AtLong(1);
  std::vector<std::pair<double, double>> sizes;
  for (int32_t k = 0; k < count && 2 + 2 * k < input->GetCount(); ++k)
    sizes.emplace_back(input->AtDouble(2 + 2 * k), input->AtDouble(3 + 2 * k));
  std::vector<QyDbExtents> frames;
  FindFramesBySize(sizes, tolerance, frames);
  return Output(frames, output);
}

}  // namespace sampleapp
