// The face decomposition on small drawings whose faces are known: overlaps, holes, dead ends,
// duplicates, near misses, and what the storage and the caller see on errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cadapi/hatch/CFragment.h"
#include "cadapi/hatch/tests/FaceRecorder.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/Line.h"

namespace {

using Path = std::vector<CCurve*>;

Path Polygon(const std::vector<C3Point>& points) {
  Path path;
  for (size_t i = 0; i < points.size(); ++i)
    path.push_back(new CLine(points[i], points[(i + 1) % points.size()]));
  return path;
}

Path Rect(double x0, double y0, double x1, double y1) {
  return Polygon({C3Point(x0, y0), C3Point(x1, y0), C3Point(x1, y1), C3Point(x0, y1)});
}

Path Circle(double x, double y, double r) { return {new CEllipse(C3Point(x, y), r)}; }

Path Segment(double x0, double y0, double x1, double y1) {
  return {new CLine(C3Point(x0, y0), C3Point(x1, y1))};
}

// Feeds the paths (path i gets value 100 + i) and builds the faces.
GeoStatus Decompose(const std::vector<Path>& paths, FaceRecorder& recorder,
                    double tolerance = 1e-6) {
  CFragment fragment(tolerance, &recorder);
  for (size_t i = 0; i < paths.size(); ++i) {
    const int64_t value = 100 + static_cast<int64_t>(i);
    GeoStatus st = fragment.BeginPath(false, false, value);
    for (CCurve* curve : paths[i]) {
      if (st == kGeoOk)
        st = fragment.AddInputCurve(curve, value);
      else
        delete curve;
    }
    if (st != kGeoOk) return st;
    st = fragment.EndPath();
    if (st != kGeoOk) return st;
  }
  const GeoStatus st = fragment.SplitAll(0);
  if (st != kGeoOk) return st;
  return fragment.BuildFaces();
}

std::vector<double> SortedAreas(const FaceRecorder& recorder) {
  std::vector<double> areas;
  for (const RecordedFace& face : recorder.faces) areas.push_back(face.NetArea());
  std::sort(areas.begin(), areas.end());
  return areas;
}

std::vector<int> SortedHoleCounts(const FaceRecorder& recorder) {
  std::vector<int> holes;
  for (const RecordedFace& face : recorder.faces)
    holes.push_back(static_cast<int>(face.loops.size()) - 1);
  std::sort(holes.begin(), holes.end());
  return holes;
}

TEST(CFragment, EdgeCasesGiveTheKnownFaces) {
  const double pi = std::numbers::pi;
  struct Case {
    const char* name;
    std::vector<Path> paths;
    double tolerance;
    std::vector<double> areas;  // net area of each face, ascending
    std::vector<int> holes;     // holes of each face, ascending
  };
  std::vector<Case> cases;
  cases.push_back({"two overlapping rectangles give both outer parts and the common part",
                   {Rect(0, 0, 2, 2), Rect(1, 1, 3, 3)},
                   1e-6,
                   {1, 3, 3},
                   {0, 0, 0}});
  cases.push_back({"a circle alone is one face", {Circle(0, 0, 2)}, 1e-6, {4 * pi}, {0}});
  cases.push_back({"a circle inside a square is a hole of the square and a disc",
                   {Rect(-4, -4, 4, 4), Circle(0, 0, 2)},
                   1e-6,
                   {4 * pi, 64 - 4 * pi},
                   {0, 1}});
  cases.push_back({"a line sticking out into nothing is a dead end",
                   {Rect(0, 0, 4, 4), Segment(1, 1, 6, 1)},
                   1e-6,
                   {16},
                   {0}});
  cases.push_back({"the same line twice is one edge",
                   {Rect(0, 0, 4, 4), Segment(0, 0, 4, 0)},
                   1e-6,
                   {16},
                   {0}});
  cases.push_back({"four lines meeting within the tolerance form one face",
                   {Segment(0, 0, 4, 0.0004), Segment(4.0003, 0, 4, 4), Segment(4, 4.0002, 0, 4),
                    Segment(0.0001, 4, 0, 0.0003)},
                   1e-3,
                   {16},
                   {0}});
  cases.push_back({"two paths with overlapping extents and no crossing stay whole",
                   {Polygon({C3Point(0, 0), C3Point(4, 0), C3Point(0, 4)}),
                    Polygon({C3Point(4, 4), C3Point(4, 1), C3Point(1, 4)})},
                   1e-6,
                   {4.5, 8},
                   {0, 0}});
  cases.push_back({"a bow tie gives its two lobes",
                   {Polygon({C3Point(0, 0), C3Point(2, 2), C3Point(2, 0), C3Point(0, 2)})},
                   1e-6,
                   {1, 1},
                   {0, 0}});
  for (Case& c : cases) {
    FaceRecorder recorder;
    ASSERT_EQ(Decompose(c.paths, recorder, c.tolerance), kGeoOk) << c.name;
    const std::vector<double> areas = SortedAreas(recorder);
    ASSERT_EQ(areas.size(), c.areas.size()) << c.name;
    for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.areas[i], 1e-2) << c.name;
    EXPECT_EQ(SortedHoleCounts(recorder), c.holes) << c.name;
    for (const RecordedFace& face : recorder.faces) {
      EXPECT_GT(face.OuterArea(), 0) << c.name;
      for (size_t k = 1; k < face.loops.size(); ++k) EXPECT_LT(face.loops[k].Area(), 0) << c.name;
      for (const RecordedLoop& loop : face.loops) EXPECT_TRUE(loop.closed) << c.name;
    }
  }
}

