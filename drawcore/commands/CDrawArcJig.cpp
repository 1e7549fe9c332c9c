#include "drawcore/commands/CDrawArcJig.h"

#include "drawcore/commands/CDrawArcEnt.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

CDrawArcJig::CDrawArcJig(const QyGePoint3d& start) : m_entity(new CDrawArcEnt(start)) {}

CDrawArcJig::~CDrawArcJig() { delete m_entity; }

QyEdJig::DragStatus CDrawArcJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  if (m_entity->stage == 0) {
    m_entity->secondPoint = point;
  } else {
    m_entity->endPoint = point;
    m_entity->endPointSet = true;
  }
  return kNormal;
}

bool CDrawArcJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawArcJig::entity() const { return m_entity; }
