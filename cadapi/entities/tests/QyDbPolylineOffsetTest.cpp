// Offsetting the polyline toward a side point and cutting it into pieces: the side chosen,
// collapsed pieces dropped, widths and z values carried onto the pieces, extended data copied.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"

namespace {

using PolylineOffset = CurveTest;

struct V {
  double x, y, bulge;
};

void Fill(QyDbPolyline& pl, std::initializer_list<V> vertices, bool closed) {
  for (const V& v : vertices) pl.addVertexAt(QyGePoint2d(v.x, v.y), v.bulge);
  pl.setClosed(closed);
}

QyDbPolyline* PolylineAt(const OwnedCurves& curves, int i) {
  return QyDbPolyline::cast(static_cast<QyDbEntity*>(curves.items[i]));
}

std::vector<QyGePoint3d> Points(const QyDbPolyline& pl) {
  std::vector<QyGePoint3d> points;
  for (unsigned int i = 0; i < pl.numVerts(); ++i) {
    QyGePoint3d p;
    pl.getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

struct Widths {
  double start, end;
};

std::vector<Widths> WidthsOf(const QyDbPolyline& pl) {
  std::vector<Widths> widths;
  for (unsigned int i = 0; i < pl.numVerts(); ++i) {
    Widths w{};
    pl.getWidthsAt(i, w.start, w.end);
    widths.push_back(w);
  }
  return widths;
}

TEST_F(PolylineOffset, OffsetsLieOnTheSideOfThePoint) {
  struct Case {
    const char* name;
    std::initializer_list<V> vertices;
    bool closed;
    QyGePoint3d side;
    double area;  // of the single piece (0: check the first vertex instead)
    QyGePoint2d firstVertex;
  };
  const Case cases[] = {
      {"line above", {{0, 0, 0}, {10, 0, 0}}, false, {5, 3, 0}, 0, {0, 1}},
      {"line below", {{0, 0, 0}, {10, 0, 0}}, false, {5, -3, 0}, 0, {0, -1}},
      {"line reversed, above", {{10, 0, 0}, {0, 0, 0}}, false, {5, 3, 0}, 0, {10, 1}},
      {"square inside", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, {5, 5, 0}, 64, {}},
      {"square outside",
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
       true,
       {20, 5, 0},
       144,
       {}},
      {"circle inside", {{0, 0, 1}, {10, 0, 1}}, true, {5, 1, 0}, 16 * KvBase::kPI, {}},
      {"circle outside", {{0, 0, 1}, {10, 0, 1}}, true, {5, 9, 0}, 36 * KvBase::kPI, {}},
  };
  for (const Case& c : cases) {
    QyDbPolyline pl;
    Fill(pl, c.vertices, c.closed);
    OwnedCurves out;
    ASSERT_EQ(pl.getOffsetCurvesEx(1, out.items, c.side), Qycore::eOk) << c.name;
    ASSERT_EQ(out.items.length(), 1) << c.name;
    QyDbPolyline* piece = PolylineAt(out, 0);
    ASSERT_NE(piece, nullptr) << c.name;
    if (c.area > 0) {
      double area = 0;
      ASSERT_EQ(piece->getArea(area), Qycore::eOk) << c.name;
      EXPECT_NEAR(area, c.area, 1e-6) << c.name;
    } else {
      QyGePoint3d p;
      piece->getPointAt(0, p);
      ExpectPointXY(p, c.firstVertex.x, c.firstVertex.y);
    }
    // A new entity outside any database, with no widths.
    EXPECT_TRUE(piece->objectId().isNull()) << c.name;
    EXPECT_FALSE(piece->isClosed() && c.area == 0) << c.name;
  }
}

#ifndef KV_SERVER_FAMILY
// The curve base's signed offset reaches the polyline through its start and derivative.
TEST_F(PolylineOffset, SignedOffsetsGoRightOfTheDirectionOfTravel) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  for (double dist : {2.0, -2.0}) {
    OwnedCurves out;
    ASSERT_EQ(pl.getOffsetCurves(dist, out.items), Qycore::eOk) << dist;
    ASSERT_EQ(out.items.length(), 1) << dist;
    const std::vector<QyGePoint3d> points = Points(*PolylineAt(out, 0));
    ASSERT_EQ(points.size(), 3u) << dist;
    ExpectPointXY(points[0], 0, -dist);
    ExpectPointXY(points[1], 10 + dist, -dist);
    ExpectPointXY(points[2], 10 + dist, 10);
  }
}
#endif

#ifndef KV_SERVER_FAMILY
// The signed area enclosed by a polyline's segments, arcs included, closing it when it is
// marked closed.
double EnclosedArea(const QyDbPolyline& pl) {
  const std::vector<QyGePoint3d> points = Points(pl);
  const size_t n = points.size();
  const size_t segments = pl.isClosed() ? n : n - 1;
  double area = 0;
  for (size_t i = 0; i < segments; ++i) {
    const QyGePoint3d& p = points[i];
    const QyGePoint3d& q = points[(i + 1) % n];
    area += (p.x * q.y - q.x * p.y) / 2;
    double b = 0;
    pl.getBulgeAt(static_cast<unsigned int>(i), b);
    if (b == 0) continue;
    const double sweep = 4 * std::atan(std::fabs(b));
    const double r = std::hypot(q.x - p.x, q.y - p.y) / (2 * std::sin(sweep / 2));
    area += std::copysign(r * r / 2 * (sweep - std::sin(sweep)), b);
  }
  return area;
}

// The nearest that any of the pieces comes to the curve, 200 samples a piece.
double NearestApproach(const QyDbCurve& curve, const OwnedCurves& out) {
  double nearest = 1e300;
  for (int k = 0; k < out.items.length(); ++k) {
    const auto* piece = static_cast<const QyDbCurve*>(out.items[k]);
    double a = 0, b = 0;
    piece->getStartParam(a);
    piece->getEndParam(b);
    for (int i = 0; i <= 200; ++i) {
      QyGePoint3d p, q;
      if (piece->getPointAtParam(a + (b - a) * i / 200, p) != Qycore::eOk ||
          curve.getClosestPointTo(p, q) != Qycore::eOk)
        return -1;
      nearest = std::min(nearest, p.distanceTo(q));
    }
  }
  return nearest;
}

// Two arcs bulging inwards meet at the first vertex of a closed polyline, so sharply that they
// cross just after it: inwards the offset runs inside; outwards it cannot close round the spike,
// where the crossed arcs turn their other side out, without coming nearer than the distance, so
// it stops there and is open. Areas from python3-shapely: the outline sampled at 400 points per
// arc, made valid, its larger part buffered by 1 inwards (3.74263, falling towards 3.74259 with
// finer sampling).
TEST_F(PolylineOffset, TwoInwardArcsMeetingAtTheFirstVertexOffsetBothWays) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, -0.3}, {10, 0, 0}, {5, 8, -0.3}}, true);
  const auto area = [](const OwnedCurves& out) {
    EXPECT_EQ(out.items.length(), 1);
    if (out.items.length() != 1) return 0.0;
    const QyDbPolyline* piece = PolylineAt(out, 0);
    const std::vector<QyGePoint3d> points = Points(*piece);
    EXPECT_GE(points.size(), 3u);
    // The piece closes on itself.
    if (!piece->isClosed() && !points.empty())
      ExpectPointXY(points.back(), points.front().x, points.front().y);
    return std::fabs(EnclosedArea(*piece));
  };
  {
    OwnedCurves out;
    ASSERT_EQ(pl.getOffsetCurvesEx(1, out.items, QyGePoint3d(5, 3, 0)), Qycore::eOk);
    EXPECT_NEAR(area(out), 3.74259, 2e-4);
  }
  {
    OwnedCurves out;
    ASSERT_EQ(pl.getOffsetCurvesEx(1, out.items, QyGePoint3d(5, -3, 0)), Qycore::eOk);
    ASSERT_GE(out.items.length(), 1);
    EXPECT_FALSE(PolylineAt(out, 0)->isClosed());
    EXPECT_GT(NearestApproach(pl, out), 1 - 1e-6);
    // The pieces stay outside: the far side of the outline.
    EXPECT_LT(Points(*PolylineAt(out, 0)).front().y, 0);
  }
  for (double dist : {1.0, -1.0}) {
    OwnedCurves out;
    ASSERT_EQ(pl.getOffsetCurves(dist, out.items), Qycore::eOk) << dist;
    EXPECT_GT(NearestApproach(pl, out), 1 - 1e-6) << dist;
  }
  OwnedCurves inwards;
  ASSERT_EQ(pl.getOffsetCurves(-1, inwards.items), Qycore::eOk);
  EXPECT_GT(area(inwards), 3.7);
}
#endif

