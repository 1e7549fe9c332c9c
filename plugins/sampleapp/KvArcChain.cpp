#include "plugins/sampleapp/KvArcChain.h"

#include <algorithm>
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

// An angle brought into [0, 2 pi).
double Turned(double angle) {
  angle = std::fmod(angle, 2 * M_PI);
  return angle < 0 ? angle + 2 * M_PI : angle;
}

// How far a sample lies from the arc itself: from its circle where the sample lies within the
// arc's sweep (counter-clockwise from the start angle), else from the nearer end.
double DistanceToArc(const QyGePoint3d& point, const QyDbArc& arc) {
  const QyGePoint3d centre = arc.center();
  const double sweep = Turned(arc.endAngle() - arc.startAngle());
  if (Turned(Direction(point, centre) - arc.startAngle()) <= sweep)
    return DistanceToCircle(point, arc);
  QyGePoint3d start, end;
  arc.getStartPoint(start);
  arc.getEndPoint(end);
  return std::min(point.distanceTo(start), point.distanceTo(end));
}

// How far a sample lies from the segment between two points.
double DistanceToSegment(const QyGePoint3d& point, const QyGePoint3d& a, const QyGePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double squared = dx * dx + dy * dy;
  double t = squared > 0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / squared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(point.x - (a.x + t * dx), point.y - (a.y + t * dy));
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
      if (arc->computeArc(start, p2, pc) == Qycore::eOk) {
        m_arcStart = b;
        return arc;
      }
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
  auto snapped = std::make_unique<QyDbArc>(p, radius, Direction(start, p), Direction(end, p));
  // A continuation that leaves the samples would take the chain off the curve.
  if (Fits(*snapped, m_arcStart, std::min(m_index, Count() - 1))) next = std::move(snapped);
}

bool KvArcChain::Fits(const QyDbArc& arc, int first, int last) const {
  if (first < 0 || last >= Count() || first > last) return false;
  for (int i = first; i <= last; ++i)
    if (DistanceToArc(m_points[i], arc) > m_tol) return false;
  // Nor may the arc run on past the samples it covers.
  QyGePoint3d start, end;
  arc.getStartPoint(start);
  arc.getEndPoint(end);
  const QyGePoint3d &a = m_points[first], &b = m_points[last];
  return (start.distanceTo(a) <= m_tol && end.distanceTo(b) <= m_tol) ||
         (start.distanceTo(b) <= m_tol && end.distanceTo(a) <= m_tol);
}

void KvArcChain::Pieces(int first, int last) {
  if (last <= first) return;
  if (last - first == 1) {
    Line(m_points[first], m_points[last]);
    return;
  }
  const int middle = (first + last) / 2;
  auto arc = std::make_unique<QyDbArc>();
  if (arc->computeArc(m_points[first], m_points[middle], m_points[last]) == Qycore::eOk &&
      Fits(*arc, first, last)) {
    m_output.push_back(std::move(arc));
    return;
  }
  bool straight = true;
  for (int i = first + 1; i < last && straight; ++i)
    straight = DistanceToSegment(m_points[i], m_points[first], m_points[last]) <= m_tol;
  if (straight) {
    Line(m_points[first], m_points[last]);
    return;
  }
  Pieces(first, middle);
  Pieces(middle, last);
}

std::unique_ptr<QyDbArc> KvArcChain::Checked(std::unique_ptr<QyDbArc> finished, int first, int last,
                                             QyGePoint3d& end) {
  if (finished == nullptr || first >= last || Fits(*finished, first, last)) return finished;
  // The refit strays from the curve between its three points: the stretch is split instead,
  // each piece starting and ending on a sample so that the chain stays joined.
  Pieces(first, last);
  end = m_points[last];
  if (m_output.empty()) return nullptr;
  if (dynamic_cast<QyDbArc*>(m_output.back().get()) == nullptr) return nullptr;
  // The last piece is handed back as the finished arc.
  auto* arc = static_cast<QyDbArc*>(m_output.back().release());
  m_output.pop_back();
  return std::unique_ptr<QyDbArc>(arc);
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
    QyGePoint3d end;
    return Checked(std::move(finished), m_arcStart, n - 1, end);
  }
  const std::vector<QyGePoint3d> list = Covered(*arc, anchor, c, e);
  QyGePoint3d last = list.back();
  std::unique_ptr<QyDbArc> finished = Checked(Refit(list, *arc), m_arcStart, e - 1, last);
  const double gap = m_points[e - 1].distanceTo(m_points[e]);
  arc.reset();
  if (gap > m_maxLen) {
    Line(m_points[e - 1], m_points[e]);
    m_index = e;
    arc = StartArc();
  } else if (e == n - 1) {
    // The line from the anchor runs over the stretch the finished arc covers; where it leaves
    // those samples, only the last gap is bridged.
    bool fits = true;
    for (int i = c + 1; i < n - 1 && fits; ++i)
      fits = DistanceToSegment(m_points[i], anchor, m_points[n - 1]) <= m_tol;
    Line(fits ? anchor : m_points[e - 1], m_points[n - 1]);
  } else {
    m_index = e - 1;
    arc = StartArc();
    m_index = m_index > e ? m_index : e + 1;
    if (arc != nullptr && finished != nullptr) Snap(arc, *finished, last);
  }
  return finished;
}

}  // namespace sampleapp
