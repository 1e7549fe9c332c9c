/*
 * Stores the clip of a block reference and turns it into a test of which entities the clip lets
 * through. QyDbSpatialFilter is the database object: its setters and getters check for write or
 * read access and then work on the QyDbSpatialFilterImp it owns, where the data lives.
 * MakeClipFilter combines the stored matrices with the caller's transform and copies the boundary
 * into a KvFilter, so later changes to the stored filter do not reach a clip already made.
 * KvFilter works in boundary coordinates: geometry is carried there first, then compared with the
 * widened polygon or the plain bounding box.
 */
#include "cadapi/database/QyDbSpatialFilter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyRxClass.h"
#include "kernel/space/KvClip.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* MakeSpatialFilter() { return new QyDbSpatialFilter(); }

// Slack of the box overlap test, in boundary coordinates.
constexpr double kTolerance = 1e-6;
// The polygon is widened a little, so that geometry on the boundary counts as inside.
constexpr double kPolygonScale = 1.001;

// Sixteen doubles, row by row; ReadMatrix must keep the same order.
void WriteMatrix(QyDbDwgFiler* filer, const QyGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) filer->writeDouble(matrix(row, column));
  }
}

void ReadMatrix(QyDbDwgFiler* filer, QyGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) filer->readDouble(&matrix(row, column));
  }
}

// Whether the entity's class is exactly the named one; derived classes do not count.
bool IsExactly(const QyDbEntity* entity, LPCTSTR name) {
  const QyRxClass* cls = entity->isA();
  return cls != nullptr && CString(cls->name()) == name;
}

bool IsKindOf(const QyDbEntity* entity, LPCTSTR name) {
  // The class is looked up by name at run time, so a class that is not registered simply gives
  // false. Unlike IsExactly, derived classes count here.
  const QyRxClass* cls = Kv::ClassDictionaryAt(CString(name));
  return cls != nullptr && KvRx::IsObjectOf(entity, cls);
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbFilter, QyDbObject, nullptr)
QYRX_DEFINE_MEMBERS(QyDbSpatialFilter, QyDbFilter, &MakeSpatialFilter)

ErrorStatus QyDbFilter::dwgInFields(QyDbDwgFiler* filer) {
  modifyStep();
  return QyDbObject::dwgInFields(filer);
}

ErrorStatus QyDbFilter::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  return QyDbObject::dwgOutFields(filer);
}

void* QyDbSpatialFilterImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }

void QyDbSpatialFilterImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

// The order of these writes is the stored format, and dwgInFields has to read in the same order.
// The point count goes before the points because the reader needs it to know where the matrices
// begin.
ErrorStatus QyDbSpatialFilterImp::dwgOutFields(QyDbDwgFiler* filer) const {
  filer->writeVector3d(m_normal);
  filer->writeBool(m_frontClipEnabled);
  filer->writeBool(m_backClipEnabled);
  filer->writeDouble(m_frontClipDist);
  filer->writeDouble(m_backClipDist);
  filer->writePoint3d(m_origin);
  filer->writeBool(m_enabled);
  filer->writeInt(m_boundary.length());
  for (const QyGePoint2d& point : m_boundary) filer->writePoint2d(point);
  WriteMatrix(filer, m_inverseBlock);
  WriteMatrix(filer, m_clipBound);
  return Qycore::eOk;
}

ErrorStatus QyDbSpatialFilterImp::dwgInFields(QyDbDwgFiler* filer) {
  // Points are appended below, so without this a second read into the same object would add to the
  // old boundary.
  m_boundary.removeAll();
  filer->readVector3d(&m_normal);
  filer->readBool(&m_frontClipEnabled);
  filer->readBool(&m_backClipEnabled);
  filer->readDouble(&m_frontClipDist);
  filer->readDouble(&m_backClipDist);
  filer->readPoint3d(&m_origin);
  filer->readBool(&m_enabled);
  int count = 0;
  filer->readInt(&count);
  // The count comes from the filed data, so it is checked before it drives the loop. A refused
  // count leaves the boundary empty and the matrices as they were, while the fields read above
  // have already changed.
  if (!Kv::FiledCountFits(filer, count)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    QyGePoint2d point;
    filer->readPoint2d(&point);
    // Stops at the first failed read, so no point that was not really read gets into the boundary.
    if (filer->filerStatus() != Qycore::eOk) return filer->filerStatus();
    m_boundary.append(point);
  }
  ReadMatrix(filer, m_inverseBlock);
  ReadMatrix(filer, m_clipBound);
  return filer->filerStatus();
}

