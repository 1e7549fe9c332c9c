#include "cadapi/draw/KvWorldDrawInitOCS.h"

#include <cmath>

#include "cadapi/draw/KvOcs.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/runtime/KvServices.h"

KvWorldDrawInitOCS::KvWorldDrawInitOCS(const QyGeVector3d& normal, QyGiWorldDraw* worldDraw,
                                       const QyGePoint3d& basePoint) {
  if (KvOcs::IsWorld(normal)) return;
  QyGeMatrix3d toWorld = QyGeMatrix3d::kIdentity;
  if (!KvServices::EntityOcs().OcsToWorld(normal, toWorld)) toWorld = KvOcs::ToWorld(normal);
  QyGiWorldDrawImp* imp = QyGiWorldDrawImp::cast(worldDraw);
  if (imp == nullptr || imp->GetGeometry() == nullptr) return;
  // Turns about the base point: the entity draws its plane's primitives at the base point's
  // height or flat (z 0), so the base point's own height is not taken off again.
  const QyGeMatrix3d matrix =
      QyGeMatrix3d::translation(QyGeVector3d(basePoint.x, basePoint.y, basePoint.z)) * toWorld *
      QyGeMatrix3d::translation(QyGeVector3d(-basePoint.x, -basePoint.y, 0));
  m_worldDraw = imp;
  m_previous = imp->GetGeometry();
  // Seen from +Z a tilted plane squeezes circles into ellipses: its curves go as chords.
  m_installed = new QyGiWorldGeometryImpWithEcs(m_previous, matrix, KvOcs::IsUpright(normal), 1.0);
  imp->SetGeometry(m_installed);
}

KvWorldDrawInitOCS::~KvWorldDrawInitOCS() {
  if (m_worldDraw == nullptr) return;
  m_worldDraw->SetGeometry(m_previous);
  delete m_installed;
}
