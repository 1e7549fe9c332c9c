/*
 * Holds the helpers that several marks share for filing, sizing and outlining. CloudStep first
 * settles a usable step for the whole outline, and AppendCloudEdge then places vertices edge by
 * edge with it.
 */
#include "plugins/cadtools/review/KvMarkParts.h"

#include <cmath>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/control/KvDraw.h"

namespace CKvReviewcomments {

double ViewPixels(long pixels) {
  return KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), pixels);
}

Qycore::ErrorStatus WriteEntityFields(const QyDbEntity& entity, QyDbDwgFiler* filer) {
  // Must match the count in ReadEntityFields, or all later fields would be read from the wrong
  // position.
  const int times = filer->filerType() == QyDb::kCustomEntityFiler ? 1 : 2;
  for (int i = 0; i < times; ++i) {
    const Qycore::ErrorStatus status = entity.QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus ReadEntityFields(QyDbEntity& entity, QyDbDwgFiler* filer) {
  const int times = filer->filerType() == QyDb::kCustomEntityFiler ? 1 : 2;
  for (int i = 0; i < times; ++i) {
    const Qycore::ErrorStatus status = entity.QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  return Qycore::eOk;
}

int ReadCount(QyDbDwgFiler* filer) {
  int count = 0;
  filer->readInt(&count);
  // Checked before use, so a damaged count cannot drive a huge loop or allocation.
  if (count < 0 || count > filer->itemsLeft()) return -1;
  return count;
}

double CloudStep(double asked, double outlineLength) {
  if (!std::isfinite(outlineLength) || outlineLength <= 0)
    return std::isfinite(asked) && asked > 0 ? asked : 1.0;
  const double floor = outlineLength * kMinStepPart;
  // For an outline 5000 long the floor is 5: an asked step of 2 becomes 5, while 20 stays. NaN and
  // infinity fail the test and take the floor.
  return std::isfinite(asked) && asked > floor ? asked : floor;
}

void AppendCloudEdge(QyDbPolyline& cloud, const QyGePoint3d& a, const QyGePoint3d& b, double step) {
  // An edge of 10 with step 4 gives n = 2.5 and vertices at 0, 4 and 8. An edge of no length gives
  // n = 0 and adds nothing, so k / n never divides by zero.
  const double n = a.distanceTo(b) / step;
  for (double k = 0; k < n; k += 1) {
    if (cloud.numVerts() >= kMaxCloudVertices) return;
    const QyGePoint3d at = a + (b - a) * (k / n);
    cloud.addVertexAt(cloud.numVerts(), QyGePoint2d(at.x, at.y), kCloudBulge, -1, -1);
  }
}

QyGePoint3d NearestVertex(const QyDbPolyline& outline, const QyGePoint3d& point) {
  QyGePoint3d nearest(-1, -1, 0);
  double best = 0;
  for (unsigned i = 0; i < outline.numVerts(); ++i) {
    QyGePoint2d at;
    outline.getPointAt(i, at);
    const double d = std::hypot(at.x - point.x, at.y - point.y);
    if (i == 0 || d < best) {
      best = d;
      nearest = QyGePoint3d(at.x, at.y, 0);
    }
  }
  return nearest;
}

}  // namespace CKvReviewcomments
