#include "cadapi/draw/KvWorldDrawInitOCS.h"

#include <cmath>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/runtime/KvServices.h"

KvWorldDrawInitOCS::KvWorldDrawInitOCS(const QyGeVector3d& normal, QyGiWorldDraw* worldDraw,
                                       const QyGePoint3d& basePoint) {
  if (std::fabs(normal.x) <= 1e-6 && std::fabs(normal.y) <= 1e-6 &&
      std::fabs(normal.z - 1.0) <= 1e-6)
    return;
  QyGeMatrix3d toWorld = QyGeMatrix3d::kIdentity;
  if (!KvServices::EntityOcs().OcsToWorld(normal, toWorld)) toWorld = QyGeMatrix3d::kIdentity;
  QyGiWorldDrawImp* imp = QyGiWorldDrawImp::cast(worldDraw);
  if (imp == nullptr || imp->GetGeometry() == nullptr) return;
  const QyGeVector3d base(basePoint.x, basePoint.y, basePoint.z);
  // Turns about the base point.
  const QyGeMatrix3d matrix =
      QyGeMatrix3d::translation(base) * toWorld * QyGeMatrix3d::translation(-base);
  m_worldDraw = imp;
  m_previous = imp->GetGeometry();
  m_installed = new QyGiWorldGeometryImpWithEcs(m_previous, matrix, true, 1.0);
  imp->SetGeometry(m_installed);
}

KvWorldDrawInitOCS::~KvWorldDrawInitOCS() {
  if (m_worldDraw == nullptr) return;
  m_worldDraw->SetGeometry(m_previous);
  delete m_installed;
}
