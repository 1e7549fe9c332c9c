#include "drawcore/commands/CDrawCircleJig.h"

#include "cadapi/entities/QyDbCircle.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

CDrawCircleJig::~CDrawCircleJig() { delete m_circle; }

QyEdJig::DragStatus CDrawCircleJig::sampler() {
  if (m_circle == nullptr) return kCancel;
  const QyGePoint3d centre = m_circle->center();
  double distance = 0.0;
  if (acquireDist(distance, centre) == kNormal) {
    m_circle->setRadius(distance);
    return kNormal;
  }
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status == kNormal) m_circle->setRadius(centre.distanceTo(point));
  return status;
}

bool CDrawCircleJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawCircleJig::entity() const { return m_circle; }

QyDbCircle* CDrawCircleJig::Release() {
  QyDbCircle* circle = m_circle;
  m_circle = nullptr;
  return circle;
}