#ifndef KV_SERVER_FAMILY
// The sign of the distance picks the side by the direction of travel: positive to the right,
// negative to the left, inwards and outwards for a closed outline whichever way it runs, also
// where the outline starts at a spike and where the curve is smaller than a unit. Areas from
// python3-shapely: the spiked outline as in the test above (buffered by -1 3.74259; outwards it
// is open, area 0 here, and keeps the distance), a circle of radius 0.4
// buffered by -0.1 and 0.1 (0.282741 and 0.785394 at 256 segments a quarter).
TEST_F(PolylineOffset, TheSignPicksTheSideByTheDirectionOfTravel) {
  const auto polyline = [](std::initializer_list<V> vertices) {
    auto* pl = new QyDbPolyline;
    Fill(*pl, vertices, true);
    return static_cast<QyDbCurve*>(pl);
  };
  const auto areaOf = [](const QyDbEntity* piece) {
    if (const QyDbPolyline* pl = QyDbPolyline::cast(piece)) return std::fabs(EnclosedArea(*pl));
    if (const QyDbCircle* c = QyDbCircle::cast(piece))
      return KvBase::kPI * c->radius() * c->radius();
    return 0.0;
  };
  const struct Row {
    const char* name;
    std::function<QyDbCurve*()> make;
    double dist, area, tol;
  } rows[] = {
      {"spike, counter-clockwise, right",
       [&] {
         return polyline({{0, 0, -0.3}, {10, 0, 0}, {5, 8, -0.3}});
       },
       1, 0, 0},
      {"spike, counter-clockwise, left",
       [&] {
         return polyline({{0, 0, -0.3}, {10, 0, 0}, {5, 8, -0.3}});
       },
       -1, 3.74259, 2e-4},
      {"spike, clockwise, right",
       [&] {
         return polyline({{0, 0, 0.3}, {5, 8, 0}, {10, 0, 0.3}});
       },
       1, 3.74259, 2e-4},
      {"spike, clockwise, left",
       [&] {
         return polyline({{0, 0, 0.3}, {5, 8, 0}, {10, 0, 0.3}});
       },
       -1, 0, 0},
      {"small round outline, left",
       [&] {
         return polyline({{0, 0, 1}, {0.8, 0, 1}});
       },
       -0.1, 0.282741, 1e-5},
      {"small round outline, right",
       [&] {
         return polyline({{0, 0, 1}, {0.8, 0, 1}});
       },
       0.1, 0.785394, 1e-5},
      {"small circle, left",
       [] {
         return static_cast<QyDbCurve*>(
             new QyDbCircle(QyGePoint3d(0.4, 0, 0), QyGeVector3d(0, 0, 1), 0.4));
       },
       -0.1, 0.282741, 1e-5},
      {"small circle, right",
       [] {
         return static_cast<QyDbCurve*>(
             new QyDbCircle(QyGePoint3d(0.4, 0, 0), QyGeVector3d(0, 0, 1), 0.4));
       },
       0.1, 0.785394, 1e-5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::unique_ptr<QyDbCurve> curve(row.make());
    OwnedCurves out;
    ASSERT_EQ(curve->getOffsetCurves(row.dist, out.items), Qycore::eOk);
    EXPECT_GT(NearestApproach(*curve, out), std::fabs(row.dist) * (1 - 1e-6));
    if (row.area == 0) {
      // Outwards: open pieces longer together than the outline.
      const auto length = [](const QyDbCurve& c) {
        double end = 0, l = 0;
        c.getEndParam(end);
        c.getDistAtParam(end, l);
        return l;
      };
      double total = 0;
      for (int k = 0; k < out.items.length(); ++k) {
        const QyDbPolyline* piece = PolylineAt(out, k);
        ASSERT_NE(piece, nullptr);
        EXPECT_FALSE(piece->isClosed());
        total += length(*piece);
      }
      EXPECT_GT(total, length(*curve));
      continue;
    }
    ASSERT_EQ(out.items.length(), 1);
    EXPECT_NEAR(areaOf(static_cast<const QyDbEntity*>(out.items[0])), row.area, row.tol);
  }
}
#endif

TEST_F(PolylineOffset, OffsetsAppendAndFailWithoutLeavingPieces) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 0}, {10, 0, 0}}, false);
  OwnedCurves out;
  QyDbLine* kept = new QyDbLine();
  out.items.append(kept);
  ASSERT_EQ(pl.getOffsetCurvesEx(2, out.items, QyGePoint3d(3, 3, 0)), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  EXPECT_EQ(out.items[0], kept);

  // A circle of radius 5 offset inwards by 6 leaves nothing.
  QyDbPolyline circle;
  Fill(circle, {{0, 0, 1}, {10, 0, 1}}, true);
  EXPECT_NE(circle.getOffsetCurvesEx(6, out.items, QyGePoint3d(5, 1, 0)), Qycore::eOk);
  EXPECT_EQ(out.items.length(), 2);
  // No curve at all.
  QyDbPolyline point;
  Fill(point, {{1, 1, 0}, {1, 1, 0}}, false);
  EXPECT_EQ(point.getOffsetCurvesEx(1, out.items, QyGePoint3d(3, 3, 0)), Qycore::eInvalidInput);
  EXPECT_EQ(point.imp()->offsetAttempt(1, out.items, QyGePoint3d(3, 3, 0), false, 0, 0, false),
            Qycore::eInvalidInput);
  EXPECT_EQ(out.items.length(), 2);
}

