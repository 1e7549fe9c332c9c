/*
 * Turns the three points of an aligned dimension into loose line and text entities. The third
 * point is projected on the line through the first two, and that offset shifts both points to give
 * the dimension line. The sizes of the overshoots and ticks follow from the resulting lengths, so
 * they grow with the dimension. The extents are taken from the same pieces.
 */
#include "plugins/annotate/KvCADAlignedDimension.h"

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewAligned() { return new KvCADAlignedDimension(); }

// The tick is the dimension line's step turned by an eighth of a turn.
constexpr double kTickTurn = 0.78539815;

// A tenth of the smaller length, rounded through single precision.
double Step(double a, double b) {
  // Lengths of 100 and 20 give a step of 2.
  return static_cast<double>(static_cast<float>(a < b ? a : b) / 10.0f);
}

// The vector's direction at the length; a zero vector stays zero.
QyGeVector3d Scaled(const QyGeVector3d& v, double length) {
  if (v.isZeroLength()) return QyGeVector3d(0, 0, 0);
  return v.normal() * length;
}

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADAlignedDimension, KvCADDimension, &NewAligned)

KvCADAlignedDimension::KvCADAlignedDimension() = default;
KvCADAlignedDimension::~KvCADAlignedDimension() = default;

ErrorStatus KvCADAlignedDimension::getGeomExtents(QyDbExtents& extents) const {
  return piecesExtents(extents);
}

ErrorStatus KvCADAlignedDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const QyGePoint3d& p1 = points().point1;
  const QyGePoint3d& p2 = points().point2;
  const QyGePoint3d& p3 = points().point3;
  QyGePoint3d nearest;
  // The last argument extends the line beyond its ends, so a third point off to the side still
  // gets a perpendicular foot. When no foot is found there are no pieces, yet the result is still
  // eOk.
  if (QyDbLine(p1, p2).getClosestPointTo(p3, nearest, true) != Qycore::eOk) return Qycore::eOk;
  const QyGeVector3d d = p3 - nearest;
  const QyGePoint3d a = p1 + d;
  const QyGePoint3d b = p2 + d;
  const double v = Step((b - a).length(), d.length());
  // For points (0,0), (100,0) and (30,20) the step is 2: the dimension line runs at y = 20 from x
  // = -2 to 102, and the extension lines end at y = 22.
  const QyGeVector3d e = Scaled(a - b, v);
  const QyGeVector3d n = Scaled(d, v);
  const auto line = [&](const QyGePoint3d& from, const QyGePoint3d& to, QyDb::LineWeight w) {
    auto* piece = new QyDbLine(from, to);
    styleLine(piece, w);
    entitySet.append(piece);
  };
  line(a + e, b - e, QyDb::kLnWt000);
  line(p1, a + n, QyDb::kLnWt000);
  line(p2, b + n, QyDb::kLnWt000);
  entitySet.append(makeSegmentText(*this, a, b));
  QyGeVector3d t = e;
  t.rotateBy(kTickTurn, QyGeVector3d::kZAxis);
  t *= 0.8;
  line(a - t, a + t, QyDb::kLnWt025);
  line(b - t, b + t, QyDb::kLnWt025);
  return Qycore::eOk;
}
