// The clip boundary of the block references being drawn, applied where every primitive of
// their blocks becomes graph units: lines, polylines, curves and pattern lines are cut at it;
// texts, fills, wide polyline segments and host-painted units are kept or dropped whole by the
// middle of their box.

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/KvBoundaryCut.h"

namespace {

// Sets a flag for the life of the scope.
class HoldFlag {
 public:
  explicit HoldFlag(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
  ~HoldFlag() { m_flag = m_saved; }
  HoldFlag(const HoldFlag&) = delete;
  HoldFlag& operator=(const HoldFlag&) = delete;

 private:
  bool& m_flag;
  bool m_saved;
};

}  // namespace

bool GraphUnitOpt::BoundaryInForce(const QyGePoint2d*& ring, size_t& count,
                                   bool& keepOutside) const {
  if (boundaryHeld || displayParam == nullptr || displayParam->clipPoints == nullptr) return false;
  const std::vector<QyGePoint2d>& points = *displayParam->clipPoints;
  // A ring of three points or more, then the two corners of its box.
  if (points.size() < 5) return false;
  ring = points.data();
  count = points.size() - 2;
  keepOutside = displayParam->clipInverted != 0;
  return true;
}

bool GraphUnitOpt::BoundaryKeepsBox(double minX, double minY, double maxX, double maxY) const {
  const QyGePoint2d* ring = nullptr;
  size_t count = 0;
  bool keepOutside = false;
  if (!BoundaryInForce(ring, count, keepOutside)) return true;
  return KvT::KvBoundaryCut(ring, count, keepOutside).KeepsBox(minX, minY, maxX, maxY);
}

bool GraphUnitOpt::DrawCutAtBoundary(
    const std::vector<QyGePoint3d>& points,
    const std::function<void(const std::vector<QyGePoint3d>&)>& draw) {
  const QyGePoint2d* ring = nullptr;
  size_t count = 0;
  bool keepOutside = false;
  if (!BoundaryInForce(ring, count, keepOutside)) return false;
  const KvT::KvBoundaryCut cut(ring, count, keepOutside);
  HoldFlag held(boundaryHeld);
  for (const std::vector<QyGePoint3d>& piece : cut.Cut(points)) draw(piece);
  return true;
}

bool GraphUnitOpt::DrawCutAtBoundary(
    const std::vector<QyGePoint2d>& points,
    const std::function<void(const std::vector<QyGePoint2d>&)>& draw) {
  const QyGePoint2d* ring = nullptr;
  size_t count = 0;
  bool keepOutside = false;
  if (!BoundaryInForce(ring, count, keepOutside)) return false;
  const KvT::KvBoundaryCut cut(ring, count, keepOutside);
  HoldFlag held(boundaryHeld);
  for (const std::vector<QyGePoint2d>& piece : cut.Cut(points)) draw(piece);
  return true;
}

void GraphUnitOpt::DrawCurveCutAtBoundary(const QyGePoint2d& centre, double radius,
                                          double startAngle, double endAngle) {
  QyArray<QyGePoint2d> chords;
  DisperseArcPoints(centre, radius, startAngle, endAngle, false,
                    DisperseStep(ToLogicLength(radius)), chords);
  std::vector<QyGePoint2d> points(chords.begin(), chords.end());
  // The chords go on as one polyline, so that a line type runs on along the curve.
  DrawCutAtBoundary(points,
                    [&](const std::vector<QyGePoint2d>& piece) { Lines(piece, false, true); });
}
