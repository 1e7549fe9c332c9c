/*
 * Keeps a single position and a rotation, and answers drawing, grips, snaps, extents and filing
 * from them. The public methods first check read or write access and then work on an
 * implementation object that the point creates and deletes itself. Changes to the geometry go
 * through AssertWrite with the graphics kind, while reading from a filer uses the plain write
 * check.
 */
#include "cadapi/entities/QyDbPoint.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewPoint() { return new QyDbPoint(); }

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbPoint, QyDbEntity, &NewPoint)

bool QyDbPointImp::DrawPoint(QyGiWorldDraw* worldDraw, GraphUnitOpt* writer) const {
  // The figure is drawn by the world geometry's shared routine; this method adds only the
  // position.
  return QyGiWorldGeometryImp::DrawPointFigure(worldDraw, writer, m_position);
}

QyDbPoint::QyDbPoint() : m_imp(new QyDbPointImp()) {}

QyDbPoint::QyDbPoint(const QyGePoint3d& position) : m_imp(new QyDbPointImp()) {
  m_imp->m_position = position;
}

QyDbPoint::~QyDbPoint() { delete m_imp; }

bool QyDbPoint::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return worldDraw->geometry().point(m_imp->m_position);
}

ErrorStatus QyDbPoint::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  // The base part comes first in the data, so it must be read first. If it fails, position and
  // rotation keep their values.
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_position);
  filer->readDouble(&m_imp->m_ecsRotation);
  // The single reads are not checked one by one; the filer's status reports a failure in either of
  // them.
  return filer->filerStatus();
}

ErrorStatus QyDbPoint::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  // Position and then rotation, in the order dwgInFields reads them.
  filer->writePoint3d(m_imp->m_position);
  filer->writeDouble(m_imp->m_ecsRotation);
  return filer->filerStatus();
}

ErrorStatus QyDbPoint::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                     QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_imp->m_position);
  return Qycore::eOk;
}

ErrorStatus QyDbPoint::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  // The empty test must come before indices[0] is read. Grip 0 is the one that getGripPoints
  // appends.
  if (!indices.isEmpty() && indices[0] == 0) m_imp->m_position += offset;
  return Qycore::eOk;
}

ErrorStatus QyDbPoint::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  // Both corners are the position, so the box has no size; the display size of the point plays no
  // part.
  return extents.set(m_imp->m_position, m_imp->m_position);
}

ErrorStatus QyDbPoint::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_position.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus QyDbPoint::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                      const QyGePoint3d&, const QyGeMatrix3d&,
                                      QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  // For other modes the result is still eOk, so callers must look at snapPoints to see whether a
  // snap was found.
  if (mode == QyDb::kOsModeNode) snapPoints.append(m_imp->m_position);
  return Qycore::eOk;
}

QyGePoint3d QyDbPoint::position() const {
  assertReadEnabled();
  return m_imp->m_position;
}

ErrorStatus QyDbPoint::setPosition(const QyGePoint3d& position) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_position = position;
  return Qycore::eOk;
}

double QyDbPoint::ecsRotation() const {
  assertReadEnabled();
  return m_imp->m_ecsRotation;
}

ErrorStatus QyDbPoint::setEcsRotation(double rotation) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_ecsRotation = rotation;
  return Qycore::eOk;
}