TEST_F(PolylineOffset, OffsetsKeepZFromTheOutlineWhenAsked) {
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(0, 0, 0));
  pl.addVertexAt(QyGePoint3d(10, 0, 10));
  pl.addVertexAt(QyGePoint3d(10, 10, 10));
  OwnedCurves out;
  ASSERT_EQ(pl.imp()->getOffsetCurves(1, out.items, QyGePoint3d(5, 5, 0), false, true),
            Qycore::eOk);
  ASSERT_EQ(pl.getOffsetCurvesEx(1, out.items, QyGePoint3d(5, 5, 0), true), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  for (int i = 0; i < 2; ++i) {
    const std::vector<QyGePoint3d> points = Points(*PolylineAt(out, i));
    ASSERT_EQ(points.size(), 3u);
    // Each new vertex takes the z at its foot on the outline: the inner corner (9, 1) is
    // nearest to (9, 0) and (10, 1), z 9 along the first side.
    EXPECT_NEAR(points[0].z, 0, 1e-9);
    EXPECT_NEAR(points[1].z, 9, 1e-9);
    EXPECT_NEAR(points[2].z, 10, 1e-9);
  }
  // Without the option the new vertices have z 0.
  OwnedCurves flat;
  ASSERT_EQ(pl.imp()->getOffsetCurves(1, flat.items, QyGePoint3d(5, 5, 0), false, false),
            Qycore::eOk);
  for (const QyGePoint3d& p : Points(*PolylineAt(flat, 0))) EXPECT_EQ(p.z, 0);
}

