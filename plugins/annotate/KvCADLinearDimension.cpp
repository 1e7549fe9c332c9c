/*
 * Builds a horizontal or vertical dimension from three points: the first two are measured, the
 * third places the dimension line and decides its direction. explode first fixes the line's ends s
 * and e, then derives the overshoots, text and ticks from them; getGeomExtents measures those same
 * pieces.
 */
#include "plugins/annotate/KvCADLinearDimension.h"

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewLinear() { return new KvCADLinearDimension(); }

// The tick is the dimension line's step turned by an eighth of a turn.
constexpr double kTickTurn = 0.78539815;

// A tenth of the smaller length, rounded through single precision.
double Step(double a, double b) {
  return static_cast<double>(static_cast<float>(a < b ? a : b) / 10.0f);
}

// The vector's direction at the length; a zero vector stays zero.
QyGeVector3d Scaled(const QyGeVector3d& v, double length) {
  if (v.isZeroLength()) return QyGeVector3d(0, 0, 0);
  return v.normal() * length;
}

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADLinearDimension, KvCADDimension, &NewLinear)

KvCADLinearDimension::KvCADLinearDimension() = default;
KvCADLinearDimension::~KvCADLinearDimension() = default;

ErrorStatus KvCADLinearDimension::getGeomExtents(QyDbExtents& extents) const {
  return piecesExtents(extents);
}

ErrorStatus KvCADLinearDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const QyGePoint3d& p1 = points().point1;
  const QyGePoint3d& p2 = points().point2;
  const QyGePoint3d& p3 = points().point3;
  const double lowY = p1.y < p2.y ? p1.y : p2.y, highY = p1.y < p2.y ? p2.y : p1.y;
  const double lowX = p1.x < p2.x ? p1.x : p2.x, highX = p1.x < p2.x ? p2.x : p1.x;
  const auto line = [&](const QyGePoint3d& from, const QyGePoint3d& to, QyDb::LineWeight w) {
    auto* piece = new QyDbLine(from, to);
    styleLine(piece, w);
    entitySet.append(piece);
  };
  QyGePoint3d s, e;
  QyGeVector3d x;
  // A third point strictly between the two heights gives a vertical line, any other a horizontal
  // one. For (0, 0) and (10, 4), a third point (12, 2) gives a line at x = 12 of length 4, while
  // (5, 8) gives one at y = 8 of length 10.
  if (lowY < p3.y && p3.y < highY) {
    s.set(p3.x, highY, 0);
    e.set(p3.x, lowY, 0);
    line(s, e, QyDb::kLnWt000);
    line(s, p1.y > p2.y ? p1 : p2, QyDb::kLnWt000);
    line(e, p1.y < p2.y ? p1 : p2, QyDb::kLnWt000);
    x.set(p3.x - highX, 0, 0);
  } else {
    s.set(highX, p3.y, 0);
    e.set(lowX, p3.y, 0);
    line(s, e, QyDb::kLnWt000);
    line(s, p1.x > p2.x ? p1 : p2, QyDb::kLnWt000);
    line(e, p1.x < p2.x ? p1 : p2, QyDb::kLnWt000);
    x.set(0, p3.y - p1.y, 0);
  }
  // In the (5, 8) case s - e is 10 long and x is 8, so v is about 0.8, the length of each
  // overshoot.
  const double v = Step((s - e).length(), x.length());
  const QyGeVector3d step = Scaled(s - e, v);
  const QyGeVector3d n = Scaled(x, v);
  line(s, s + step, QyDb::kLnWt000);
  line(e, e - step, QyDb::kLnWt000);
  line(s, s + n, QyDb::kLnWt000);
  line(e, e + n, QyDb::kLnWt000);
  entitySet.append(makeSegmentText(*this, s, e));
  QyGeVector3d t = step;
  t.rotateBy(kTickTurn, QyGeVector3d::kZAxis);
  // With v at 0.8 a tick reaches about 0.64 to either side of the line's end.
  t *= 0.8;
  line(s - t, s + t, QyDb::kLnWt025);
  line(e - t, e + t, QyDb::kLnWt025);
  return Qycore::eOk;
}
