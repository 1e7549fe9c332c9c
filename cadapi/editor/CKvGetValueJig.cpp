/*
 * Runs the prompt shared by angles and distances. Run uses one drag when the caller supplies a
 * base point; otherwise a first drag yields either a typed value, which ends the prompt, or the
 * base for a second drag. During a drag the sampler first tries to read a value and then a point,
 * and leaves the outcome in the entity, where Run picks it up. Each drag gets a new entity, so no
 * state leaks from the first into the second.
 */
#include "cadapi/editor/CKvGetValueJig.h"

#include "cadapi/editor/KvPromptJigFrame.h"
#include "geometry/api/QyGeMatrix3d.h"

CKvGetValueJig::~CKvGetValueJig() {
  delete m_entity;
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CKvGetValueJig::sampler() {
  CKvGetValueEntity& e = *m_entity;
  QyEdImpJig& j = *imp();
  // A typed text that is no value may still be a point: only the message of the reading that
  // is kept is shown.
  j.SetPrintNow(false);
  j.ClearWaitPrompt();
  double value = 0.0;
  bool typed = false;
  bool mayBePoint = false;
  DragStatus status = AcquireValue(e, value, typed, mayBePoint);
  j.SetPrintNow(true);
  if (status == kNormal) {
    // A point that answered is where the caller's graphics were last drawn.
    QyGePoint3d point;
    // The value may have been measured from a cursor point; that point is kept as well, because
    // drawing and setCurrentPoint need it.
    if (mayBePoint && KvPromptJigFrame::MeasuredPoint(j, point)) {
      e.m_secondPoint = point;
      e.m_pointGiven = true;
    }
    e.m_value = value;
    e.m_typed = typed;
    j.ClearWaitPrompt();
    return kNormal;
  }
  // A refused input shows its held-back message and is reported as no change, without trying it as
  // a point.
  if (status == kRefused) {
    j.PrintWaitPrompt();
    return kNoChange;
  }
  j.ClearWaitPrompt();
  QyGePoint3d point;
  status = acquirePoint(point, nullptr, 3);
  if (status != kNormal) return status;
  e.m_secondPoint = point;
  // In a first drag there is no base yet, so this value means nothing there; Run then uses only
  // m_secondPoint, since m_typed is false.
  e.m_value = Measure(e.m_basePoint, point);
  e.m_pointGiven = true;
  e.m_typed = false;
  return kNormal;
}

QyEdJig::DragStatus CKvGetValueJig::Run(const KvPromptJigFrame& frame, const double* base,
                                        const TCHAR* prompt, QyEdGetPointWorldDraw* callback,
                                        double& value, bool* typed) {
  value = 0.0;
  if (typed != nullptr) *typed = false;
  KvPromptJigFrame::Print(frame.Document(), prompt);
  QyGePoint3d basePoint;
  if (base != nullptr) {
    basePoint =
        KvPromptJigFrame::UcsMatrix(frame.Database()) * QyGePoint3d(base[0], base[1], base[2]);
  } else {
    delete m_entity;
    m_entity = NewEntity();
    frame.Prepare(*this);
    // The callback is not handed to this drag's entity, so the caller's graphics appear only once
    // a base point exists.
    const DragStatus status = frame.Drag(*this, 1, nullptr);
    if (status != kNormal) return status;
    if (m_entity->m_typed) {
      value = m_entity->m_value;
      if (typed != nullptr) *typed = true;
      return kNormal;
    }
    // Copied out before the entity that holds it is deleted below.
    basePoint = m_entity->m_secondPoint;
    KvPromptJigFrame::Print(frame.Document(), _T("  指定第二点:"));
  }
  delete m_entity;
  m_entity = NewEntity();
  m_entity->m_basePoint = basePoint;
  // Starting at the base gives the line zero length until the first sample moves it.
  m_entity->m_secondPoint = basePoint;
  m_entity->m_hasBase = true;
  m_entity->m_callback = callback;
  frame.Prepare(*this);
  const DragStatus status = frame.Drag(*this, SecondDragKind(frame), &basePoint);
  if (status == kNormal) {
    value = m_entity->m_value;
    if (typed != nullptr) *typed = m_entity->m_typed;
    // A typed answer without a cursor point leaves the caller's current point untouched.
    if (m_entity->m_pointGiven && callback != nullptr)
      callback->setCurrentPoint(m_entity->m_secondPoint);
  }
  return status;
}
