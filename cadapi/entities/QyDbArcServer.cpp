// The arc's members of the server family: the three-point construction and the grip move,
// both planar.
#include <cmath>
#include <exception>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/entities/QyDbArc.h"

using Qycore::ErrorStatus;

namespace {
// Directions whose angle has a sine below this count as one line.
constexpr double kCollinearSine = 1.1920928955078125e-6;

bool AnyTwoEqual(const QyGePoint3d& a, const QyGePoint3d& b, const QyGePoint3d& c) {
  return a.isEqualTo(b) || a.isEqualTo(c) || b.isEqualTo(c);
}

// Whether the three lie on one line in the plane. Measured by the angle at the first point,
// so that a chord parallel to the Y axis, which has no slope, is judged like any other.
bool Collinear(const QyGePoint3d& s, const QyGePoint3d& m, const QyGePoint3d& e) {
  const double ux = e.x - s.x, uy = e.y - s.y, vx = m.x - s.x, vy = m.y - s.y;
  const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
  return lengths <= KvBase::kDblEpsilon || std::fabs(ux * vy - uy * vx) <= kCollinearSine * lengths;
}
}  // namespace

ErrorStatus QyDbArc::computeArc(const QyGePoint3d& first, const QyGePoint3d& second,
                                const QyGePoint3d& third) {
  AssertWrite(ChangeKind::kGraphics);
  if (AnyTwoEqual(first, second, third) || Collinear(first, second, third))
    return Qycore::eInvalidInput;
  try {
    double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
    if (!KvCurve::ThreePointArc(first.x, first.y, second.x, second.y, third.x, third.y, cx, cy, r,
                                a0, a1))
      return Qycore::eInvalidInput;
    setRadius(r);
    setCenter(QyGePoint3d(cx, cy, 0));
    setStartAngle(a0);
    setEndAngle(a1);
  } catch (const std::exception&) {
    return Qycore::eInvalidInput;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbArc::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  const KvPlanarArc arc = Planar(m_imp);
  QyGePoint3d s, e, mid;
  arc.PointAt(arc.start, s);
  arc.PointAt(arc.end(), e);
  arc.PointAt(MidAngle(), mid);
  s.z = e.z = mid.z = 0;
  const int index = indices.isEmpty() ? 2 : indices[0];
  QyGePoint3d& moved = index == 0 ? s : index == 1 ? e : mid;
  moved.set(moved.x + offset.x, moved.y + offset.y, offset.z);
  // A failed rebuilding leaves the arc as it was and says so.
  return computeArc(s, mid, e);
}