TEST_F(PolylineOffset, CollapsedPiecesAreDroppedUnlessNothingElseIsLeft) {
  // A large square and a small one joined by a neck too narrow to survive the offset: inwards
  // by 1 the small square shrinks to about a point.
  QyDbPolyline pl;
  Fill(pl,
       {{0, 0, 0},
        {100, 0, 0},
        {100, 49.05, 0},
        {110, 49.05, 0},
        {110, 48.999, 0},
        {112.001, 48.999, 0},
        {112.001, 51.001, 0},
        {110, 51.001, 0},
        {110, 50.95, 0},
        {100, 50.95, 0},
        {100, 100, 0},
        {0, 100, 0}},
       true);
  OwnedCurves raw;
  ASSERT_EQ(pl.getOffsetCurvesExImp(1, raw.items, QyGePoint3d(50, 50, 0)), Qycore::eOk);
  OwnedCurves cleaned;
  ASSERT_EQ(pl.getOffsetCurvesEx(1, cleaned.items, QyGePoint3d(50, 50, 0)), Qycore::eOk);
  ASSERT_GE(raw.items.length(), 2);
  ASSERT_EQ(cleaned.items.length(), 1);
  double area = 0;
  ASSERT_EQ(PolylineAt(cleaned, 0)->getArea(area), Qycore::eOk);
  EXPECT_GT(area, 9000);
}

