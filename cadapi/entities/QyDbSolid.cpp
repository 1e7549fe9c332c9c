/*
 * Fills, measures, transforms and files four-cornered areas. The public entities share one base
 * that checks access and works on four corners held in an implementation object; only the choice
 * of fill order is left to a virtual call on that object. The constructors create the matching
 * implementation and the base deletes it. The order is chosen at each drawing from the corners as
 * they then are, so moving a corner needs no further update.
 */
#include "cadapi/entities/QyDbSolid.h"

#include <algorithm>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewSolid() { return new QyDbSolid(); }
QyRxObject* NewTrace() { return new QyDbTrace(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbSolid, QyDbEntity, &NewSolid)
QYRX_DEFINE_MEMBERS(QyDbTrace, QyDbEntity, &NewTrace)

bool QyDbSolidImp::Fill(QyGiWorldDraw* worldDraw, int a, int b, int c, int d) const {
  // The pointer form of dynamic_cast gives null for another kind of geometry, which is how such a
  // target is turned away without an exception.
  auto* geometry = dynamic_cast<QyGiWorldGeometryImp*>(&worldDraw->geometry());
  if (geometry == nullptr) return false;
  geometry->Solid(m_corners[a].convertXYPlanar2d(), m_corners[b].convertXYPlanar2d(),
                  m_corners[c].convertXYPlanar2d(), m_corners[d].convertXYPlanar2d());
  return true;
}

// With corners (0,0), (10,0), (0,5), (10,5) the walk 0, 1, 3, 2 goes around the rectangle, while
// the stored order would cross itself between (10,0) and (0,5).
bool QyDbSolidImp::Draw(QyGiWorldDraw* worldDraw) const {
  // A solid closed on its first corner is already in outline order.
  if (m_corners[0].isEqualTo(m_corners[3])) return Fill(worldDraw, 0, 1, 2, 3);
  return Fill(worldDraw, 0, 1, 3, 2);
}

// A trace keeps the one order even when its first and last corners coincide.
bool QyDbTraceImp::Draw(QyGiWorldDraw* worldDraw) const { return Fill(worldDraw, 0, 1, 3, 2); }

bool QyDbQuadEntity::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return m_imp->Draw(worldDraw);
}

// The corners are read straight into the entity, so a filer that fails midway is reported through
// its status after some corners may already have changed.
ErrorStatus QyDbQuadEntity::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  for (QyGePoint3d& corner : m_imp->m_corners) filer->readPoint3d(&corner);
  return filer->filerStatus();
}

ErrorStatus QyDbQuadEntity::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  for (const QyGePoint3d& corner : m_imp->m_corners) filer->writePoint3d(corner);
  return filer->filerStatus();
}

ErrorStatus QyDbQuadEntity::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyGePoint3d* c = m_imp->m_corners;
  // Both limits start from corner 0 and only x and y are widened, so both carry the z of corner 0.
  QyGePoint3d low = c[0], high = c[0];
  for (int i = 1; i < 4; ++i) {
    low.x = std::min(low.x, c[i].x);
    low.y = std::min(low.y, c[i].y);
    high.x = std::max(high.x, c[i].x);
    high.y = std::max(high.y, c[i].y);
  }
  return extents.set(low, high);
}

ErrorStatus QyDbQuadEntity::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  for (QyGePoint3d& corner : m_imp->m_corners) corner.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus QyDbQuadEntity::getPointAt(uint16_t index, QyGePoint3d& point) const {
  assertReadEnabled();
  // The index is unsigned, so this one comparison covers every value outside the array.
  if (index > 3) return Qycore::eInvalidInput;
  point = m_imp->m_corners[index];
  return Qycore::eOk;
}

ErrorStatus QyDbQuadEntity::setPointAt(uint16_t index, const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  if (index > 3) return Qycore::eInvalidInput;
  m_imp->m_corners[index] = point;
  return Qycore::eOk;
}

// The base takes ownership of the implementation and deletes it through the virtual destructor,
// which also gives the pool the right size for a derived object.
QyDbSolid::QyDbSolid() : QyDbQuadEntity(new QyDbSolidImp()) {}

QyDbSolid::QyDbSolid(const QyGePoint3d& p0, const QyGePoint3d& p1, const QyGePoint3d& p2,
                     const QyGePoint3d& p3)
    : QyDbQuadEntity(new QyDbSolidImp()) {
  m_imp->m_corners[0] = p0;
  m_imp->m_corners[1] = p1;
  m_imp->m_corners[2] = p2;
  m_imp->m_corners[3] = p3;
}

// With corner 2 repeated, the walk 0, 1, 3, 2 becomes p0, p1, p2, p2: a triangle with one edge of
// no length.
QyDbSolid::QyDbSolid(const QyGePoint3d& p0, const QyGePoint3d& p1, const QyGePoint3d& p2)
    : QyDbSolid(p0, p1, p2, p2) {}

QyDbTrace::QyDbTrace() : QyDbQuadEntity(new QyDbTraceImp()) {}

QyDbTrace::QyDbTrace(const QyGePoint3d& p0, const QyGePoint3d& p1, const QyGePoint3d& p2,
                     const QyGePoint3d& p3)
    : QyDbQuadEntity(new QyDbTraceImp()) {
  m_imp->m_corners[0] = p0;
  m_imp->m_corners[1] = p1;
  m_imp->m_corners[2] = p2;
  m_imp->m_corners[3] = p3;
}
