// Compiled into the test programs of both families (the kit-based classes are one source).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/api/QyOdNames.h"
#include "geometry/api/MyGePolyline2d.h"
#include "geometry/api/QyGePolyline2d.h"

// The server family compiles the kit-based classes, and these tests, under the QyOd names.
KV_KIT2D_BEGIN

namespace {

QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }

QyGePolyline2d Polyline(std::initializer_list<QyGePoint2d> vertices,
                        std::initializer_list<double> bulges = {}) {
  QyArray<QyGePoint2d> v;
  for (const auto& p : vertices) v.append(p);
  QyGeKnotVector b;
  for (double x : bulges) b.append(x);
  return QyGePolyline2d(b, v);
}

struct Pieces {
  std::vector<QyGePolyline2d*> list;
  ~Pieces() {
    for (auto* p : list) delete p;
  }
};

void ExpectVertices(const QyGePolyline2d& pl, std::vector<QyGePoint2d> vertices,
                    std::vector<double> bulges, double tol = 1e-12) {
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  ASSERT_TRUE(pl.GetData(v, b));
  ASSERT_EQ(v.length(), static_cast<int>(vertices.size()));
  for (int i = 0; i < v.length(); ++i)
    EXPECT_TRUE(v[i].isEqualTo(vertices[static_cast<size_t>(i)], QyGeTol(tol))) << i;
  ASSERT_EQ(b.length(), static_cast<int>(bulges.size()));
  for (int i = 0; i < b.length(); ++i) EXPECT_NEAR(b[i], bulges[static_cast<size_t>(i)], tol) << i;
}

}  // namespace

TEST(QyGePolyline2d, ParametrisationByLinesAndSweeps) {
  const QyGePolyline2d pl = Polyline({P(0, 0), P(1, 0), P(1, 1)});
  QyGeInterval interval;
  pl.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0);
  EXPECT_EQ(interval.upperBound(), 2);
  bool ok = false;
  EXPECT_TRUE(pl.evalPoint(1.5, &ok).isEqualTo(P(1, 0.5)));
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(pl.distanceOfParam(2, &ok), 2);
  EXPECT_DOUBLE_EQ(pl.paramOfDis(1.25, &ok), 1.25);
  EXPECT_TRUE(ok);
  pl.evalPoint(2.5, &ok);
  EXPECT_FALSE(ok);
  pl.paramOfDis(2.5, &ok);
  EXPECT_FALSE(ok);

  // A half circle counter-clockwise from the first vertex passes below the chord.
  for (const auto& [bulge, y] : {std::pair{1.0, -1.0}, std::pair{-1.0, 1.0}}) {
    const QyGePolyline2d arc = Polyline({P(0, 0), P(2, 0)}, {bulge});
    arc.getInterval(interval);
    EXPECT_NEAR(interval.upperBound(), std::numbers::pi, 1e-12);
    EXPECT_TRUE(arc.evalPoint(std::numbers::pi / 2, &ok).isEqualTo(P(1, y), QyGeTol(1e-12)));
    EXPECT_TRUE(arc.evalPoint(0, &ok).isEqualTo(P(0, 0), QyGeTol(1e-12)));
    EXPECT_TRUE(arc.evalPoint(std::numbers::pi, &ok).isEqualTo(P(2, 0), QyGeTol(1e-12)));
    EXPECT_NEAR(arc.distanceOfParam(std::numbers::pi / 2, &ok), std::numbers::pi / 2, 1e-9);
    // The derivative follows the polyline's direction on either kind of arc.
    const QyGeVector2d d = arc.getFirstDeriv(std::numbers::pi / 2, &ok);
    EXPECT_NEAR(d.x, 1, 1e-12);
    EXPECT_NEAR(d.y, 0, 1e-12);
    EXPECT_NEAR(arc.paramOfDis(std::numbers::pi / 4, &ok), std::numbers::pi / 4, 1e-9);
  }

  // Two equal vertices with a bulge: a line without length that still adds 1.
  const QyGePolyline2d dup = Polyline({P(0, 0), P(0, 0), P(1, 0)}, {0.5, 0});
  dup.getInterval(interval);
  EXPECT_EQ(interval.upperBound(), 2);
  EXPECT_TRUE(dup.evalPoint(1.5).isEqualTo(P(0.5, 0)));

  // The first segment of a polyline from a knot vector holding a 1 is a half circle.
  const QyGePolyline2d mixed = Polyline({P(0, 0), P(2, 0), P(2, 5)}, {1});
  mixed.getInterval(interval);
  EXPECT_NEAR(interval.upperBound(), std::numbers::pi + 1, 1e-12);
  EXPECT_TRUE(mixed.evalPoint(std::numbers::pi + 0.5).isEqualTo(P(2, 2.5), QyGeTol(1e-12)));
}