void QyDbSpatialFilterImp::transformBy(const QyGeMatrix3d& matrix) {
  m_origin.transformBy(matrix);
  for (QyGePoint2d& point : m_boundary) {
    // The boundary is flat, so the z that the matrix produces is dropped: a move by (5, 0, 2)
    // takes (1, 1) to (6, 1).
    QyGePoint3d moved(point.x, point.y, 0);
    moved.transformBy(matrix);
    point = QyGePoint2d(moved.x, moved.y);
  }
}

KvFilter* QyDbSpatialFilterImp::MakeClipFilter(const QyGeMatrix3d& transform,
                                               KvFilter* existing) const {
  if (m_boundary.length() < 2) return nullptr;
  // The product applies from right to left: the caller's transform first, then the inverse of the
  // inverse-block matrix, then the clip-bound matrix.
  const QyGeMatrix3d matrix = m_clipBound * m_inverseBlock.inverse() * transform;
  double minX = m_boundary[0].x, maxX = minX, minY = m_boundary[0].y, maxY = minY;
  for (const QyGePoint2d& point : m_boundary) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
  QyArray<QyGePoint2d> points = m_boundary;
  // Two points may be any opposite corners, so the rectangle is built from the least and greatest
  // values, in order around its edge. Points (4, 1) and (0, 3) give (0, 1), (0, 3), (4, 3), (4,
  // 1).
  if (points.length() == 2) {
    points.removeAll();
    points.append(QyGePoint2d(minX, minY));
    points.append(QyGePoint2d(minX, maxY));
    points.append(QyGePoint2d(maxX, maxY));
    points.append(QyGePoint2d(maxX, minY));
  }
  const KvFilter made(QyGePoint2d(minX, minY), QyGePoint2d(maxX, maxY), matrix, points, m_inverted,
                      const_cast<QyDbSpatialFilterImp*>(this));
  // Without a given clip the caller owns the new one. A given clip is overwritten in place, so
  // pointers to it stay valid.
  if (existing == nullptr) return new KvFilter(made);
  *existing = made;
  return existing;
}

// The data object lives exactly as long as the filter, so the accessors use it without a null
// test.
QyDbSpatialFilter::QyDbSpatialFilter() : m_filterImp(new QyDbSpatialFilterImp()) {}

QyDbSpatialFilter::~QyDbSpatialFilter() { delete m_filterImp; }

ErrorStatus QyDbSpatialFilter::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbFilter::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  return m_filterImp->dwgOutFields(filer);
}

ErrorStatus QyDbSpatialFilter::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbFilter::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  return m_filterImp->dwgInFields(filer);
}

ErrorStatus QyDbSpatialFilter::setNormal(const QyGeVector3d& normal) {
  modifyStep();
  m_filterImp->setNormal(normal);
  return Qycore::eOk;
}

void QyDbSpatialFilter::setFrontClipEnabled(bool on) {
  modifyStep();
  m_filterImp->setFrontClipEnabled(on);
}

void QyDbSpatialFilter::setBackClipDistEnabled(bool on) {
  modifyStep();
  m_filterImp->setBackClipDistEnabled(on);
}

void QyDbSpatialFilter::setFrontClipDist(double distance) {
  modifyStep();
  m_filterImp->setFrontClipDist(distance);
}

void QyDbSpatialFilter::setBackClipDist(double distance) {
  modifyStep();
  m_filterImp->setBackClipDist(distance);
}

void QyDbSpatialFilter::setOrigin(QyGePoint3d origin) {
  modifyStep();
  m_filterImp->setOrigin(origin);
}

void QyDbSpatialFilter::setEnable(bool on) {
  modifyStep();
  m_filterImp->setEnable(on);
}

void QyDbSpatialFilter::setBoundary(const QyArray<QyGePoint2d>& points) {
  modifyStep();
  m_filterImp->setBoundary(points);
}

void QyDbSpatialFilter::setInverseblockmat(const QyGeMatrix3d& matrix) {
  modifyStep();
  m_filterImp->setInverseblockmat(matrix);
}

