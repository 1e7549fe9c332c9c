/*
 * Prompts for an angle and returns it in radians. The free function at the end builds the frame
 * and the jig, and the two-step drag itself runs in the base class, which calls back here to read
 * a typed angle and to measure a picked direction. The entity only draws the feedback at the
 * cursor.
 */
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
  // atan2 returns values from -pi to pi, so straight down gives -pi/2 and becomes 3 pi/2 after the
  // full turn is added.
  double angle = std::atan2(to.y - from.y, to.x - from.x);
  if (angle < 0) angle += 2 * std::numbers::pi;
  // A tiny negative angle such as -1e-20 rounds to exactly 2 pi when the turn is added; folding it
  // to 0 keeps the upper bound exclusive.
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

QyEdJig::DragStatus CKvGetAngleJig::AcquireValue(const CKvGetValueEntity& e, double& value,
                                                 bool& typed, bool& mayBePoint) {
  // Run reads this flag after a drag without a base: true makes it take the value as the final
  // answer instead of asking for a second point.
  typed = true;
  mayBePoint = e.m_hasBase;
  return e.m_hasBase ? acquireAngle(value, e.m_basePoint) : acquireAngle(value);
}

double CKvGetAngleJig::Measure(const QyGePoint3d& base, const QyGePoint3d& point) const {
  return DirectionAngle(base, point);
}

QyEdJig::DragStatus CKvGetAngleJig::GetAngle(const KvPromptJigFrame& frame, const double* base,
                                             const TCHAR* prompt, QyEdGetPointWorldDraw* callback,
                                             double& angle) {
  return Run(frame, base, prompt, callback, angle, nullptr);
}

namespace Kv {

int qyedGetAngleImp(const double* base, const TCHAR* prompt, double* out,
                    QyEdGetPointWorldDraw* callback) {
  KvPromptJigFrame frame;
  CKvGetAngleJig jig;
  double angle = 0.0;
  const QyEdJig::DragStatus status = jig.GetAngle(frame, base, prompt, callback, angle);
  // A non-null out is written for every status, with 0.0 for anything but a normal answer.
  if (out != nullptr) *out = status == QyEdJig::kNormal ? angle : 0.0;
  return frame.Result(status, &jig);
}

}  // namespace Kv
