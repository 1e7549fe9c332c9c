/*
 * Handles the label point and the picked vertices of a multi-point mark as one list for grips and
 * snaps, and the vertices alone for the extents. The functions keep no state and work directly on
 * the mark's fields.
 */
#include "plugins/cadtools/review/KvVertexMarkParts.h"

#include <algorithm>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/cadtools/review/CKvMultiPtBaseMark.h"
#include "plugins/cadtools/review/KvMarkParts.h"

namespace CKvReviewcomments {

void AppendVertexGrips(const CKvMultiPtBaseMark& mark, QyArray<QyGePoint3d>& points) {
  points.append(mark.m_labelPoint);
  for (const QyGePoint3d& point : mark.m_points) points.append(point);
}

// Indices follow the order of AppendVertexGrips: with three vertices, 3 moves the last one and 4
// does nothing. The label takes the whole offset, a vertex keeps its z.
void MoveVertexGrip(CKvMultiPtBaseMark& mark, int index, const QyGeVector3d& offset) {
  if (index == 0) {
    mark.m_labelPoint += offset;
  } else if (index > 0 && static_cast<size_t>(index) <= mark.m_points.size()) {
    QyGePoint3d& vertex = mark.m_points[static_cast<size_t>(index) - 1];
    vertex.x += offset.x;
    vertex.y += offset.y;
  }
}

void AddVertexBox(const std::vector<QyGePoint3d>& points, double step, QyDbExtents& extents) {
  if (points.empty()) return;
  // Starts from the first vertex, not from zero, so a cloud far from the origin is not stretched
  // to it. Vertices (0,0) and (4,2) with step 1 give (-1,-1) to (5,3).
  QyGePoint3d low(points[0].x, points[0].y, 0), high = low;
  for (const QyGePoint3d& point : points) {
    low.x = std::min(low.x, point.x);
    low.y = std::min(low.y, point.y);
    high.x = std::max(high.x, point.x);
    high.y = std::max(high.y, point.y);
  }
  extents.addPoint(QyGePoint3d(low.x - step, low.y - step, 0));
  extents.addPoint(QyGePoint3d(high.x + step, high.y + step, 0));
}

void AppendVertexSnaps(const CKvMultiPtBaseMark& mark, QyDb::OsnapMode mode,
                       QyArray<QyGePoint3d>& snapPoints) {
  if (mode != QyDb::kOsModeEnd) return;
  snapPoints.append(mark.m_labelPoint);
  for (const QyGePoint3d& point : mark.m_points) snapPoints.append(point);
}

void WriteCloudStep(QyDbDwgFiler* filer, double step) { filer->writeDouble(step); }

void ReadCloudStep(QyDbDwgFiler* filer, int version, double& step) {
  if (version >= kSecondVersion) filer->readDouble(&step);
}

}  // namespace CKvReviewcomments
