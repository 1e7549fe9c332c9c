/*
 * Gives the three-point dimensions their entity behaviour by pairing an access check with a call
 * into the shared KvThreePoints. Methods that only read make the read check first, and methods
 * that change a point make the write check first, so the points are not touched before the entity
 * has been asked for that access. The geometry and the record layout live in KvThreePoints, and a
 * change to either belongs there.
 */
#include "plugins/annotate/KvThreePointDimension.h"

using Qycore::ErrorStatus;

KvThreePointDimension::KvThreePointDimension() = default;
KvThreePointDimension::~KvThreePointDimension() = default;

const QyGePoint3d& KvThreePointDimension::point1() const {
  assertReadEnabled();
  return m_points.point1;
}
const QyGePoint3d& KvThreePointDimension::point2() const {
  assertReadEnabled();
  return m_points.point2;
}
const QyGePoint3d& KvThreePointDimension::point3() const {
  assertReadEnabled();
  return m_points.point3;
}
void KvThreePointDimension::setPoint1(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_points.point1 = point;
}
void KvThreePointDimension::setPoint2(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_points.point2 = point;
}
void KvThreePointDimension::setPoint3(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_points.point3 = point;
}

ErrorStatus KvThreePointDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  return m_points.fileOut(*this, filer);
}

ErrorStatus KvThreePointDimension::dwgInFields(QyDbDwgFiler* filer) {
  // Filing in replaces the points, so this is a graphics change like a grip move or a
  // transformation.
  AssertWrite(ChangeKind::kGraphics);
  return m_points.fileIn(*this, filer);
}

ErrorStatus KvThreePointDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                 QyArray<int>&) const {
  assertReadEnabled();
  // Only the points are filled in. Their order gives the indices that moveGripPointsAt receives:
  // 0, 1, 2 for point1, point2, point3.
  m_points.grips(points);
  return Qycore::eOk;
}

ErrorStatus KvThreePointDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                    const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  m_points.moveGrip(indices, offset);
  return Qycore::eOk;
}

ErrorStatus KvThreePointDimension::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                  const QyGePoint3d&, const QyGeMatrix3d&,
                                                  QyArray<QyGePoint3d>& snapPoints,
                                                  QyArray<int>&) const {
  assertReadEnabled();
  m_points.snaps(mode, snapPoints);
  return Qycore::eOk;
}

ErrorStatus KvThreePointDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  m_points.transform(transform);
  return Qycore::eOk;
}
