/*
 * Finds an arc from its two end points and a third picked point. run() asks for the points in
 * turn; during the last prompt worldDraw() puts the cursor into m_cursorPoint and has the step
 * drawn. compute() gets the centre from centreOffset(), which treats each m_kind differently, and
 * derives the start and end angles from that centre.
 */
#include "plugins/cadtools/CKvStartPoint.h"

#include <cmath>
#include <memory>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"

namespace cadtools {
namespace {

constexpr double kQuarterTurn = 1.5707963;

const TCHAR* WordOf(int32_t kind) {
  switch (kind) {
    case 1:
      return _T("方向");
    case 2:
      return _T("半径");
    default:
      return _T("角度");
  }
}

// The vector must not have zero length, since its length is the divisor.
QyGeVector3d Scaled(const QyGeVector3d& v, double length) {
  const double at = v.length();
  return QyGeVector3d(v.x * length / at, v.y * length / at, v.z * length / at);
}

}  // namespace

// The prompt hands the cursor in world coordinates already.
bool CKvStartPoint::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  m_cursorPoint = point;
  return drawStep(draw);
}

int CKvStartPoint::run() {
  KplDbgUiPrPoint start(_T("指定圆弧的起点"));
  if (start.go() != KplDbgUiPrBase::kValue) return 0;
  m_startPoint = ArcWorldPoint(start.value());
  KplDbgUiPrPoint end(_T("指定圆弧的终点"), _T(""), start.value());
  if (end.go() != KplDbgUiPrBase::kValue) return 0;
  m_endPoint = ArcWorldPoint(end.value());
  CString text;
  text.Format(_T("指定圆弧的%s"), WordOf(m_kind));
  // The radius is measured from the end point, the angle and direction from the start point, so
  // the prompt gets the matching one.
  KplDbgUiPrPoint last(text.GetString(), _T("R"), m_kind == 2 ? end.value() : start.value());
  last.setWorldDraw(this);
  if (last.go() != KplDbgUiPrBase::kValue) return 0;
  // The accepted point replaces the last cursor position that worldDraw() left here.
  m_cursorPoint = ArcWorldPoint(last.value());
  auto arc = std::make_unique<QyDbArc>();
  return compute(*arc);
}

bool CKvStartPoint::centreOffset(const QyGeVector3d& chord, QyGeVector3d& offset,
                                 double& radius) const {
  const double half = chord.length() * 0.5;
  if (m_kind == 0) {
    const double g = ArcAngleOf(m_cursorPoint - m_startPoint);
    // The centre and the two end points form an isosceles triangle with apex angle g, so h is its
    // base angle. For chord (2,0) and g = 90 degrees, h is 45, the radius 1 / cos 45 = 1.41 and
    // the offset (1,1). Above 180 degrees h turns negative and the centre changes sides.
    const double h = (kArcPi - g) * 0.5;
    radius = half / std::cos(h);
    offset = Scaled(chord, radius).rotateBy(h, QyGeVector3d::kZAxis);
    return true;
  }
  if (m_kind == 1) {
    const QyGeVector3d direction = m_cursorPoint - m_startPoint;
    if (direction.length() == 0.0) return false;
    // The offset ends up at right angles to the direction. For chord (2,0) and direction (1,-1), a
    // is -45 degrees, the radius 1.41, side is 2, and turning by +45 gives the offset (1,1).
    const double a = chord.angleTo(direction) - kQuarterTurn;
    radius = half / std::cos(a);
    offset = Scaled(chord, radius);
    // The arc leaves the start point along the direction counter-clockwise, so the centre
    // lies to the left of the direction.
    const double side = direction.x * chord.y - direction.y * chord.x;
    offset.rotateBy(side > 0.0 ? -a : a, QyGeVector3d::kZAxis);
    return true;
  }
  radius = m_endPoint.distanceTo(m_cursorPoint);
  // A radius below half the chord reaches no end point.
  if (!(radius > 0.0) || half > radius) return false;
  // For chord (6,0) and radius 5 the angle is acos(3/5), about 53 degrees, which gives the offset
  // (3,4). At exactly half the chord the angle is 0 and the centre is the chord's midpoint.
  offset = Scaled(chord, radius).rotateBy(std::acos(half / radius), QyGeVector3d::kZAxis);
  return true;
}

int CKvStartPoint::compute(QyDbArc& arc) {
  const QyGeVector3d chord = m_endPoint - m_startPoint;
  // Coinciding end points stop here, before Scaled() would divide by the chord's length.
  if (!(chord.length() > 0.0)) return 0;
  QyGeVector3d offset;
  double radius = 0.0;
  if (!centreOffset(chord, offset, radius)) return 0;
  const QyGePoint3d centre = m_startPoint + offset;
  return store(arc, centre, radius, ArcAngleOf(m_startPoint - centre),
               ArcAngleOf(m_endPoint - centre));
}

void StartPointAngle() {
  CKvStartPoint drawArc(0);
  AddArcOf(drawArc);
}
void StartPointDirection() {
  CKvStartPoint drawArc(1);
  AddArcOf(drawArc);
}
void StartPointRadius() {
  CKvStartPoint drawArc(2);
  AddArcOf(drawArc);
}

}  // namespace cadtools
