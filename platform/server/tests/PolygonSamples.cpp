#include "PolygonSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace samples {
namespace {

Kv2dPointGL P(double x, double y) { return Kv2dPointGL{float(x), float(y)}; }

double U(std::mt19937& rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

Ring Oriented(Ring ring) {
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  return ring;
}

}  // namespace

double SignedArea(const Ring& ring) {
  double twice = 0.0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const Kv2dPointGL& a = ring[i];
    const Kv2dPointGL& b = ring[(i + 1) % n];
    twice += double(a.x) * double(b.y) - double(a.y) * double(b.x);
  }
  return twice / 2.0;
}

Ring Reversed(const Ring& ring) { return Ring(ring.rbegin(), ring.rend()); }

Ring Comb(int teeth, std::mt19937& rng) {
  // Tooth i spans [a_i, b_i]; the gaps between teeth reach down to the bar.
  const size_t count = size_t(teeth);
  std::vector<double> a(count), b(count), top(count);
  double x = 0.0;
  for (int i = 0; i < teeth; ++i) {
    a[size_t(i)] = x;
    b[size_t(i)] = x + U(rng, 0.5, 1.5);
    top[size_t(i)] = U(rng, 3.0, 12.0);
    x = b[size_t(i)] + U(rng, 0.5, 1.5);
  }
  const double j = 0.1;  // jitter, well below every width and gap
  std::vector<std::pair<double, double>> pts;
  pts.emplace_back(a[0] + U(rng, 0, j), U(rng, -j, j));
  pts.emplace_back(b[size_t(teeth - 1)] - U(rng, 0, j), U(rng, -j, j));
  for (int i = teeth - 1; i >= 0; --i) {
    pts.emplace_back(b[size_t(i)] + U(rng, -j, j), top[size_t(i)] + U(rng, -j, j));
    pts.emplace_back(a[size_t(i)] + U(rng, -j, j), top[size_t(i)] + U(rng, -j, j));
    if (i > 0) {
      pts.emplace_back(a[size_t(i)] + U(rng, -j, j), 1.0 + U(rng, -j, j));
      pts.emplace_back(b[size_t(i - 1)] + U(rng, -j, j), 1.0 + U(rng, -j, j));
    }
  }
  const double angle = U(rng, 0, 2 * std::numbers::pi);
  const double c = std::cos(angle), s = std::sin(angle);
  const double ox = U(rng, -100, 100), oy = U(rng, -100, 100);
  Ring ring;
  for (const auto& [px, py] : pts) ring.push_back(P(ox + c * px - s * py, oy + s * px + c * py));
  return Oriented(ring);
}

Ring StarAt(int spikes, double ox, double oy, std::mt19937& rng) {
  const int n = 2 * spikes;
  const double step = 2 * std::numbers::pi / n;
  const double turn = U(rng, 0, 2 * std::numbers::pi);
  Ring ring;
  for (int i = 0; i < n; ++i) {
    const double t = turn + i * step + U(rng, -0.3, 0.3) * step;
    const double r = (i % 2 == 0) ? U(rng, 60, 100) : U(rng, 20, 50);
    ring.push_back(P(ox + r * std::cos(t), oy + r * std::sin(t)));
  }
  return Oriented(ring);
}

Ring Star(int spikes, std::mt19937& rng) {
  const double ox = U(rng, -50, 50), oy = U(rng, -50, 50);
  return StarAt(spikes, ox, oy, rng);
}

Ring Spiral(int samples, double turns, std::mt19937& rng) {
  // Centre line r = a + b t; the strip is half as wide as the distance between turns.
  const double b = 1.0;
  const double pitch = 2 * std::numbers::pi * b;
  const double w = 0.5 * pitch;
  const double a = w;
  const double end = 2 * std::numbers::pi * turns;
  const double jitter = 0.02 * pitch;
  const double turn0 = U(rng, 0, 2 * std::numbers::pi);
  Ring outer, inner;
  for (int i = 0; i < samples; ++i) {
    const double t = end * i / (samples - 1);
    const double r = a + b * t;
    const double ro = r + w / 2 + U(rng, -jitter, jitter);
    const double ri = r - w / 2 + U(rng, -jitter, jitter);
    outer.push_back(P(ro * std::cos(t + turn0), ro * std::sin(t + turn0)));
    inner.push_back(P(ri * std::cos(t + turn0), ri * std::sin(t + turn0)));
  }
  Ring ring = outer;
  ring.insert(ring.end(), inner.rbegin(), inner.rend());
  return Oriented(ring);
}

Region StarWithHoles(int spikes, int holes, int holeVertices, std::mt19937& rng) {
  Region region;
  // The star's inner radius is at least 20: the holes stay in the disc of radius 14.
  const double cx = U(rng, -50, 50), cy = U(rng, -50, 50);
  region.outer = StarAt(spikes, cx, cy, rng);
  const int side = int(std::ceil(std::sqrt(double(holes))));
  const double span = 14.0 / std::sqrt(2.0) * 0.8;  // half side of a square inside the disc
  const double cell = 2 * span / side;
  int made = 0;
  for (int gy = 0; gy < side && made < holes; ++gy) {
    for (int gx = 0; gx < side && made < holes; ++gx, ++made) {
      const double hx = cx - span + (gx + 0.5) * cell;
      const double hy = cy - span + (gy + 0.5) * cell;
      Ring hole;
      const double step = 2 * std::numbers::pi / holeVertices;
      for (int k = 0; k < holeVertices; ++k) {
        const double t = k * step + U(rng, -0.3, 0.3) * step;
        const double r = cell * U(rng, 0.15, 0.4);
        hole.push_back(P(hx + r * std::cos(t), hy + r * std::sin(t)));
      }
      region.holes.push_back(Oriented(hole));
    }
  }
  return region;
}

}  // namespace samples
