// Prints, for a fixed list of seeds, random drawings of rectangles, circles and polygons with
// arc sides, and the faces that the face decomposition finds in them, as one JSON object per
// line: the boundaries finely sampled into closed point rings, and for each face its net area
// and its number of holes. fragment_check.py compares them with an independent polygonizer.
#include <cmath>
#include <cstdio>
#include <vector>

#include "cadapi/hatch/CFragment.h"
#include "cadapi/hatch/tests/FaceRecorder.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/Line.h"
#include "platform/win/Random.h"

namespace {

constexpr uint32_t kSeeds = 120;
// Sample spacing of arcs, in radians.
constexpr double kStep = 2 * 3.141592653589793 / 16384;

using Ring = std::vector<C3Point>;

// Appends the curve's points from its start (its end is the next curve's start).
void Sample(const CCurve& curve, Ring& ring) {
  int n = 1;
  if (curve.Kind() == kCurveEllipArc)
    n = std::max(1, static_cast<int>(std::ceil((curve.EndParam() - curve.StartParam()) / kStep)));
  for (int i = 0; i < n; ++i) {
    C3Point p;
    curve.EvalPoint(curve.StartParam() + (curve.EndParam() - curve.StartParam()) * i / n, p);
    ring.push_back(p);
  }
}

struct Scene {
  std::vector<std::vector<CCurve*>> paths;
  std::vector<Ring> rings;
};

double Uniform(KvWinRandom& random, double lo, double hi) {
  return lo + (hi - lo) * random.Next() / 32767.0;
}

void AddPath(Scene& scene, std::vector<CCurve*> path) {
  Ring ring;
  for (const CCurve* curve : path) Sample(*curve, ring);
  scene.rings.push_back(ring);
  scene.paths.push_back(path);
}

Scene MakeScene(uint32_t seed) {
  KvWinRandom random(seed);
  Scene scene;
  const int rects = 1 + random.Next() % 3;
  for (int i = 0; i < rects; ++i) {
    const double x = Uniform(random, 0, 8), y = Uniform(random, 0, 8);
    const double w = Uniform(random, 0.5, 5), h = Uniform(random, 0.5, 5);
    const C3Point p[4] = {C3Point(x, y), C3Point(x + w, y), C3Point(x + w, y + h),
                          C3Point(x, y + h)};
    std::vector<CCurve*> path;
    for (int k = 0; k < 4; ++k) path.push_back(new CLine(p[k], p[(k + 1) % 4]));
    AddPath(scene, path);
  }
  const int circles = 1 + random.Next() % 3;
  for (int i = 0; i < circles; ++i) {
    const C3Point c(Uniform(random, 1, 9), Uniform(random, 1, 9));
    AddPath(scene, {new CEllipse(c, Uniform(random, 0.3, 3))});
  }
  const int polygons = 1 + random.Next() % 2;
  for (int i = 0; i < polygons; ++i) {
    const C3Point c(Uniform(random, 2, 8), Uniform(random, 2, 8));
    const int n = 3 + random.Next() % 4;
    std::vector<C3Point> corners;
    for (int k = 0; k < n; ++k) {
      const double a = (k + Uniform(random, 0.1, 0.9)) * 2 * 3.141592653589793 / n;
      const double r = Uniform(random, 1, 3);
      corners.push_back(C3Point(c.x + r * std::cos(a), c.y + r * std::sin(a)));
    }
    std::vector<CCurve*> path;
    for (int k = 0; k < n; ++k) {
      const C3Point& a = corners[k];
      const C3Point& b = corners[(k + 1) % n];
      const double bulge = random.Next() % 3 == 0 ? 0.0 : Uniform(random, -0.7, 0.7);
      GeoStatus st = kGeoOk;
      CCurve* side = nullptr;
      if (bulge != 0.0) {
        side = new CEllipArc(a, b, bulge, &st);
        if (st != kGeoOk) {
          delete side;
          side = nullptr;
        }
      }
      path.push_back(side != nullptr ? side : new CLine(a, b));
    }
    AddPath(scene, path);
  }
  return scene;
}

}  // namespace

int main() {
  // Fixed seeds: the same drawings on every run.
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Scene scene = MakeScene(seed);
    FaceRecorder recorder;
    GeoStatus st = kGeoOk;
    {
      CFragment fragment(1e-6, &recorder);
      for (size_t i = 0; i < scene.paths.size(); ++i) {
        if (st == kGeoOk) st = fragment.BeginPath(false, false, static_cast<int64_t>(i));
        for (CCurve* curve : scene.paths[i]) {
          if (st == kGeoOk)
            st = fragment.AddInputCurve(curve, static_cast<int64_t>(i));
          else
            delete curve;
        }
        if (st == kGeoOk) st = fragment.EndPath();
      }
      if (st == kGeoOk) st = fragment.SplitAll(0);
      if (st == kGeoOk) st = fragment.BuildFaces();
    }
    std::printf("{\"seed\": %u, \"status\": %d, \"rings\": [", seed, st);
    for (size_t r = 0; r < scene.rings.size(); ++r) {
      std::printf("%s[", r ? ", " : "");
      for (size_t k = 0; k < scene.rings[r].size(); ++k)
        std::printf("%s[%.17g, %.17g]", k ? ", " : "", scene.rings[r][k].x, scene.rings[r][k].y);
      std::printf("]");
    }
    std::printf("], \"faces\": [");
    for (size_t f = 0; f < recorder.faces.size(); ++f)
      std::printf("%s[%.17g, %zu]", f ? ", " : "", recorder.faces[f].NetArea(),
                  recorder.faces[f].loops.size() - 1);
    std::printf("]}\n");
  }
  return 0;
}
