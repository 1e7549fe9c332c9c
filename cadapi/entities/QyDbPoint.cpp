#include "cadapi/entities/QyDbPoint.h"

#include <cmath>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/view/KvViewData.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewPoint() { return new QyDbPoint(); }

enum class Figure { kDot, kNothing, kPlus, kCross, kTick };

// The figure of a display mode and whether a circle and a square go round it.
struct PointLook {
  Figure figure = Figure::kDot;
  bool circle = false;
  bool square = false;
};

PointLook LookOf(int mode) {
  PointLook look;
  const int figure = mode % 32;
  const int frame = mode / 32;
  // Only 0-4 with the frame bits 32 and 64 are modes; anything else is a plain dot.
  if (mode < 0 || figure > 4 || frame > 3) return look;
  look.figure = static_cast<Figure>(figure);
  look.circle = (frame & 1) != 0;
  look.square = (frame & 2) != 0;
  return look;
}

// Whether the traits hold the layer whose points are always dots.
bool OnDefpointsLayer(QyGiWorldDraw* worldDraw) {
  auto* traits = dynamic_cast<QyGiSubEntityTraitsImp*>(&worldDraw->subEntityTraits());
  if (traits == nullptr || traits->Layer() == nullptr) return false;
  const TCHAR* name = nullptr;
  if (traits->Layer()->getName(name) != Qycore::eOk || name == nullptr) return false;
  return CString(name) == CString(_T("Defpoints"));
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbPoint, QyDbEntity, &NewPoint)

// The sink hands the point back to it: only the point knows its figures.
bool QyGiWorldGeometryImp::point(const QyDbPoint& point) {
  if (!Prologue()) return false;
  return point.imp()->DrawPoint(m_draw, m_writer);
}

bool QyDbPointImp::DrawPoint(QyGiWorldDraw* worldDraw, GraphUnitOpt* writer) const {
  const QyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  int mode = traits.pointDisplayMode();
  double size = std::fabs(traits.pointSize());
  if (OnDefpointsLayer(worldDraw)) {
    size = 1.0;
    mode = 0;
  }
  if (size <= KvBase::kDblEpsilon) {
    const KvViewData* view = writer != nullptr ? writer->GetViewData() : nullptr;
    size = view != nullptr ? 27.0 * view->getPointSize() : 1.0;
  }
  const PointLook look = LookOf(mode);
  const double c = std::sin(KvBase::kPI / 4) * size;
  const QyGePoint3d& p = m_position;
  QyGiWorldGeometry& geometry = worldDraw->geometry();
  const auto at = [&p](double dx, double dy) { return QyGePoint3d(p.x + dx, p.y + dy, p.z); };

  switch (look.figure) {
    case Figure::kDot:
      geometry.line(p, p);
      break;
    case Figure::kNothing:
      break;
    case Figure::kPlus:
      geometry.line(at(size, 0), at(-size, 0));
      geometry.line(at(0, size), at(0, -size));
      break;
    case Figure::kCross:
      // The plus turned by a quarter of a right angle.
      geometry.line(at(c, c), at(-c, -c));
      geometry.line(at(-c, c), at(c, -c));
      break;
    case Figure::kTick:
      geometry.line(at(0, c), p);
      break;
  }
  if (look.square) {
    geometry.line(at(-c, -c), at(-c, c));
    geometry.line(at(-c, c), at(c, c));
    geometry.line(at(c, c), at(c, -c));
    geometry.line(at(c, -c), at(-c, -c));
  }
  if (look.circle) geometry.circle(p, c, QyGeVector3d::kZAxis);
  return true;
}

QyDbPoint::QyDbPoint() : m_imp(new QyDbPointImp()) {}

QyDbPoint::QyDbPoint(const QyGePoint3d& position) : m_imp(new QyDbPointImp()) {
  m_imp->m_position = position;
}

QyDbPoint::~QyDbPoint() { delete m_imp; }

bool QyDbPoint::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return worldDraw->geometry().point(*this);
}

ErrorStatus QyDbPoint::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_imp->m_position);
  filer->readDouble(&m_imp->m_ecsRotation);
  return filer->filerStatus();
}

ErrorStatus QyDbPoint::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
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
  if (!indices.isEmpty() && indices[0] == 0) m_imp->m_position += offset;
  return Qycore::eOk;
}

ErrorStatus QyDbPoint::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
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
