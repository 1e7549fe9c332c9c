#include "geometry/api/QyGeEntity3d.h"

#include <new>

#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/kit/OdGePlane.h"

QyGeEntity3dImp::QyGeEntity3dImp(QyGe::EntityId kind) : m_kind(kind) {
  if (kind == QyGe::kPlane) m_plane = new OdGePlane();
}

QyGeEntity3dImp::~QyGeEntity3dImp() {
  delete m_plane;
  m_plane = nullptr;
}

QyGeEntity3d::QyGeEntity3d(const QyGeEntity3d& other) {
  if (other.m_imp == nullptr) return;
  m_imp = new QyGeEntity3dImp(other.m_imp->Type());
  m_imp->SetPlaneId(other.m_imp->PlaneId());
  if (m_imp->GetOdGePlane() && other.m_imp->GetOdGePlane())
    *m_imp->GetOdGePlane() = *other.m_imp->GetOdGePlane();
}

QyGeEntity3d& QyGeEntity3d::operator=(const QyGeEntity3d& other) {
  if (this == &other || m_imp == other.m_imp) return *this;
  if (m_imp == nullptr || other.m_imp == nullptr) return *this;
  if (m_imp->Type() != other.m_imp->Type()) return *this;
  m_imp->SetPlaneId(other.m_imp->PlaneId());
  if (m_imp->Type() == QyGe::kPlane && m_imp->GetOdGePlane() && other.m_imp->GetOdGePlane())
    *m_imp->GetOdGePlane() = *other.m_imp->GetOdGePlane();
  return *this;
}

QyGeEntity3d::~QyGeEntity3d() {
  delete m_imp;
  m_imp = nullptr;
}

bool QyGeEntity3d::operator==(const QyGeEntity3d& other) const {
  if (m_imp == other.m_imp) return true;
  if (m_imp == nullptr || other.m_imp == nullptr) return false;
  if (m_imp->Type() != other.m_imp->Type()) return false;
  const OdGePlane* a = m_imp->GetOdGePlane();
  const OdGePlane* b = other.m_imp->GetOdGePlane();
  if (a == nullptr || b == nullptr || m_imp->Type() != QyGe::kPlane) return false;
  if (m_imp->PlaneId() != 0 && other.m_imp->PlaneId() != 0)
    return m_imp->PlaneId() == other.m_imp->PlaneId();
  return a->isEqualTo(*b);
}

QyGePlane::QyGePlane() : QyGePlanarEnt(new QyGeEntity3dImp(QyGe::kPlane)) {}

void QyGePlane::Init(int type) {
  const OdGePlane* plane = nullptr;
  switch (type) {
    case 0:
      plane = &OdGePlane::kXYPlane;
      break;
    case 1:
      plane = &OdGePlane::kYZPlane;
      break;
    case 2:
      plane = &OdGePlane::kZXPlane;
      break;
    default:
      return;
  }
  *m_imp->GetOdGePlane() = *plane;
  m_imp->SetPlaneId(type + 1);
}

namespace {
QyGePlane MakePlane(int type) {
  QyGePlane p;
  p.Init(type);
  return p;
}
}  // namespace

QyGePlane QyGePlane::kXYPlane = MakePlane(0);
QyGePlane QyGePlane::kYZPlane = MakePlane(1);
QyGePlane QyGePlane::kZXPlane = MakePlane(2);

const QyGeLine3d QyGeLine3d::kXAxis;
const QyGeLine3d QyGeLine3d::kYAxis;
const QyGeLine3d QyGeLine3d::kZAxis;