TEST_F(PolylineOffset, SplitsCarryWidthsInterpolatedAtCuts) {
  // One straight segment from width 0 to width 10, and from z 0 to z 10.
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(0, 0, 0), 0, 0, 10);
  pl.addVertexAt(QyGePoint3d(10, 0, 10), 0, 0, 0);
  OwnedCurves out;
  QyArray<double> params;
  params.append(0.5);
  ASSERT_EQ(pl.getSplitCurves(params, out.items, true), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  EXPECT_NEAR(Points(*PolylineAt(out, 0))[1].z, 5, 1e-9);
  EXPECT_NEAR(Points(*PolylineAt(out, 1))[0].z, 5, 1e-9);
  EXPECT_NEAR(Points(*PolylineAt(out, 1))[1].z, 10, 1e-9);
  std::vector<Widths> first = WidthsOf(*PolylineAt(out, 0));
  std::vector<Widths> second = WidthsOf(*PolylineAt(out, 1));
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NEAR(first[0].start, 0, 1e-9);
  EXPECT_NEAR(first[0].end, 5, 1e-9);
  EXPECT_NEAR(second[0].start, 5, 1e-9);
  EXPECT_NEAR(second[0].end, 10, 1e-9);
  ExpectPointXY(Points(*PolylineAt(out, 0))[1], 5, 0);

  // At a vertex: the piece ending there takes the segment's end width, the piece starting
  // there the next segment's start width.
  QyDbPolyline two;
  two.addVertexAt(QyGePoint2d(0, 0), 0, 1, 2);
  two.addVertexAt(QyGePoint2d(10, 0), 0, 3, 4);
  two.addVertexAt(QyGePoint2d(10, 10), 0, 0, 0);
  OwnedCurves pieces;
  QyArray<QyGePoint3d> at;
  at.append(QyGePoint3d(10, 0, 0));
  ASSERT_EQ(two.getSplitCurves(at, pieces.items), Qycore::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  first = WidthsOf(*PolylineAt(pieces, 0));
  second = WidthsOf(*PolylineAt(pieces, 1));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NEAR(first[0].start, 1, 1e-12);
  EXPECT_NEAR(first[0].end, 2, 1e-12);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NEAR(second[0].start, 3, 1e-12);
  EXPECT_NEAR(second[0].end, 4, 1e-12);
}

TEST_F(PolylineOffset, ACutInTheClosingSegmentInterpolatesItsWidths) {
  // A closed square, each side's widths rising by one from the last.
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint2d(0, 0), 0, 1, 2);
  pl.addVertexAt(QyGePoint2d(10, 0), 0, 3, 4);
  pl.addVertexAt(QyGePoint2d(10, 10), 0, 5, 6);
  pl.addVertexAt(QyGePoint2d(0, 10), 0, 7, 8);
  pl.setClosed(true);
  OwnedCurves out;
  QyArray<double> params;
  params.append(3.5);
  ASSERT_EQ(pl.getSplitCurves(params, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  const std::vector<Widths> first = WidthsOf(*PolylineAt(out, 0));
  const std::vector<Widths> second = WidthsOf(*PolylineAt(out, 1));
  ASSERT_EQ(first.size(), 5u);
  ASSERT_EQ(second.size(), 2u);
  // The side from (0, 10) towards (0, 0) ends at the cut with 7.5 (it took 6, the end width
  // of the side before, when the closing end had no width to interpolate towards).
  EXPECT_NEAR(first[3].start, 7, 1e-9);
  EXPECT_NEAR(first[3].end, 7.5, 1e-9);
  EXPECT_NEAR(second[0].start, 7.5, 1e-9);
  EXPECT_NEAR(second[0].end, 8, 1e-9);
}

TEST_F(PolylineOffset, SplitsKeepZAndArcsWhenAsked) {
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(0, 0, 0), 1);
  pl.addVertexAt(QyGePoint3d(10, 0, 10));
  pl.addVertexAt(QyGePoint3d(20, 0, 10));
  // The middle of the half circle is half-way along it.
  QyGePoint3d middle;
  ASSERT_EQ(pl.getPointAtDist(2.5 * KvBase::kPI, middle), Qycore::eOk);
  OwnedCurves out;
  QyArray<QyGePoint3d> points;
  points.append(middle);
  ASSERT_EQ(pl.imp()->getSplitCurvesAtPoints(points, out.items, true), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  const std::vector<QyGePoint3d> first = Points(*PolylineAt(out, 0));
  const std::vector<QyGePoint3d> second = Points(*PolylineAt(out, 1));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NEAR(first[1].z, 5, 1e-9);
  EXPECT_NEAR(second[0].z, 5, 1e-9);
  EXPECT_NEAR(second.back().z, 10, 1e-9);
  // Each half keeps a quarter circle: bulge tan(pi / 8).
  double bulge = 0;
  PolylineAt(out, 0)->getBulgeAt(0, bulge);
  EXPECT_NEAR(bulge, std::tan(KvBase::kPI / 8), 1e-9);
  PolylineAt(out, 1)->getBulgeAt(0, bulge);
  EXPECT_NEAR(bulge, std::tan(KvBase::kPI / 8), 1e-9);
}

TEST_F(PolylineOffset, SplitsRefusePointsOffThePolylineAndAppendOnly) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  OwnedCurves out;
  QyDbLine* kept = new QyDbLine();
  out.items.append(kept);
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(5, 0, 0));
  points.append(QyGePoint3d(5, 1, 0));
  EXPECT_EQ(pl.getSplitCurves(points, out.items), Qycore::eInvalidInput);
  ASSERT_EQ(out.items.length(), 1);
  EXPECT_EQ(out.items[0], kept);

  QyArray<double> beyond;
  beyond.append(2.5);
  EXPECT_EQ(pl.getSplitCurves(beyond, out.items), Qycore::eInvalidInput);
  EXPECT_EQ(out.items.length(), 1);

  // Two cuts, given out of order: three pieces after what the array held.
  QyArray<double> params;
  params.append(1.5);
  params.append(0.5);
  ASSERT_EQ(pl.getSplitCurves(params, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 4);
  EXPECT_EQ(out.items[0], kept);
  ExpectPointXY(Points(*PolylineAt(out, 1)).back(), 5, 0);
  ExpectPointXY(Points(*PolylineAt(out, 3)).front(), 10, 5);
}

// Random outlines cut at random parameters: the pieces follow each other end to start, run
// from the polyline's start to its end, and their lengths add up to the polyline's.
TEST_F(PolylineOffset, RandomSplitsCoverThePolylineExactlyOnce) {
  std::mt19937_64 random(20261221);
  std::uniform_int_distribution<int> count(2, 8), cuts(1, 3), coin(0, 2);
  std::uniform_real_distribution<double> coordinate(-50, 50), bulge(-1.5, 1.5), unit(0.02, 0.98);
  for (int round = 0; round < 200; ++round) {
    QyDbPolyline pl;
    const int n = count(random);
    for (int i = 0; i < n; ++i)
      pl.addVertexAt(QyGePoint2d(coordinate(random), coordinate(random)),
                     coin(random) == 0 ? 0 : bulge(random));
    pl.setClosed(coin(random) == 0);
    double end = 0, length = 0;
    ASSERT_EQ(pl.getEndParam(end), Qycore::eOk);
    ASSERT_EQ(pl.getDistAtParam(end, length), Qycore::eOk);
    QyArray<double> params;
    for (int k = cuts(random); k > 0; --k) params.append(end * unit(random));
    OwnedCurves out;
    ASSERT_EQ(pl.getSplitCurves(params, out.items), Qycore::eOk) << round;
    ASSERT_EQ(out.items.length(), params.length() + 1) << round;
    QyGePoint3d expected;
    pl.getStartPoint(expected);
    double total = 0;
    for (int i = 0; i < out.items.length(); ++i) {
      QyDbPolyline* piece = PolylineAt(out, i);
      ASSERT_NE(piece, nullptr);
      QyGePoint3d s, e;
      double pieceEnd = 0, pieceLength = 0;
      ASSERT_EQ(piece->getStartPoint(s), Qycore::eOk) << round << " " << i;
      ASSERT_EQ(piece->getEndPoint(e), Qycore::eOk) << round << " " << i;
      ASSERT_EQ(piece->getEndParam(pieceEnd), Qycore::eOk);
      ASSERT_EQ(piece->getDistAtParam(pieceEnd, pieceLength), Qycore::eOk);
      EXPECT_LT(s.distanceTo(expected), 1e-9) << round << " " << i;
      expected = e;
      total += pieceLength;
    }
    QyGePoint3d last;
    pl.getEndPoint(last);
    EXPECT_LT(expected.distanceTo(last), 1e-9) << round;
    EXPECT_NEAR(total, length, 1e-9 * length) << round;
  }
}

TEST_F(PolylineOffset, SplitPiecesCarryThePolylinesExtendedData) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 0}, {10, 0, 0}}, false);
  resbuf* chain = Kv::qyutNewRb(1001);
  chain->resval.rstring = Kv::NewString(_T("KVTEST"));
  chain->rbnext = Kv::qyutNewRb(1070);
  chain->rbnext->resval.rint = 7;
  ASSERT_EQ(pl.setXData(chain), Qycore::eOk);
  Kv::qyutRelRb(chain);
  OwnedCurves out;
  QyArray<double> params;
  params.append(0.25);
  ASSERT_EQ(pl.getSplitCurves(params, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  for (int i = 0; i < 2; ++i) {
    resbuf* copy = PolylineAt(out, i)->xData(_T("KVTEST"));
    ASSERT_NE(copy, nullptr) << i;
    ASSERT_NE(copy->rbnext, nullptr) << i;
    EXPECT_EQ(copy->rbnext->resval.rint, 7) << i;
    Kv::qyutRelRb(copy);
  }
}

}  // namespace