TEST(CFragment, KeepsWholeCurvesAndTheirValues) {
  // The dead end and the duplicate leave the square's own sides; the paths that did not cross
  // keep their three sides each.
  FaceRecorder recorder;
  ASSERT_EQ(Decompose({Rect(0, 0, 4, 4), Segment(0, 0, 4, 0), Segment(6, 6, 7, 7)}, recorder),
            kGeoOk);
  ASSERT_EQ(recorder.faces.size(), 1u);
  ASSERT_EQ(recorder.faces[0].loops.size(), 1u);
  const RecordedLoop& loop = recorder.faces[0].loops[0];
  ASSERT_EQ(loop.curves.size(), 4u);
  for (size_t i = 0; i < loop.curves.size(); ++i) {
    // Each side comes from the square or from the duplicate line (either may stay).
    EXPECT_TRUE(loop.values[i] == 100 || loop.values[i] == 101);
    double length = 0;
    loop.curves[i]->GetLength(&length);
    EXPECT_NEAR(length, 4, 1e-9);
  }
  EXPECT_EQ(recorder.calls, "FLcccclf");

  FaceRecorder apart;
  ASSERT_EQ(Decompose({Polygon({C3Point(0, 0), C3Point(4, 0), C3Point(0, 4)}),
                       Polygon({C3Point(4, 4), C3Point(4, 1), C3Point(1, 4)})},
                      apart),
            kGeoOk);
  ASSERT_EQ(apart.faces.size(), 2u);
  for (const RecordedFace& face : apart.faces) EXPECT_EQ(face.loops[0].curves.size(), 3u);
}

TEST(CFragment, TracesTheHalfEdgesLeftAtTheStartOfAWalk) {
  // Two arcs of one path cross just after their joint: the small lens between them is a face
  // of its own, although the walk that finds the big face closes its cycle elsewhere.
  GeoStatus st = kGeoOk;
  const C3Point a(10.039028073308167, 3.7229760006373933), b(4.34972, 2.80932), c(8.49123, 2.55894);
  FaceRecorder recorder;
  ASSERT_EQ(Decompose({{new CEllipArc(a, b, -0.228349, &st), new CEllipArc(b, c, 0.108246, &st),
                        new CLine(c, a)}},
                      recorder),
            kGeoOk);
  ASSERT_EQ(st, kGeoOk);
  const std::vector<double> areas = SortedAreas(recorder);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(areas[0], 0.000764181, 1e-8);
  EXPECT_NEAR(areas[1], 0.67411, 1e-5);
}

TEST(CFragment, CrossingPathsAreCutAtEveryIntersection) {
  // A circle through a square's sides: eight crossing points, so the square's sides and the
  // circle are all cut; the faces are the four corners, the four caps, and the middle.
  FaceRecorder recorder;
  const double r = 2.5;
  ASSERT_EQ(Decompose({Rect(-2, -2, 2, 2), Circle(0, 0, r)}, recorder), kGeoOk);
  ASSERT_EQ(recorder.faces.size(), 9u);
  double total = 0;
  for (const RecordedFace& face : recorder.faces) total += face.NetArea();
  // The union of the square and the disc.
  const double half = std::acos(2 / r);
  const double cap = 0.5 * r * r * (2 * half - std::sin(2 * half));
  EXPECT_NEAR(total, 16 + 4 * cap, 1e-6);
}

TEST(CFragment, EllipsesAreCutLikeAnyCurve) {
  // An ellipse of radii 6 and 3 cut by the line x = 2: two faces that make up the ellipse.
  FaceRecorder recorder;
  ASSERT_EQ(
      Decompose(
          {{new CEllipArc(C3Point(0, 0), C3Point(6, 0), C3Point(0, 3), 0, 2 * std::numbers::pi)},
           Segment(2, -5, 2, 5)},
          recorder),
      kGeoOk);
  const std::vector<double> areas = SortedAreas(recorder);
  ASSERT_EQ(areas.size(), 2u);
  // The part beyond x = 2: 3/6 of the circular segment of radius 6 beyond 2.
  const double r = 6, d = 2;
  const double segment = r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
  EXPECT_NEAR(areas[0], 0.5 * segment, 1e-6);
  EXPECT_NEAR(areas[0] + areas[1], 18 * std::numbers::pi, 1e-6);
}

TEST(CFragment, RefusesCurvesWithoutAPathAndStopsAtTheStoragesError) {
  FaceRecorder recorder;
  {
    CFragment fragment(1e-6, &recorder);
    EXPECT_EQ(fragment.AddInputCurve(new CLine(C3Point(0, 0), C3Point(1, 0)), 1), 2100);
    // Nothing to decompose: no face, no call.
    EXPECT_EQ(fragment.SplitAll(0), kGeoOk);
    EXPECT_EQ(fragment.BuildFaces(), kGeoOk);
  }
  EXPECT_EQ(recorder.calls, "");

  FaceRecorder failing;
  failing.failAfterCurves = 2;
  EXPECT_EQ(Decompose({Rect(0, 0, 1, 1), Rect(5, 5, 6, 6)}, failing), 77);
  EXPECT_EQ(failing.calls, "FLccc");
}

TEST(CFragment, GivesTheSameFacesInTheSameOrderEveryTime) {
  auto run = [] {
    FaceRecorder recorder;
    Decompose({Rect(0, 0, 10, 10), Circle(3, 3, 1), Circle(7, 7, 1.5), Rect(6, 1, 9, 4),
               Circle(7.5, 2.5, 0.5)},
              recorder);
    std::vector<double> areas;
    for (const RecordedFace& face : recorder.faces) areas.push_back(face.NetArea());
    EXPECT_EQ(SortedHoleCounts(recorder), (std::vector<int>{0, 0, 0, 1, 3}));
    return areas;
  };
  const std::vector<double> first = run();
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(run(), first);
}

}  // namespace
