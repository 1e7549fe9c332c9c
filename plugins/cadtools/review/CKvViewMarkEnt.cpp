/*
 * Turns the rectangle between two stored corners into a polyline of equal arcs and adds the base
 * mark's label to it. The corners may be stored in any order, so each method that needs edges
 * takes the minimum and maximum first. Grip editing rewrites the two corners, and MakeCloud
 * derives the outline again from them and the step. The step is saved after the data of
 * CKvTwoPtBaseMark.
 */
#include "plugins/cadtools/review/CKvViewMarkEnt.h"

#include <algorithm>
#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/cadtools/review/KvMarkParts.h"

namespace CKvReviewcomments {

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvViewMarkEnt)
void CKvViewMarkEnt::rxInit(LPCTSTR, short, LPCTSTR) {}

// The arc length is fixed from the view when the mark is made and then travels with it through
// dwgOutFields and dwgInFields.
CKvViewMarkEnt::CKvViewMarkEnt() : m_cloudStep(ViewPixels(20)) {}
CKvViewMarkEnt::~CKvViewMarkEnt() = default;

QyRxObject* CKvViewMarkEnt::Create() { return new CKvViewMarkEnt(); }

QyDbPolyline* CKvViewMarkEnt::MakeCloud() const {
  const double minX = std::min(m_firstPoint.x, m_secondPoint.x);
  const double maxX = std::max(m_firstPoint.x, m_secondPoint.x);
  const double minY = std::min(m_firstPoint.y, m_secondPoint.y);
  const double maxY = std::max(m_firstPoint.y, m_secondPoint.y);
  // CloudStep receives the stored step and the rectangle's perimeter, 30 for one of 10 by 5. Its
  // result is used for this outline alone; m_cloudStep does not change.
  const double s = CloudStep(m_cloudStep, 2 * ((maxX - minX) + (maxY - minY)));
  const double nx = (maxX - minX) / s, ny = (maxY - minY) / s;
  // Each edge takes at most a quarter of the vertices a cloud may have.
  const double most = kMaxCloudVertices / 4;
  // Counting up rounds a partial step up, so a ratio of 2.5 gives 3. It also copes with ratios a
  // cast to int could not take: an infinite one stops at the cap and NaN gives 0.
  int columns = 0, rows = 0;
  while (columns < nx && columns < most) ++columns;
  while (rows < ny && rows < most) ++rows;
  auto cloud = std::make_unique<QyDbPolyline>();
  auto add = [&cloud](double x, double y) {
    cloud->addVertexAt(cloud->numVerts(), QyGePoint2d(x, y), kCloudBulge, -1, -1);
  };
  // The walk goes round in one direction, so the same bulge on each vertex turns the arcs to the
  // same side. For (0, 0) to (10, 5) and s = 2 there are 5 columns and 3 rows: the bottom has x 0
  // to 8, the right side y 0 to 4, the top x 8 back to 0, the left side y 4 down to 0. That makes
  // 16 vertices, ending at (0, 0) where it began.
  for (int i = 0; i < columns; ++i) add(minX + i * s, minY);
  for (int j = 0; j < rows; ++j) add(maxX, minY + j * s);
  for (int i = columns - 1; i >= 0; --i) add(minX + i * s, maxY);
  for (int j = rows - 1; j >= 0; --j) add(minX, minY + j * s);
  return cloud.release();
}

