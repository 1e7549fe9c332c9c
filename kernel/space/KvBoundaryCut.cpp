// Polylines cut at a polygon: each segment is split at the parameters where it meets the
// boundary's edges and every piece is kept or dropped by where its middle lies, so that a
// segment running along an edge or through a vertex needs no case of its own.
#include "kernel/space/KvBoundaryCut.h"

#include <algorithm>
#include <cmath>

namespace KvT {
namespace {

// Pieces shorter than this share of their segment are not told apart from their ends.
constexpr double kParameterTolerance = 1e-12;

QyGePoint3d Along(const QyGePoint3d& a, const QyGePoint3d& b, double t) {
  return QyGePoint3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// The distance from the point to the segment.
double DistanceToEdge(const QyGePoint2d& p, const QyGePoint2d& q, double x, double y) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double squared = dx * dx + dy * dy;
  double t = squared > 0.0 ? ((x - p.x) * dx + (y - p.y) * dy) / squared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (p.x + dx * t), y - (p.y + dy * t));
}

}  // namespace

KvBoundaryCut::KvBoundaryCut(const QyGePoint2d* ring, size_t count, bool keepOutside)
    : m_ring(ring), m_count(ring != nullptr ? count : 0), m_keepOutside(keepOutside) {}

bool KvBoundaryCut::Inside(double x, double y) const {
  if (m_count < 3) return false;
  bool inside = false;
  double extent = 0.0;
  for (size_t i = 0, j = m_count - 1; i < m_count; j = i++) {
    const QyGePoint2d& pi = m_ring[i];
    const QyGePoint2d& pj = m_ring[j];
    extent = std::max({extent, std::fabs(pi.x), std::fabs(pi.y)});
    if ((pi.y <= y && y < pj.y) || (pj.y <= y && y < pi.y)) {
      if (pi.x + (y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) > x) inside = !inside;
    }
  }
  if (inside) return true;
  // On the border: inside, whichever way the parity fell.
  const double tolerance = std::max(extent, 1.0) * 1e-12;
  for (size_t i = 0, j = m_count - 1; i < m_count; j = i++) {
    if (DistanceToEdge(m_ring[j], m_ring[i], x, y) <= tolerance) return true;
  }
  return false;
}

bool KvBoundaryCut::Keeps(double x, double y) const {
  if (m_count < 3) return m_keepOutside;
  return Inside(x, y) != m_keepOutside;
}

bool KvBoundaryCut::KeepsBox(double minX, double minY, double maxX, double maxY) const {
  return Keeps((minX + maxX) / 2.0, (minY + maxY) / 2.0);
}

void KvBoundaryCut::Crossings(const QyGePoint3d& a, const QyGePoint3d& b,
                              std::vector<double>& at) const {
  at.clear();
  at.push_back(0.0);
  const double dx = b.x - a.x, dy = b.y - a.y;
  for (size_t i = 0, j = m_count - 1; i < m_count && m_count >= 3; j = i++) {
    const QyGePoint2d& p = m_ring[j];
    const QyGePoint2d& q = m_ring[i];
    const double ex = q.x - p.x, ey = q.y - p.y;
    const double denominator = dx * ey - dy * ex;
    // Parallel to the edge: the pieces' middles decide.
    if (denominator == 0.0) continue;
    const double t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / denominator;
    const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / denominator;
    if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) at.push_back(t);
  }
  at.push_back(1.0);
  std::sort(at.begin(), at.end());
}

std::vector<std::vector<QyGePoint3d>> KvBoundaryCut::Cut(
    const std::vector<QyGePoint3d>& points) const {
  std::vector<std::vector<QyGePoint3d>> kept;
  if (points.empty()) return kept;
  if (points.size() == 1) {
    if (Keeps(points[0].x, points[0].y)) kept.push_back(points);
    return kept;
  }
  bool open = false;  // the last piece was kept: the next kept one goes on from it
  std::vector<double> at;
  for (size_t s = 0; s + 1 < points.size(); ++s) {
    const QyGePoint3d& a = points[s];
    const QyGePoint3d& b = points[s + 1];
    Crossings(a, b, at);
    for (size_t k = 0; k + 1 < at.size(); ++k) {
      if (at[k + 1] - at[k] <= kParameterTolerance) continue;
      const QyGePoint3d middle = Along(a, b, (at[k] + at[k + 1]) / 2.0);
      if (!Keeps(middle.x, middle.y)) {
        open = false;
        continue;
      }
      if (!open) kept.push_back({Along(a, b, at[k])});
      kept.back().push_back(Along(a, b, at[k + 1]));
      open = true;
    }
  }
  return kept;
}

std::vector<std::vector<QyGePoint2d>> KvBoundaryCut::Cut(
    const std::vector<QyGePoint2d>& points) const {
  std::vector<QyGePoint3d> lifted;
  lifted.reserve(points.size());
  for (const QyGePoint2d& p : points) lifted.emplace_back(p.x, p.y, 0.0);
  std::vector<std::vector<QyGePoint2d>> kept;
  for (const std::vector<QyGePoint3d>& run : Cut(lifted)) {
    std::vector<QyGePoint2d>& flat = kept.emplace_back();
    flat.reserve(run.size());
    for (const QyGePoint3d& p : run) flat.emplace_back(p.x, p.y);
  }
  return kept;
}

}  // namespace KvT
