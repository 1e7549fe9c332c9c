#include "platform/server/KvRing.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr double kSameTol = 1e-10;
// Single-precision differences within kSameTol come from values less than this apart.
constexpr double kSearchTol = 2e-10;

bool SamePoint(const Kv2dPointGL& a, const Kv2dPointGL& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return double(dx) >= -kSameTol && double(dx) <= kSameTol && double(dy) >= -kSameTol &&
         double(dy) <= kSameTol;
}

}  // namespace

namespace KvT {

std::vector<Kv2dPointGL> RemoveDuplicatePoints(const Kv2dPointGL* points, int count) {
  std::vector<Kv2dPointGL> kept;
  if (points == nullptr || count <= 0) return kept;
  kept.reserve(size_t(count));
  if (count < 2) {
    kept.assign(points, points + count);
    return kept;
  }
  // Kept points by (x, y); a candidate is compared with those whose x lies within the
  // search band, and for each such x only with those whose y does.
  using Key = std::pair<double, double>;
  std::set<Key> index;
  for (int i = 0; i < count; ++i) {
    const Kv2dPointGL& p = points[i];
    const double x = p.x;
    const double y = p.y;
    bool dropped = false;
    auto it = index.lower_bound(Key(x - kSearchTol, -HUGE_VAL));
    while (!dropped && it != index.end() && it->first <= x + kSearchTol) {
      const double bandX = it->first;
      for (auto jt = index.lower_bound(Key(bandX, y - kSearchTol));
           jt != index.end() && jt->first == bandX && jt->second <= y + kSearchTol; ++jt) {
        Kv2dPointGL q;
        q.x = float(jt->first);
        q.y = float(jt->second);
        if (SamePoint(q, p)) {
          dropped = true;
          break;
        }
      }
      // Next distinct x in the band.
      it = index.lower_bound(Key(bandX, HUGE_VAL));
    }
    if (!dropped) {
      kept.push_back(p);
      index.emplace(x, y);
    }
  }
  return kept;
}

double RingSignedArea(const Kv2dPointGL* points, int count) {
  if (points == nullptr || count < 3) return 0.0;
  // Relative to the first point, which keeps the terms small for rings far from the origin.
  const double ox = points[0].x;
  const double oy = points[0].y;
  double twice = 0.0;
  for (int i = 1; i + 1 < count; ++i) {
    const double ax = double(points[i].x) - ox;
    const double ay = double(points[i].y) - oy;
    const double bx = double(points[i + 1].x) - ox;
    const double by = double(points[i + 1].y) - oy;
    twice += ax * by - ay * bx;
  }
  return twice / 2.0;
}

int RingOrientation(const Kv2dPointGL* points, int count) {
  const double area = RingSignedArea(points, count);
  if (area > 0.0) return -1;
  if (area < 0.0) return 1;
  return 0;
}

}  // namespace KvT