Qycore::ErrorStatus CKvViewMarkEnt::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  QyDbPolyline* cloud = MakeCloud();
  // The set holds the cloud before the label is built from it, and the caller frees both.
  entitySet.append(cloud);
  AppendLabelFor(*cloud, entitySet);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvViewMarkEnt::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = CKvTwoPtBaseMark::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  // The step follows the complete record of the two-point layer, so dwgInFields must likewise let
  // that layer read first.
  filer->writeInt(kFirstVersion);
  filer->writeDouble(m_cloudStep);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvViewMarkEnt::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = CKvTwoPtBaseMark::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  int version = 0;
  filer->readInt(&version);
  filer->readDouble(&m_cloudStep);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvViewMarkEnt::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                  QyArray<int>&) const {
  assertReadEnabled();
  const double minX = std::min(m_firstPoint.x, m_secondPoint.x);
  const double maxX = std::max(m_firstPoint.x, m_secondPoint.x);
  const double minY = std::min(m_firstPoint.y, m_secondPoint.y);
  const double maxY = std::max(m_firstPoint.y, m_secondPoint.y);
  // The order is a contract with moveGripPointsAt, whose cases are these positions: 0 the label, 1
  // to 4 the corners, 5 the centre.
  points.append(m_labelPoint);
  points.append(QyGePoint3d(maxX, maxY, 0));
  points.append(QyGePoint3d(maxX, minY, 0));
  points.append(QyGePoint3d(minX, minY, 0));
  points.append(QyGePoint3d(minX, maxY, 0));
  // The midpoint is the same whichever diagonal the two points hold.
  points.append(m_firstPoint + (m_secondPoint - m_firstPoint) * 0.5);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvViewMarkEnt::moveGripPointsAt(const QyArray<int>& indices,
                                                     const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() == 0) return Qycore::eOk;
  const double minX = std::min(m_firstPoint.x, m_secondPoint.x);
  const double maxX = std::max(m_firstPoint.x, m_secondPoint.x);
  const double minY = std::min(m_firstPoint.y, m_secondPoint.y);
  const double maxY = std::max(m_firstPoint.y, m_secondPoint.y);
  const double dx = offset.x, dy = offset.y, dz = offset.z;
  // Only the first index counts. A dragged corner is paired with the opposite one, which stays
  // put: with corners (0, 0) and (10, 5), moving grip 2 by (3, -1) stores (0, 5) and (13, -1).
  // Dragging past the fixed corner is fine, because the minimum and maximum are taken again at the
  // next use.
  switch (indices[0]) {
    case 1:
      m_firstPoint = QyGePoint3d(minX, minY, 0);
      m_secondPoint = QyGePoint3d(maxX + dx, maxY + dy, dz);
      break;
    case 2:
      m_firstPoint = QyGePoint3d(minX, maxY, 0);
      m_secondPoint = QyGePoint3d(maxX + dx, minY + dy, dz);
      break;
    case 3:
      m_firstPoint = QyGePoint3d(minX + dx, minY + dy, dz);
      m_secondPoint = QyGePoint3d(maxX, maxY, 0);
      break;
    case 4:
      m_firstPoint = QyGePoint3d(minX + dx, maxY + dy, dz);
      m_secondPoint = QyGePoint3d(maxX, minY, 0);
      break;
    // The centre grip shifts both points alike, so the size and the stored diagonal are kept,
    // while z is set to 0.
    case 5:
      m_firstPoint = QyGePoint3d(m_firstPoint.x + dx, m_firstPoint.y + dy, 0);
      m_secondPoint = QyGePoint3d(m_secondPoint.x + dx, m_secondPoint.y + dy, 0);
      break;
    default:
      // A label drag leaves the rectangle where it is, though the points are rewritten as its low
      // and high corners.
      if (indices[0] == 0) m_labelPoint += offset;
      m_firstPoint = QyGePoint3d(minX, minY, 0);
      m_secondPoint = QyGePoint3d(maxX, maxY, 0);
      break;
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvViewMarkEnt::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  CKvBaseMark::getGeomExtents(extents);
  // The box is widened by one stored step on each side to leave room for arcs that reach beyond
  // the rectangle.
  const double s = m_cloudStep;
  extents.addPoint(QyGePoint3d(std::min(m_firstPoint.x, m_secondPoint.x) - s,
                               std::min(m_firstPoint.y, m_secondPoint.y) - s, 0));
  extents.addPoint(QyGePoint3d(std::max(m_firstPoint.x, m_secondPoint.x) + s,
                               std::max(m_firstPoint.y, m_secondPoint.y) + s, 0));
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvViewMarkEnt::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                   const QyGePoint3d&, const QyGeMatrix3d&,
                                                   QyArray<QyGePoint3d>& snapPoints,
                                                   QyArray<int>&) const {
  assertReadEnabled();
  // The mode test is in AppendEndSnaps; the cloud's own vertices are not offered as snaps.
  AppendEndSnaps(mode, snapPoints);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