void QyDbSpatialFilter::setClipboundmat(const QyGeMatrix3d& matrix) {
  modifyStep();
  m_filterImp->setClipboundmat(matrix);
}

QyGeVector3d QyDbSpatialFilter::normal() const {
  assertReadEnabled();
  return m_filterImp->m_normal;
}

bool QyDbSpatialFilter::frontClipEnabled() const {
  assertReadEnabled();
  return m_filterImp->m_frontClipEnabled;
}

bool QyDbSpatialFilter::backClipDistEnabled() const {
  assertReadEnabled();
  return m_filterImp->m_backClipEnabled;
}

double QyDbSpatialFilter::frontClipDist() const {
  assertReadEnabled();
  return m_filterImp->m_frontClipDist;
}

double QyDbSpatialFilter::backClipDist() const {
  assertReadEnabled();
  return m_filterImp->m_backClipDist;
}

QyGePoint3d QyDbSpatialFilter::origin() const {
  assertReadEnabled();
  return m_filterImp->m_origin;
}

bool QyDbSpatialFilter::isEnabled() const {
  assertReadEnabled();
  return m_filterImp->m_enabled;
}

void QyDbSpatialFilter::boundary(QyArray<QyGePoint2d>& points) const {
  assertReadEnabled();
  points = m_filterImp->m_boundary;
}

QyGeMatrix3d QyDbSpatialFilter::inverseblockmat() const {
  assertReadEnabled();
  return m_filterImp->m_inverseBlock;
}

QyGeMatrix3d QyDbSpatialFilter::clipboundmat() const {
  assertReadEnabled();
  return m_filterImp->m_clipBound;
}

bool QyDbSpatialFilter::isFilterInverted() const {
  assertReadEnabled();
  return m_filterImp->m_inverted;
}

void QyDbSpatialFilter::setFilterInverted(bool on) {
  modifyStep();
  // The flag takes no part in filing, so a new filter filled by dwgInFields is not inverted,
  // whatever its source was.
  m_filterImp->m_inverted = on;
}

ErrorStatus QyDbSpatialFilter::transformBy(const QyGeMatrix3d& matrix) {
  modifyStep();
  m_filterImp->transformBy(matrix);
  return Qycore::eOk;
}

KvFilter::KvFilter(const QyGePoint2d& minCorner, const QyGePoint2d& maxCorner,
                   const QyGeMatrix3d& matrix, const QyArray<QyGePoint2d>& boundary, bool inverted,
                   QyDbSpatialFilterImp* owner)
    : m_minCorner(minCorner),
      m_maxCorner(maxCorner),
      m_matrix(matrix),
      m_polygon(boundary),
      m_inverted(inverted),
      m_owner(owner) {
  // Fewer than three points enclose no area and are kept unscaled.
  if (m_polygon.length() < 3) return;
  double minX = m_polygon[0].x, maxX = minX, minY = m_polygon[0].y, maxY = minY;
  for (const QyGePoint2d& point : m_polygon) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
  // Each point moves away from the centre of the box by one thousandth of its distance. For a
  // square from 0 to 10 the centre is 5, so 10 becomes 10.005 and 0 becomes -0.005.
  const double centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
  for (QyGePoint2d& point : m_polygon) {
    point = QyGePoint2d(centreX + (point.x - centreX) * kPolygonScale,
                        centreY + (point.y - centreY) * kPolygonScale);
  }
}

bool KvFilter::GetClipPolygon(QyArray<QyGePoint2d>& points, bool withCorners) const {
  if (m_polygon.length() < 3) return false;
  // The stored matrix leads into boundary coordinates, so its inverse brings the polygon back out.
  const QyGeMatrix3d back = m_matrix.inverse();
  // The array may already hold points of the caller. Remembering where this polygon starts lets
  // the closing test compare its own first point, not the first of the array.
  const int32_t first = points.length();
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int32_t i = 0; i < m_polygon.length(); ++i) {
    QyGePoint3d mapped(m_polygon[i].x, m_polygon[i].y, 0);
    mapped.transformBy(back);
    points.append(QyGePoint2d(mapped.x, mapped.y));
    if (i == 0 || mapped.x < minX) minX = mapped.x;
    if (i == 0 || mapped.y < minY) minY = mapped.y;
    if (i == 0 || mapped.x > maxX) maxX = mapped.x;
    if (i == 0 || mapped.y > maxY) maxY = mapped.y;
  }
  // A polygon that already ends where it began gets no second closing point. An open triangle
  // therefore adds four points, or six with the corners.
  if (!points[first].isEqualTo(points.last())) points.append(points[first]);
  if (withCorners) {
    points.append(QyGePoint2d(minX, minY));
    points.append(QyGePoint2d(maxX, maxY));
  }
  return true;
}

