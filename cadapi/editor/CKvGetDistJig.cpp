#include "cadapi/editor/CKvGetDistJig.h"

#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

bool CKvGetDistEntity::worldDraw(QyGiWorldDraw* draw) {
  if (m_hasBase) draw->geometry().line(m_basePoint, m_secondPoint);
  if (m_pointGiven && m_callback != nullptr) m_callback->worldDraw(draw, m_secondPoint);
  return true;
}

CKvGetDistJig::~CKvGetDistJig() {
  delete m_entity;
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CKvGetDistJig::sampler() {
  CKvGetDistEntity& e = *m_entity;
  QyEdImpJig& j = *imp();
  // A typed text that is no number may still be a point: only the message of the reading that
  // is kept is shown.
  j.SetPrintNow(false);
  j.ClearWaitPrompt();
  double distance = 0.0;
  // Without a base point only a number can answer here, and it is typed.
  bool typed = !e.m_hasBase;
  DragStatus status =
      e.m_hasBase ? acquireDist(distance, e.m_basePoint, nullptr, &typed) : acquireDist(distance);
  j.SetPrintNow(true);
  if (status == kNormal) {
    QyGePoint3d point;
    if (!typed && KvPromptJigFrame::MeasuredPoint(j, point)) {
      e.m_secondPoint = point;
      e.m_pointGiven = true;
    }
    e.m_value = distance;
    e.m_typed = typed;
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
  e.m_value = e.m_basePoint.distanceTo(point);
  e.m_pointGiven = true;
  e.m_typed = false;
  return kNormal;
}

QyEdJig::DragStatus CKvGetDistJig::GetDist(const KvPromptJigFrame& frame, const double* base,
                                           const TCHAR* prompt, QyEdGetPointWorldDraw* callback,
                                           double& distance, bool* typed) {
  distance = 0.0;
  if (typed != nullptr) *typed = false;
  KvPromptJigFrame::Print(frame.Document(), prompt);
  QyGePoint3d basePoint;
  if (base != nullptr) {
    basePoint =
        KvPromptJigFrame::UcsMatrix(frame.Database()) * QyGePoint3d(base[0], base[1], base[2]);
  } else {
    delete m_entity;
    m_entity = new CKvGetDistEntity();
    frame.Prepare(*this);
    const DragStatus status = frame.Drag(*this, 1, nullptr);
    if (status != kNormal) return status;
    if (m_entity->m_typed) {
      distance = m_entity->m_value;
      if (typed != nullptr) *typed = true;
      return kNormal;
    }
    basePoint = m_entity->m_secondPoint;
    KvPromptJigFrame::Print(frame.Document(), _T("  指定第二点:"));
  }
  delete m_entity;
  m_entity = new CKvGetDistEntity();
  m_entity->m_basePoint = basePoint;
  m_entity->m_secondPoint = basePoint;
  m_entity->m_hasBase = true;
  m_entity->m_callback = callback;
  frame.Prepare(*this);
  const int flags = frame.Options().flags;
  const int kind = (flags & 0x400) ? 2 : (flags & 0x800) ? 3 : 4;
  const DragStatus status = frame.Drag(*this, kind, &basePoint);
  if (status == kNormal) {
    distance = m_entity->m_value;
    if (typed != nullptr) *typed = m_entity->m_typed;
    if (m_entity->m_pointGiven && callback != nullptr)
      callback->setCurrentPoint(m_entity->m_secondPoint);
  }
  return status;
}

namespace Kv {

int qyedGetRealImp(const double* base, const TCHAR* prompt, double* out,
                   QyEdGetPointWorldDraw* callback, bool* typed) {
  KvPromptJigFrame frame;
  CKvGetDistJig jig;
  double distance = 0.0;
  const QyEdJig::DragStatus status = jig.GetDist(frame, base, prompt, callback, distance, typed);
  if (out != nullptr) *out = status == QyEdJig::kNormal ? distance : 0.0;
  return frame.Result(status, &jig);
}

}  // namespace Kv
