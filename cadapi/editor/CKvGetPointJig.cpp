/*
 * Prompts for a point, with an optional line from a base point and the caller's graphics at the
 * cursor. GetPoint converts the base to drawing coordinates and starts the drag, the sampler
 * stores each accepted point in the entity, and the entity draws from that state. The last stored
 * point is converted back at the end unless drawing coordinates were asked for.
 */
#include "cadapi/editor/CKvGetPointJig.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

bool CKvGetPointEntity::worldDraw(QyGiWorldDraw* draw) {
  if (m_hasBase) draw->geometry().line(m_basePoint, m_currentPoint);
  if (m_currentValid && m_callback != nullptr) m_callback->worldDraw(draw, m_currentPoint);
  return true;
}

CKvGetPointJig::~CKvGetPointJig() {
  delete m_entity;
  // Another jig may have become the current one by now, so the pointer is cleared only if it still
  // refers to this object.
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CKvGetPointJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, m_touchType);
  if (status == kNormal && m_entity != nullptr) {
    m_entity->m_currentPoint = point;
    m_entity->m_currentValid = true;
  }
  return status;
}

QyEdJig::DragStatus CKvGetPointJig::GetPoint(const KvPromptJigFrame& frame, const double* base,
                                             const TCHAR* prompt, QyEdGetPointWorldDraw* callback,
                                             bool world, QyGePoint3d& result) {
  // A fresh entity for each run keeps the base, the callback and the valid flag of an earlier
  // prompt out of this one.
  delete m_entity;
  m_entity = new CKvGetPointEntity();
  QyDbDatabase* database = frame.Database();
  QyGePoint3d worldBase;
  if (base != nullptr) {
    if (database == nullptr) return kCancel;
    worldBase = KvPromptJigFrame::UcsMatrix(database) * QyGePoint3d(base[0], base[1], base[2]);
    m_entity->m_basePoint = worldBase;
    // Until the first sample the line has zero length, and m_currentValid is still false, so the
    // callback is not drawn yet.
    m_entity->m_currentPoint = worldBase;
    m_entity->m_hasBase = true;
  }
  m_entity->m_callback = callback;
  KvPromptJigFrame::Print(frame.Document(), prompt);
  frame.Prepare(*this);
  const DragStatus status = frame.Drag(*this, frame.PointDynamicInputKind(),
                                       base != nullptr ? &worldBase : nullptr, m_touchType != 0);
  if (status == kNormal) {
    result = m_entity->m_currentPoint;
    if (!world) result = KvPromptJigFrame::UcsMatrix(database).inverse() * result;
    // Flattened after the conversion, so z is 0 in whichever coordinate system the caller
    // receives.
    result.z = 0.0;
  }
  return status;
}

namespace Kv {

int qyedGetPointImp(const double* base, const TCHAR* prompt, double out[3],
                    QyEdGetPointWorldDraw* callback, bool world) {
  KvPromptJigFrame frame;
  CKvGetPointJig jig(frame.Options().touchType);
  QyGePoint3d point;
  const QyEdJig::DragStatus status = jig.GetPoint(frame, base, prompt, callback, world, point);
  // Unlike the angle and distance prompts, out keeps its old contents when no point was given.
  if (status == QyEdJig::kNormal && out != nullptr) {
    out[0] = point.x;
    out[1] = point.y;
    out[2] = point.z;
  }
  return frame.Result(status, &jig);
}

}  // namespace Kv