// Boxes that merely touch count as overlapping, and so do boxes apart by less than the tolerance:
// with a clip ending at x = 10, a box starting at 10.0000005 still overlaps.
bool KvFilter::OverlapsCorners(double minX, double minY, double maxX, double maxY) const {
  if (minX - kTolerance > m_maxCorner.x || m_minCorner.x > maxX + kTolerance) return false;
  if (minY - kTolerance > m_maxCorner.y || m_minCorner.y > maxY + kTolerance) return false;
  return true;
}

// Looks at x and y only, so the depth of the point along the boundary's normal has no influence.
bool KvFilter::Inside(const QyGePoint3d& point) const {
  const std::vector<QyGePoint2d> polygon(m_polygon.begin(), m_polygon.end());
  return KvT::PointInPolyline(polygon, point.x, point.y);
}

bool KvFilter::IsEntityInClip(const QyDbEntity* entity, const QyGeMatrix3d& toBlock,
                              bool entirely) const {
  // This comes before the null test, so an inverted clip answers true even without an entity.
  if (m_inverted) return true;
  if (entity == nullptr) return false;
  const int32_t n = m_polygon.length();
  // Only these two exact classes are measured through a transformed clone; classes derived from
  // them take the extents path further down. The `entirely` flag is not consulted in this branch.
  if (IsExactly(entity, _T("QyDbLine")) || IsExactly(entity, _T("QyDbPolyline"))) {
    std::unique_ptr<QyRxObject> made(entity->clone());
    QyDbEntity* clone = QyDbEntity::cast(made.get());
    if (clone == nullptr) return false;
    // The entity itself must stay unchanged, so the clone is moved, first into the block and then
    // into the boundary's plane. The smart pointer deletes it on every return.
    clone->transformBy(toBlock);
    clone->transformBy(m_matrix);
    // A rectangle made from two points has four points, so it is tested by its box, as is every
    // boundary of up to four points. Larger polygons need both ends inside.
    if (n > 4) {
      QyGePoint3d start, end;
      if (!KvServices::Clip().CurveEnds(clone, start, end)) return false;
      return Inside(start) && Inside(end);
    }
    QyDbExtents extents;
    if (clone->getGeomExtents(extents) != Qycore::eOk) return false;
    return OverlapsCorners(extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x,
                           extents.maxPoint().y);
  }
  QyDbExtents extents;
  ErrorStatus status = Qycore::eNotApplicable;
  if (IsKindOf(entity, _T("QyDbBlockReference")))
    status = KvServices::Clip().ExtentsWithoutClip(entity, extents);
  else
    status = entity->getGeomExtents(extents);
  if (status != Qycore::eOk) return false;
  // Here only the two extreme corners are carried into the boundary's plane, not the entity.
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  low.transformBy(toBlock).transformBy(m_matrix);
  high.transformBy(toBlock).transformBy(m_matrix);
  if (n > 4) return entirely ? Inside(low) && Inside(high) : Inside(low) || Inside(high);
  // The matrices may swap the corners: a mirror in x turns 2 and 5 into -2 and -5, so the values
  // are sorted again into -5 and -2 before the box test.
  const double minX = std::min(low.x, high.x), maxX = std::max(low.x, high.x);
  const double minY = std::min(low.y, high.y), maxY = std::max(low.y, high.y);
  // Full containment is tested against the unwidened corners and without tolerance, so it is
  // stricter than the overlap test below.
  if (entirely) {
    return minX >= m_minCorner.x && maxX <= m_maxCorner.x && minY >= m_minCorner.y &&
           maxY <= m_maxCorner.y;
  }
  return OverlapsCorners(minX, minY, maxX, maxY);
}
