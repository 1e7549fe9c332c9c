/*
 * Projects the third point onto the normal of the line through the first two, which yields a
 * dimension line parallel to them, and builds the pieces around it. The turns are about Z, so the
 * construction is meant for points in the x-y plane.
 */
#include "plugins/annotate/KvCADPtToLineDimension.h"

#include <algorithm>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewPtToLine() { return new KvCADPtToLineDimension(); }

constexpr double kQuarterTurn = 1.5707963;
constexpr double kTickTurn = 0.78539815;

// The unit vector along v; a zero vector stays zero.
QyGeVector3d Unit(const QyGeVector3d& v) {
  if (v.isZeroLength()) return QyGeVector3d(0, 0, 0);
  return v.normal();
}

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADPtToLineDimension, KvCADDimension, &NewPtToLine)

KvCADPtToLineDimension::KvCADPtToLineDimension() = default;
KvCADPtToLineDimension::~KvCADPtToLineDimension() = default;

ErrorStatus KvCADPtToLineDimension::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyGePoint3d& a = points().point1;
  const QyGePoint3d& b = points().point2;
  const QyGePoint3d& c = points().point3;
  (void)extents.set(QyGePoint3d(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), 0),
                    QyGePoint3d(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), 0));
  return Qycore::eOk;
}

ErrorStatus KvCADPtToLineDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const QyGePoint3d& a = points().point1;
  const QyGePoint3d& b = points().point2;
  const QyGePoint3d& c = points().point3;
  QyGeVector3d u = a - b;
  const double e = u.length();
  // When the first two points coincide u stays zero, and with it the normal, both projections and
  // g, so the lines shrink to points instead of dividing by a zero length.
  u = Unit(u);
  QyGeVector3d n = u;
  n.rotateBy(kQuarterTurn, QyGeVector3d::kZAxis);
  // Signed offsets of the third point along the normal. As n is perpendicular to a - b, the two
  // agree up to rounding: for a (0,4), b (0,0), c (3,1), n is (-1,0) and both are -3, so q1 is
  // (3,4) and q2 is (3,0).
  const double t1 = n.dotProduct(c - a);
  const double t2 = n.dotProduct(c - b);
  const QyGePoint3d q1 = a + n * t1;
  const QyGePoint3d q2 = b + n * t2;
  const double k = (n * t1).length();
  // Points from the measured points towards the dimension line on whichever side it lies; n may
  // point the other way, as it does when t1 is negative.
  const QyGeVector3d w = Unit(n * t1);
  entitySet.append(makeSegmentText(*this, q1, q2, L"长度"));
  // An eighth of the shorter of the measured length and the offset, so overshoots and ticks shrink
  // with the dimension: 4 and 3 give 0.375. All three lines run past the dimension line's ends by
  // this much.
  const double g = std::min(e, k) * 0.125;
  const auto line = [&](const QyGePoint3d& from, const QyGePoint3d& to, QyDb::LineWeight weight) {
    auto* piece = new QyDbLine(from, to);
    styleLine(piece, weight);
    entitySet.append(piece);
  };
  line(a, q1 + w * g, QyDb::kLnWt000);
  line(b, q2 + w * g, QyDb::kLnWt000);
  line(q1 + u * g, q2 - u * g, QyDb::kLnWt000);
  // The ticks are the dimension line's direction turned by an eighth of a turn, each centred on
  // its end and 2 * g long.
  QyGeVector3d r = u;
  r.rotateBy(kTickTurn, QyGeVector3d::kZAxis);
  r *= g;
  line(q1 + r, q1 - r, QyDb::kLnWt025);
  line(q2 + r, q2 - r, QyDb::kLnWt025);
  return Qycore::eOk;
}