TEST(QyGePolyline2d, ClosestPointsAndVertices) {
  const QyGePolyline2d pl = Polyline({P(0, 0), P(2, 0), P(2, 2)}, {-1, 0});
  bool ok = false;
  // On the arc (bulging up, clockwise) and at the corner vertex.
  EXPECT_TRUE(
      pl.closestPointTo(P(1, 1.5), QyGeContext::gTol, &ok).isEqualTo(P(1, 1), QyGeTol(1e-12)));
  EXPECT_NEAR(pl.paramOf(P(1, 1.5)), std::numbers::pi / 2, 1e-12);
  EXPECT_TRUE(pl.closestPointTo(P(1, 3)).isEqualTo(P(2, 2)));
  EXPECT_TRUE(pl.closestPointTo(P(5, -1)).isEqualTo(P(2, 0)));
  EXPECT_TRUE(pl.closestPointTo(P(-1, -1)).isEqualTo(P(0, 0)));
  EXPECT_TRUE(pl.isOn(P(2, 1)));
  QyGePoint2d s, e;
  EXPECT_TRUE(pl.hasStartPoint(s));
  EXPECT_TRUE(pl.hasEndPoint(e));
  EXPECT_TRUE(e.isEqualTo(P(2, 2)));
  EXPECT_FALSE(QyGePolyline2d().hasStartPoint(s));
}

TEST(QyGePolyline2d, DataCopiesAndTransforms) {
  QyArray<QyGePoint2d> v;
  v.append(P(0, 0));
  v.append(P(1, 1));
  QyArray<QyGePoint2d> gotV;
  QyArray<double> gotB;
  gotB.append(7);
  QyGePolyline2d(v).GetData(gotV, gotB);
  EXPECT_EQ(gotV.length(), 2);
  EXPECT_EQ(gotB.length(), 0);

  QyGePolyline2d a = Polyline({P(0, 0), P(1, 0), P(1, 1)}, {0.5, 0});
  QyGePolyline2d b = Polyline({P(5, 5), P(6, 6)});
  // The kit objects of the two are equal; the assignment still copies vertices and bulges.
  b = a;
  ExpectVertices(b, {P(0, 0), P(1, 0), P(1, 1)}, {0.5, 0});
  QyGePolyline2d c(a);
  EXPECT_TRUE(c == a);

  // A mirror moves the vertices and turns the arcs round.
  QyGeMatrix2d mirror;
  mirror(0, 0) = -1;
  a.transformBy(mirror);
  ExpectVertices(a, {P(0, 0), P(-1, 0), P(-1, 1)}, {-0.5, 0});
}

