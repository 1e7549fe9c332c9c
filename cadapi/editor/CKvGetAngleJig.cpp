#include "cadapi/editor/CKvGetAngleJig.h"

#include <cmath>
#include <numbers>

#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// Counter-clockwise from the X axis about Z, in [0, 2 pi).
double DirectionAngle(const QyGePoint3d& from, const QyGePoint3d& to) {
  double angle = std::atan2(to.y - from.y, to.x - from.x);
  if (angle < 0) angle += 2 * std::numbers::pi;
  return angle >= 2 * std::numbers::pi ? 0.0 : angle;
}

}  // namespace

bool CKvGetAngleEntity::worldDraw(QyGiWorldDraw* draw) {
  if (m_callback != nullptr) {
    if (m_pointGiven) m_callback->worldDraw(draw, m_secondPoint);
  } else if (m_hasBase) {
    draw->geometry().line(m_basePoint, m_secondPoint);
  }
  return true;
}

CKvGetAngleJig::~CKvGetAngleJig() {
  delete m_entity;
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CKvGetAngleJig::sampler() {
  CKvGetAngleEntity& e = *m_entity;
  QyEdImpJig& j = *imp();
  // A typed text that is no angle may still be a point: only the message of the reading that
  // is kept is shown.
  j.SetPrintNow(false);
  j.ClearWaitPrompt();
  double angle = 0.0;
  DragStatus status = e.m_hasBase ? acquireAngle(angle, e.m_basePoint) : acquireAngle(angle);
  j.SetPrintNow(true);
  if (status == kNormal) {
    // A point that answered is where the caller's graphics were last drawn.
    QyGePoint3d point;
    if (e.m_hasBase && KvPromptJigFrame::MeasuredPoint(j, point)) {
      e.m_secondPoint = point;
      e.m_pointGiven = true;
    }
    e.m_value = angle;
    e.m_typed = true;
    j.ClearWaitPrompt();
    return kNormal;
  }
  if (status == kRefused) {
    j.PrintWaitPrompt();
    return kNoChange;
  }
  j.ClearWaitPrompt();
  QyGePoint3d point;
  status = acquirePoint(point, nullptr, 3);
  if (status != kNormal) return status;
  e.m_secondPoint = point;
  e.m_value = DirectionAngle(e.m_basePoint, point);
  e.m_pointGiven = true;
  e.m_typed = false;
  return kNormal;
}

QyEdJig::DragStatus CKvGetAngleJig::GetAngle(const KvPromptJigFrame& frame, const double* base,
                                             const TCHAR* prompt, QyEdGetPointWorldDraw* callback,
                                             double& angle) {
  angle = 0.0;
  KvPromptJigFrame::Print(frame.Document(), prompt);
  QyGePoint3d basePoint;
  bool hasBase = base != nullptr;
  if (hasBase)
    basePoint =
        KvPromptJigFrame::UcsMatrix(frame.Database()) * QyGePoint3d(base[0], base[1], base[2]);
  if (!hasBase) {
    delete m_entity;
    m_entity = new CKvGetAngleEntity();
    frame.Prepare(*this);
    const DragStatus status = frame.Drag(*this, 1, nullptr);
    if (status != kNormal) return status;
    if (m_entity->m_typed) {
      angle = m_entity->m_value;
      return kNormal;
    }
    basePoint = m_entity->m_secondPoint;
    KvPromptJigFrame::Print(frame.Document(), _T("  指定第二点:"));
  }
  delete m_entity;
  m_entity = new CKvGetAngleEntity();
  m_entity->m_basePoint = basePoint;
  m_entity->m_secondPoint = basePoint;
  m_entity->m_hasBase = true;
  m_entity->m_callback = callback;
  frame.Prepare(*this);
  const DragStatus status = frame.Drag(*this, 1, &basePoint);
  if (status == kNormal) {
    angle = m_entity->m_value;
    if (m_entity->m_pointGiven && callback != nullptr)
      callback->setCurrentPoint(m_entity->m_secondPoint);
  }
  return status;
}

namespace Kv {

int qyedGetAngleImp(const double* base, const TCHAR* prompt, double* out,
                    QyEdGetPointWorldDraw* callback) {
  KvPromptJigFrame frame;
  CKvGetAngleJig jig;
  double angle = 0.0;
  const QyEdJig::DragStatus status = jig.GetAngle(frame, base, prompt, callback, angle);
  if (out != nullptr) *out = status == QyEdJig::kNormal ? angle : 0.0;
  return frame.Result(status, &jig);
}

}  // namespace Kv
