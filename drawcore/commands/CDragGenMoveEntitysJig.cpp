#include "drawcore/commands/CDragGenMoveEntitysJig.h"

#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

CDragGenMoveEntitysJig::CDragGenMoveEntitysJig(KvDragGenSampler transformFunction,
                                               CCMoveEntitys* preview)
    : m_preview(preview), m_function(transformFunction), m_transform(QyGeMatrix3d::kIdentity) {
  if (m_preview != nullptr) m_preview->SetOutsideTransform(&m_transform);
}

CDragGenMoveEntitysJig::~CDragGenMoveEntitysJig() { delete m_preview; }

QyEdJig::DragStatus CDragGenMoveEntitysJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  double array[4][4];
  Kv::setMdsMatrix(QyGeMatrix3d::kIdentity, array);
  const QyGePoint3d user = KplDbgUtils::wcsToUcs(point, nullptr);
  // The caller fills the array; a function that writes nothing leaves the identity.
  if (m_function != nullptr) m_function(user, array);
  m_transform = Kv::createMatrix3d(array);
  m_lastUserPoint = user;
  return status;
}

bool CDragGenMoveEntitysJig::update() { return KvDrawShapes::JigUpdate(); }
