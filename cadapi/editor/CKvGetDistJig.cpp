/*
 * Prompts for a distance, either typed as a number or measured between two points. The base class
 * runs one or two drags and calls back here to read the number, to measure the points and to
 * choose the kind of the second drag. Whether the number was typed travels back through the entity
 * to the caller.
 */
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

QyEdJig::DragStatus CKvGetDistJig::AcquireValue(const CKvGetValueEntity& e, double& value,
                                                bool& typed, bool& mayBePoint) {
  // Without a base point only a number can answer here, and it is typed.
  typed = !e.m_hasBase;
  // With a base point acquireDist itself reports through typed how the distance was given; without
  // one the value set above stands.
  const DragStatus status =
      e.m_hasBase ? acquireDist(value, e.m_basePoint, nullptr, &typed) : acquireDist(value);
  // Only an answer that was not typed can have a cursor point behind it, which the sampler then
  // looks up for the entity.
  mayBePoint = !typed;
  return status;
}

double CKvGetDistJig::Measure(const QyGePoint3d& base, const QyGePoint3d& point) const {
  return base.distanceTo(point);
}

int CKvGetDistJig::SecondDragKind(const KvPromptJigFrame& frame) const {
  const int flags = frame.Options().flags;
  // The 0x400 bit is tested first, so flags of 0xC00 give kind 2, 0x800 alone gives 3, and neither
  // bit gives 4.
  return (flags & 0x400) ? 2 : (flags & 0x800) ? 3 : 4;
}

QyEdJig::DragStatus CKvGetDistJig::GetDist(const KvPromptJigFrame& frame, const double* base,
                                           const TCHAR* prompt, QyEdGetPointWorldDraw* callback,
                                           double& distance, bool* typed) {
  return Run(frame, base, prompt, callback, distance, typed);
}

namespace Kv {

int qyedGetRealImp(const double* base, const TCHAR* prompt, double* out,
                   QyEdGetPointWorldDraw* callback, bool* typed) {
  KvPromptJigFrame frame;
  CKvGetDistJig jig;
  double distance = 0.0;
  const QyEdJig::DragStatus status = jig.GetDist(frame, base, prompt, callback, distance, typed);
  // A non-null out is overwritten even on cancel or a keyword, then with 0.0.
  if (out != nullptr) *out = status == QyEdJig::kNormal ? distance : 0.0;
  return frame.Result(status, &jig);
}

}  // namespace Kv
