#include "geometry/api/QyGeEntity2d.h"

#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/kit/OdGeBoundBlock2d.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeEllipArc2d.h"
#include "geometry/kit/OdGeLine2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeNurbCurve2d.h"
#include "geometry/kit/OdGePolyline2d.h"
#include "geometry/kit/OdGeRay2d.h"

KV_KIT2D_BEGIN

namespace {

template <class T>
void AssignAs(OdGeEntity2d* target, const OdGeEntity2d* source) {
  *static_cast<T*>(target) = *static_cast<const T*>(source);
}

}  // namespace

// --- QyGeEntity2dImp ---

QyGeEntity2dImp::QyGeEntity2dImp(QyGe::EntityId kind, OdGeEntity2d* object) : m_kind(kind) {
  m_object = object != nullptr ? object : NewObject(kind);
}

QyGeEntity2dImp::QyGeEntity2dImp(const QyGeEntity2dImp& other) : m_kind(other.m_kind) {
  m_object = NewObject(m_kind);
  *this = other;
}

QyGeEntity2dImp& QyGeEntity2dImp::operator=(const QyGeEntity2dImp& other) {
  if (this == &other || m_kind != other.m_kind || m_object == nullptr || other.m_object == nullptr)
    return *this;
  switch (m_kind) {
    case QyGe::kCircArc2d:
      AssignAs<OdGeCircArc2d>(m_object, other.m_object);
      break;
    case QyGe::kEllipArc2d:
      AssignAs<OdGeEllipArc2d>(m_object, other.m_object);
      break;
    case QyGe::kLine2d:
      AssignAs<OdGeLine2d>(m_object, other.m_object);
      break;
    case QyGe::kLineSeg2d:
      AssignAs<OdGeLineSeg2d>(m_object, other.m_object);
      break;
    case QyGe::kRay2d:
      AssignAs<OdGeRay2d>(m_object, other.m_object);
      break;
    case QyGe::kPolyline2d:
      AssignAs<OdGePolyline2d>(m_object, other.m_object);
      break;
    case QyGe::kNurbCurve2d:
      AssignAs<OdGeNurbCurve2d>(m_object, other.m_object);
      break;
    case QyGe::kBoundBlock2d:
      AssignAs<OdGeBoundBlock2d>(m_object, other.m_object);
      break;
    default:
      break;
  }
  return *this;
}

QyGeEntity2dImp::~QyGeEntity2dImp() {
  delete m_object;
  m_object = nullptr;
}

bool QyGeEntity2dImp::operator==(const QyGeEntity2dImp& other) const {
  if (this == &other) return true;
  if (m_kind != other.m_kind || m_object == nullptr || other.m_object == nullptr) return false;
  return m_object->isEqualTo(*other.m_object, OdGeTol(1e-10));
}

OdGeEntity2d* QyGeEntity2dImp::NewObject(QyGe::EntityId kind) const {
  switch (kind) {
    case QyGe::kCircArc2d:
      return new OdGeCircArc2d();
    case QyGe::kEllipArc2d:
      return new OdGeEllipArc2d();
    case QyGe::kLine2d:
      return new OdGeLine2d();
    case QyGe::kLineSeg2d:
      return new OdGeLineSeg2d();
    case QyGe::kRay2d:
      return new OdGeRay2d();
    case QyGe::kPolyline2d:
      return new OdGePolyline2d();
    case QyGe::kNurbCurve2d:
      return new OdGeNurbCurve2d();
    case QyGe::kBoundBlock2d:
      return new OdGeBoundBlock2d();
    default:
      return nullptr;
  }
}

OdGeBoundBlock2d& QyGeEntity2dImp::GetOdGeBoundBlock2d() const {
  return *static_cast<OdGeBoundBlock2d*>(m_object);
}
OdGeCircArc2d& QyGeEntity2dImp::GetOdGeCircArc2d() const {
  return *static_cast<OdGeCircArc2d*>(m_object);
}
OdGeCurve2d& QyGeEntity2dImp::GetOdGeCurve2d() const {
  return *static_cast<OdGeCurve2d*>(m_object);
}
OdGeEllipArc2d& QyGeEntity2dImp::GetOdGeEllipArc2d() const {
  return *static_cast<OdGeEllipArc2d*>(m_object);
}
OdGeLine2d& QyGeEntity2dImp::GetOdGeLine2d() const { return *static_cast<OdGeLine2d*>(m_object); }
OdGeLineSeg2d& QyGeEntity2dImp::GetOdGeLineSeg2d() const {
  return *static_cast<OdGeLineSeg2d*>(m_object);
}
OdGeLinearEnt2d& QyGeEntity2dImp::GetOdGeLinearEnt2d() const {
  return *static_cast<OdGeLinearEnt2d*>(m_object);
}
OdGeNurbCurve2d& QyGeEntity2dImp::GetOdGeNurbCurve2d() const {
  return *static_cast<OdGeNurbCurve2d*>(m_object);
}
OdGePolyline2d& QyGeEntity2dImp::GetOdGePolyline2d() const {
  return *static_cast<OdGePolyline2d*>(m_object);
}
OdGeRay2d& QyGeEntity2dImp::GetOdGeRay2d() const { return *static_cast<OdGeRay2d*>(m_object); }
OdGeSplineEnt2d& QyGeEntity2dImp::GetOdGeSplineEnt2d() const {
  return *static_cast<OdGeSplineEnt2d*>(m_object);
}

// --- QyGeEntity2d ---

QyGeEntity2d::QyGeEntity2d(const QyGeEntity2d& other) {
  if (other.m_imp != nullptr) m_imp = new QyGeEntity2dImp(*other.m_imp);
}

QyGeEntity2d& QyGeEntity2d::operator=(const QyGeEntity2d& other) {
  if (this != &other && m_imp != nullptr && other.m_imp != nullptr) *m_imp = *other.m_imp;
  return *this;
}

QyGeEntity2d::~QyGeEntity2d() {
  delete m_imp;
  m_imp = nullptr;
}

bool QyGeEntity2d::operator==(const QyGeEntity2d& other) const {
  if (m_imp == other.m_imp) return true;
  if (m_imp == nullptr || other.m_imp == nullptr || !(*m_imp == *other.m_imp)) return false;
  if (m_imp->Type() == QyGe::kPolyline2d) {
    const auto* a = dynamic_cast<const QyGePolyline2d*>(this);
    const auto* b = dynamic_cast<const QyGePolyline2d*>(&other);
    if (a != nullptr && b != nullptr) return a->HasSameData(*b);
  }
  return true;
}

QyGe::EntityId QyGeEntity2d::Type() const {
  return m_imp != nullptr ? m_imp->Type() : static_cast<QyGe::EntityId>(0);
}

KV_KIT2D_END
