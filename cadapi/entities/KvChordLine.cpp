#include "cadapi/entities/KvChordLine.h"

#include <algorithm>

#include "cadapi/entities/QyDbPolyline.h"

namespace KvChordLine {

Cut Project(const QyArray<QyGePoint2d>& points, const QyGePoint2d& p) {
  Cut best{0, points[0], QyGePoint3d(p.x, p.y, 0)};
  double bestDist = p.distanceTo(points[0]);
  for (int i = 1; i < points.length(); ++i) {
    const QyGePoint2d& a = points[i - 1];
    const QyGePoint2d& b = points[i];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double u = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    const QyGePoint2d q(a.x + u * dx, a.y + u * dy);
    const double d = p.distanceTo(q);
    if (d < bestDist) {
      bestDist = d;
      best.position = i - 1 + u;
      best.point = q;
    }
  }
  return best;
}

bool PointAt(const QyArray<QyGePoint2d>& points, double dist, QyGePoint2d& out) {
  if (points.isEmpty() || dist < 0) return false;
  double walked = 0;
  for (int i = 1; i < points.length(); ++i) {
    const double len = points[i - 1].distanceTo(points[i]);
    if (walked + len >= dist) {
      const double u = len > 0 ? (dist - walked) / len : 0;
      out.set(points[i - 1].x + u * (points[i].x - points[i - 1].x),
              points[i - 1].y + u * (points[i].y - points[i - 1].y));
      return true;
    }
    walked += len;
  }
  return false;
}

std::vector<QyArray<QyGePoint3d>> Split(const QyArray<QyGePoint2d>& samples,
                                        std::vector<Cut>& cuts) {
  std::stable_sort(cuts.begin(), cuts.end(),
                   [](const Cut& a, const Cut& b) { return a.position < b.position; });
  std::vector<QyArray<QyGePoint3d>> pieces(1);
  const auto addSample = [](QyArray<QyGePoint3d>& piece, const QyGePoint2d& p) {
    const QyGePoint3d q(p.x, p.y, 0);
    if (piece.isEmpty() || !piece.last().isEqualTo(q)) piece.append(q);
  };
  const auto addCut = [&](const QyGePoint2d& p) {
    const QyGePoint3d q(p.x, p.y, 0);
    QyArray<QyGePoint3d>& piece = pieces.back();
    if (!piece.isEmpty() && piece.last().isEqualTo(q))
      piece.last() = q;
    else
      piece.append(q);
    pieces.emplace_back();
    pieces.back().append(q);
  };
  size_t next = 0;
  for (int i = 0; i < samples.length(); ++i) {
    while (next < cuts.size() && cuts[next].position <= i) addCut(cuts[next++].point);
    addSample(pieces.back(), samples[i]);
  }
  while (next < cuts.size()) addCut(cuts[next++].point);
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                              [](const QyArray<QyGePoint3d>& p) { return p.length() < 2; }),
               pieces.end());
  return pieces;
}

}  // namespace KvChordLine

namespace KvChordLine {

Qycore::ErrorStatus Intersect(const QyDbCurve* curve, const QyDbEntity* other, QyDb::Intersect mode,
                              QyArray<QyGePoint3d>& points, int thisMarker, int otherMarker,
                              int flags) {
  QyArray<QyGePoint3d> samples;
  QyArray<double> params;
  curve->QYDB_CURVE_SAMPLES(0.05, samples, params);
  if (samples.length() < 2) return Qycore::eNotApplicable;
  QyDbPolyline chords;
  for (const QyGePoint3d& p : samples) chords.addVertexAt(QyGePoint2d(p.x, p.y), 0, -1, -1);
  return chords.intersectWith(other, mode, points, thisMarker, otherMarker, flags);
}

}  // namespace KvChordLine