TEST(QyGePolyline2d, Splitting) {
  const QyGePolyline2d pl = Polyline({P(0, 0), P(1, 0), P(1, 1)});
  QyArray<double> params;
  for (double t : {1.5, 0.5, 1.5}) params.append(t);
  Pieces pieces;
  ASSERT_TRUE(pl.GetSplitCurves(params, pieces.list));
  ASSERT_EQ(pieces.list.size(), 3u);
  ExpectVertices(*pieces.list[0], {P(0, 0), P(0.5, 0)}, {0, 0});
  ExpectVertices(*pieces.list[1], {P(0.5, 0), P(1, 0), P(1, 0.5)}, {0, 0, 0});
  ExpectVertices(*pieces.list[2], {P(1, 0.5), P(1, 1)}, {0, 0});
  EXPECT_EQ(pieces.list[1]->Type(), QyGe::kPolyline2d);

  Pieces whole;
  ASSERT_TRUE(pl.GetSplitCurves(QyArray<double>(), whole.list));
  ASSERT_EQ(whole.list.size(), 1u);
  EXPECT_TRUE(*whole.list[0] == pl);

  // A split on a vertex keeps the segments whole.
  Pieces atVertex;
  QyArray<double> one;
  one.append(1.0);
  ASSERT_TRUE(pl.GetSplitCurves(one, atVertex.list));
  ASSERT_EQ(atVertex.list.size(), 2u);
  ExpectVertices(*atVertex.list[0], {P(0, 0), P(1, 0)}, {0, 0});
  ExpectVertices(*atVertex.list[1], {P(1, 0), P(1, 1)}, {0, 0});

  // A parameter beyond the polyline fails; the caller's entries stay.
  Pieces keep;
  keep.list.push_back(new QyGePolyline2d(pl));
  QyArray<double> beyond;
  beyond.append(0.5);
  beyond.append(7.0);
  EXPECT_FALSE(pl.GetSplitCurves(beyond, keep.list));
  EXPECT_EQ(keep.list.size(), 1u);
}

TEST(QyGePolyline2d, SplittingArcsKeepsThemOnTheirCircles) {
  // A clockwise half circle over (0, 0) - (2, 0), then a line down.
  const QyGePolyline2d pl = Polyline({P(0, 0), P(2, 0), P(2, -3)}, {-1, 0});
  QyArray<double> params;
  params.append(std::numbers::pi / 4);
  params.append(std::numbers::pi / 2);
  Pieces pieces;
  ASSERT_TRUE(pl.GetSplitCurves(params, pieces.list));
  ASSERT_EQ(pieces.list.size(), 3u);
  // Each piece starts where the last ended and follows the original.
  QyGePoint2d previous(0, 0);
  double total = 0;
  for (const QyGePolyline2d* piece : pieces.list) {
    QyGePoint2d s, e;
    ASSERT_TRUE(piece->hasStartPoint(s));
    ASSERT_TRUE(piece->hasEndPoint(e));
    EXPECT_TRUE(s.isEqualTo(previous, QyGeTol(1e-12)));
    previous = e;
    QyGeInterval interval;
    piece->getInterval(interval);
    for (int k = 0; k <= 10; ++k)
      EXPECT_TRUE(
          pl.isOn(piece->evalPoint(interval.lowerBound() +
                                   (interval.upperBound() - interval.lowerBound()) * k / 10),
                  QyGeTol(1e-9)));
    bool ok = false;
    total += piece->distanceOfParam(interval.upperBound(), &ok);
  }
  EXPECT_TRUE(previous.isEqualTo(P(2, -3)));
  EXPECT_NEAR(total, std::numbers::pi + 3, 1e-9);
  // The first piece is an eighth of the circle: bulge -tan(pi / 16).
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  pieces.list[0]->GetData(v, b);
  EXPECT_NEAR(b[0], -std::tan(std::numbers::pi / 16), 1e-12);
  EXPECT_TRUE(v[1].isEqualTo(P(1 - std::sqrt(0.5), std::sqrt(0.5)), QyGeTol(1e-12)));
}

TEST(QyGePolyline2d, OffsetsComeAsPolylinesAfterTheCallersOwn) {
  Pieces out;
  out.list.push_back(new QyGePolyline2d());
  EXPECT_FALSE(Polyline({P(1, 1)}).GetOffsetCurves(1, QyGePoint3d(0, 0, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 1u);
  ASSERT_TRUE(
      Polyline({P(0, 0), P(10, 0)}).GetOffsetCurves(1, QyGePoint3d(5, 3, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 2u);
  ExpectVertices(*out.list[1], {P(0, 1), P(10, 1)}, {0, 0});
}

KV_KIT2D_END
