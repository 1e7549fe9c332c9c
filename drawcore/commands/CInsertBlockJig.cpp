#include "drawcore/commands/CInsertBlockJig.h"

#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

QyEdJig::DragStatus CInsertBlockJig::sampler() {
  if (m_reference == nullptr) return kCancel;
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status == kNormal) m_reference->setPosition(point);
  return status;
}

bool CInsertBlockJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CInsertBlockJig::entity() const { return m_reference; }
