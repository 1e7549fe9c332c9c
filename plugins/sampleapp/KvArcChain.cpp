#include "plugins/sampleapp/KvArcChain.h"

#include <cmath>
#include <optional>
#include <utility>

#include "cadapi/entities/QyDbLine.h"

namespace sampleapp {
namespace {

// How far a sample lies from the chord's line (extended both ways); none for a point chord.
std::optional<double> DistanceToLine(const QyGePoint3d& point, const QyGePoint3d& a,
                                     const QyGePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (length <= 1e-12) return std::nullopt;
  return std::fabs((point.x - a.x) * dy - (point.y - a.y) * dx) / length;
}

// How far a sample lies from the arc's full circle.
double DistanceToCircle(const QyGePoint3d& point, const QyDbArc& arc) {
  const QyGePoint3d centre = arc.center();
  return std::fabs(std::hypot(point.x - centre.x, point.y - centre.y) - arc.radius());
}

std::unique_ptr<QyDbArc> CopyOf(const QyDbArc& arc) {
  return std::make_unique<QyDbArc>(arc.center(), arc.radius(), arc.startAngle(), arc.endAngle());
}

double Direction(const QyGePoint3d& to, const QyGePoint3d& from) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

}  // namespace

KvArcChain::KvArcChain(std::vector<QyGePoint3d> points, double tol, double maxLen)
    : m_points(std::move(points)), m_tol(tol), m_maxLen(maxLen) {
  for (QyGePoint3d& point : m_points) point.z = 0.0;
}

void KvArcChain::Line(const QyGePoint3d& from, const QyGePoint3d& to) {
  m_output.push_back(std::make_unique<QyDbLine>(from, to));
}

bool KvArcChain::Run() {
  m_index = 0;
  std::unique_ptr<QyDbArc> arc = StartArc();
  if (arc == nullptr) return false;
  while (arc != nullptr) {
    std::unique_ptr<QyDbArc> finished = ExtendArc(arc);
    if (finished != nullptr) m_output.push_back(std::move(finished));
  }
  return true;
}

std::unique_ptr<QyDbArc> KvArcChain::StartArc() {
  const int n = Count();
  int b = m_index;
  if (n == 0 || n - b <= 1) return nullptr;
  if (n - b == 2) {
    Line(m_points[b], m_points[b + 1]);
    return nullptr;
  }
  for (;;) {
    const QyGePoint3d start = m_points[b];
    int j = b + 1;
    while (j < n && m_points[j].distanceTo(start) <= 0.3 * m_tol) ++j;
    if (j == n) {
      Line(start, m_points[n - 1]);
      return nullptr;
    }
    m_index = j;
    const QyGePoint3d p2 = m_points[j];
    if (start.distanceTo(p2) > m_maxLen) {
      Line(start, p2);
      b = j;
      if (b + 1 < n) continue;
      return nullptr;
    }
    bool restarted = false;
    for (int c = j + 1; c < n && !restarted; ++c) {
      m_index = c;
      const QyGePoint3d pc = m_points[c];
      const std::optional<double> d = DistanceToLine(pc, start, p2);
      if (!d || *d <= m_tol) continue;
      if (pc.distanceTo(p2) > m_maxLen) {
        Line(start, pc);
        b = c;
        restarted = true;
        continue;
      }
      auto arc = std::make_unique<QyDbArc>();
      if (arc->computeArc(start, p2, pc) == Qycore::eOk) return arc;
    }
    if (!restarted) {
      Line(start, m_points[n - 1]);
      return nullptr;
    }
    // A gap too long for an arc ends at the last sample: nothing is left to start from.
    if (b + 1 >= n) return nullptr;
  }
}

std::vector<QyGePoint3d> KvArcChain::Covered(const QyDbArc& arc, const QyGePoint3d& anchor, int c,
                                             int end) const {
  QyGePoint3d first, second;
  arc.getStartPoint(first);
  arc.getEndPoint(second);
  if (second.distanceTo(anchor) > first.distanceTo(anchor)) std::swap(first, second);
  std::vector<QyGePoint3d> list = {first, second};
  for (int i = c + 1; i < end; ++i) list.push_back(m_points[i]);
  return list;
}

std::unique_ptr<QyDbArc> KvArcChain::Refit(const std::vector<QyGePoint3d>& list,
                                           const QyDbArc& arc) {
  if (list.size() < 3) return CopyOf(arc);
  auto refitted = std::make_unique<QyDbArc>();
  if (refitted->computeArc(list.front(), list[list.size() / 2], list.back()) != Qycore::eOk)
    return CopyOf(arc);
  return refitted;
}

void KvArcChain::Snap(std::unique_ptr<QyDbArc>& next, const QyDbArc& finished,
                      const QyGePoint3d& last) const {
  const double radius = next->radius();
  const QyGePoint3d centre = finished.center();
  const double dx = centre.x - last.x, dy = centre.y - last.y;
  const double length = std::hypot(dx, dy);
  if (length <= 1e-12) return;
  // The centre a tangent continuation of the finished arc at its last point would have.
  const QyGePoint3d p(last.x + dx / length * radius, last.y + dy / length * radius, 0.0);
  if (next->center().distanceTo(p) >= 40 * m_tol) return;
  QyGePoint3d start, end;
  next->getStartPoint(start);
  next->getEndPoint(end);
  next = std::make_unique<QyDbArc>(p, radius, Direction(start, p), Direction(end, p));
}

std::unique_ptr<QyDbArc> KvArcChain::ExtendArc(std::unique_ptr<QyDbArc>& arc) {
  const int n = Count();
  const int c = m_index;
  if (c + 1 >= n || c < 0) return std::move(arc);
  const QyGePoint3d anchor = m_points[c];
  int e = c + 1;
  for (; e < n; ++e) {
    m_index = e;
    if (DistanceToCircle(m_points[e], *arc) > 3 * m_tol) break;
  }
  if (e == n) {
    std::unique_ptr<QyDbArc> finished = Refit(Covered(*arc, anchor, c, n), *arc);
    arc.reset();
    return finished;
  }
  const std::vector<QyGePoint3d> list = Covered(*arc, anchor, c, e);
  std::unique_ptr<QyDbArc> finished = Refit(list, *arc);
  const QyGePoint3d last = list.back();
  const double gap = m_points[e - 1].distanceTo(m_points[e]);
  arc.reset();
  if (gap > m_maxLen) {
    Line(m_points[e - 1], m_points[e]);
    m_index = e;
    arc = StartArc();
  } else if (e == n - 1) {
    Line(anchor, m_points[n - 1]);
  } else {
    m_index = e - 1;
    arc = StartArc();
    m_index = m_index > e ? m_index : e + 1;
    if (arc != nullptr) Snap(arc, *finished, last);
  }
  return finished;
}

}  // namespace sampleapp
