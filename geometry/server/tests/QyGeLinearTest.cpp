// Lines, rays, segments and polylines, and the generic queries they share.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/server/curves/QyGeCircArc2d.h"
#include "geometry/server/curves/QyGeLine2d.h"
#include "geometry/server/curves/QyGeLineSeg2d.h"
#include "geometry/server/curves/QyGePolyline2d.h"
#include "geometry/server/curves/QyGeRay2d.h"

namespace {

// Exercises lines, rays, segments and polylines on small literal shapes whose answers can be
// worked out by hand. Lines and rays answer intersection and parallel tests, but the generic curve
// queries fail on them; segments and polylines support those queries. Polyline tests go through
// the two builders here, then evaluate, measure, copy or split the result. Split pieces come back
// as raw pointers that the tests delete.
QyArray<QyGePoint2d> Points(std::initializer_list<QyGePoint2d> values) {
  QyArray<QyGePoint2d> a;
  for (const QyGePoint2d& v : values) a.append(v);
  return a;
}

// Takes one bulge per segment, so one fewer than the vertices: three points go with two bulges.
// The bulges travel in a knot vector, which the constructor takes before the points.
QyGePolyline2d Bulged(std::initializer_list<QyGePoint2d> vertices,
                      std::initializer_list<double> bulges) {
  QyGeKnotVector k;
  for (double b : bulges) k.append(b);
  return QyGePolyline2d(k, Points(vertices));
}

TEST(QyGeLine2d, HoldsNoCurveSoGenericQueriesFail) {
  const QyGeLine2d line(QyGePoint2d(0, 0), QyGePoint2d(1, 1));
  const QyGeRay2d ray(QyGePoint2d(0, 0), QyGePoint2d(1, 1));
  EXPECT_EQ(line.Type(), QyGe::kLine2d);
  EXPECT_EQ(ray.Type(), QyGe::kRay2d);
  // The casts give both addresses one type; a braced list of two different pointer types could not
  // be deduced.
  for (const QyGeCurve2d* c :
       {static_cast<const QyGeCurve2d*>(&line), static_cast<const QyGeCurve2d*>(&ray)}) {
    // Set to true before the call, so that a false afterwards must have been written by the query
    // itself.
    bool ok = true;
    EXPECT_TRUE(c->evalPoint(0.5, &ok) == QyGePoint2d::kOrigin);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(c->paramOf(QyGePoint2d(1, 1), QyGeContext::gTol, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(c->distanceTo(QyGePoint2d(1, 1)), 0);
    EXPECT_EQ(c->paramOfDis(1), 0);
    EXPECT_EQ(c->distanceOfParam(1), 0);
    QyGeInterval i;
    c->getInterval(i);
    EXPECT_EQ(i.lowerBound(), 0);
    EXPECT_EQ(i.upperBound(), 1);
  }
}

TEST(QyGeLine2d, IntersectionsOfLinesAndRays) {
  const QyGeLine2d line(QyGePoint2d(0, 0), QyGePoint2d(1, 0));
  const QyGeRay2d up(QyGePoint2d(5, 1), QyGePoint2d(5, 2));
  const QyGeRay2d down(QyGePoint2d(5, 1), QyGePoint2d(5, 0.5));
  QyGePoint2d p(9, 9);
  EXPECT_FALSE(line.intersectWith(up, p));  // the ray points away from the line
  // A miss leaves the output point untouched, which is why it starts at a value no hit here would
  // give.
  EXPECT_TRUE(p == QyGePoint2d(9, 9));
  // The ray runs on past its second point: from (5, 1) by (0, -0.5) per unit, it reaches y = 0 at
  // twice that step.
  EXPECT_TRUE(line.intersectWith(down, p));
  EXPECT_TRUE(p == QyGePoint2d(5, 0));
  QyGePoint2d q;
  EXPECT_TRUE(down.intersectWith(line, q));  // the same with the ray first
  EXPECT_TRUE(q == p);
  EXPECT_TRUE(line.intersectWith(QyGeLine2d(QyGePoint2d(3, 3), QyGePoint2d(3, 4)), p));
  EXPECT_TRUE(p == QyGePoint2d(3, 0));
  // Two rays meet only ahead of both bases.
  EXPECT_TRUE(down.intersectWith(QyGeRay2d(QyGePoint2d(0, -1), QyGePoint2d(1, -1)), p));
  EXPECT_TRUE(p == QyGePoint2d(5, -1));
  // The crossing (5, 4) lies behind the base (5, 1) of the downward ray. In the next check (5, -1)
  // is ahead of that ray but behind the other, which starts at x = 6 and runs right.
  EXPECT_FALSE(down.intersectWith(QyGeRay2d(QyGePoint2d(0, 4), QyGePoint2d(1, 4)), p));
  EXPECT_FALSE(down.intersectWith(QyGeRay2d(QyGePoint2d(6, -1), QyGePoint2d(7, -1)), p));
  // An arc is no partner for this query, even though the x axis does cross the unit circle.
  EXPECT_FALSE(line.intersectWith(QyGeCircArc2d(QyGePoint2d(0, 0), 1, 0, 0), p));
  // The stored points move with the line.
  QyGeLine2d moved(line);
  moved.transformBy(QyGeMatrix2d::translation(QyGeVector2d(0, -3)));
  EXPECT_TRUE(moved.intersectWith(QyGeLine2d(QyGePoint2d(2, 0), QyGePoint2d(2, 1)), p));
  EXPECT_TRUE(p == QyGePoint2d(2, -3));
}

TEST(QyGeLine2d, ParallelTestsTakeRaysAndTheTolerance) {
  const QyGeLine2d line(QyGePoint2d(0, 0), QyGePoint2d(1, 0));
  EXPECT_TRUE(line.isParallelTo(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(4, 1))));
  // Direction counts: this line runs along (-1, 0), so opposite directions are not parallel here.
  EXPECT_FALSE(line.isParallelTo(QyGeLine2d(QyGePoint2d(1, 1), QyGePoint2d(0, 1))));
  const QyGeRay2d slanted(QyGePoint2d(0, 1), QyGePoint2d(1, 1.2));  // about 0.197 rad off
  EXPECT_FALSE(line.isParallelTo(slanted));
  QyGeTol loose;
  // The slant is atan(0.2), about 0.197, so 0.262 accepts it where the default tolerance does not.
  loose.setEqualVector(0.262);
  EXPECT_TRUE(line.isParallelTo(slanted, loose));
  EXPECT_TRUE(slanted.isParallelTo(line, loose));
  EXPECT_TRUE(line.isParallelTo(QyGeLineSeg2d(QyGePoint2d(5, 5), QyGePoint2d(6, 5))));
  EXPECT_FALSE(line.isParallelTo(QyGeCircArc2d(), loose));
}

TEST(QyGeLineSeg2d, MeasuresAlongTheSegment) {
  const QyGeLineSeg2d seg(QyGePoint2d(0, 0), QyGePoint2d(10, 0));
  bool ok = false;
  // The result is the length along the segment from its start to the foot of the point, not the
  // gap between point and segment: (5, 7) gives 5, not 7.
  EXPECT_NEAR(seg.distanceTo(QyGePoint2d(5, 7), QyGeContext::gTol, &ok), 5, 1e-12);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(seg.distanceTo(QyGePoint2d(3, 4)), 3, 1e-12);
  // The foot would be at x = 14, past the end, so the end point is returned.
  EXPECT_TRUE(seg.closestPointTo(QyGePoint2d(14, 2)) == QyGePoint2d(10, 0));
  EXPECT_TRUE(seg.evalPoint(0.5) == seg.midPoint());
  EXPECT_NEAR(seg.paramOfDis(5, &ok), 0.5, 1e-12);
  // Distance to parameter extrapolates, 15 / 10 = 1.5, while the reverse call below reports
  // failure for the same parameter 1.5.
  EXPECT_NEAR(seg.paramOfDis(15, &ok), 1.5, 1e-12);
  seg.distanceOfParam(1.5, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NEAR(seg.distanceOfParam(1.0, &ok), 10, 1e-12);
  EXPECT_TRUE(ok);
  // A segment of length 1e-12 counts as having none, so the answer is 0 rather than 3 divided by a
  // tiny length.
  EXPECT_EQ(QyGeLineSeg2d(QyGePoint2d(1, 1), QyGePoint2d(1, 1 + 1e-12)).paramOfDis(3), 0);
  EXPECT_TRUE(QyGeLineSeg2d(QyGePoint2d(0, 0), QyGePoint2d(2, 4)).midPoint() == QyGePoint2d(1, 2));
  QyGePoint2d lo, hi;
  // The ends are deliberately not in order: the block takes the smaller and larger value of each
  // coordinate separately.
  QyGeLineSeg2d(QyGePoint2d(3, -1), QyGePoint2d(1, 5)).orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo == QyGePoint2d(1, -1));
  EXPECT_TRUE(hi == QyGePoint2d(3, 5));
}

TEST(QyGeLineSeg2d, CopiesKeepTheirTypeAndTransform) {
  auto source = std::make_unique<QyGeLineSeg2d>(QyGePoint2d(-2, 0.5), QyGePoint2d(2, 0.5));
  QyGeLineSeg2d copy(*source);
  // The source is destroyed before the copy is used, so the copy must not depend on the source's
  // storage.
  source.reset();
  EXPECT_EQ(copy.Type(), QyGe::kLineSeg2d);
  int count = 0;
  QyGePoint2d p1, p2;
  EXPECT_TRUE(QyGeCircArc2d(QyGePoint2d(0, 0), 1, 0, 0).intersectWith(copy, count, p1, p2));
  // At y = 0.5 the unit circle is crossed at x = -0.866 and 0.866, both inside the segment from -2
  // to 2.
  EXPECT_EQ(count, 2);
  copy.transformBy(QyGeMatrix2d::scaling(2));
  EXPECT_TRUE(copy.startPoint() == QyGePoint2d(-4, 1));
  copy.set(QyGePoint2d(1, 1), QyGePoint2d(2, 2));
  EXPECT_TRUE(copy.endPoint() == QyGePoint2d(2, 2));
  QyGeLineSeg2d assigned;
  assigned = copy;
  EXPECT_TRUE(assigned.startPoint() == QyGePoint2d(1, 1));
}

// A straight segment adds 1 to the parameter range whatever its length, and an arc adds its swept
// angle. Distances are true lengths, so the two agree only where segments have length 1 or arcs
// have radius 1.
TEST(QyGePolyline2d, ParametersRunThroughTheSegments) {
  const QyGePolyline2d corner(Points({{0, 0}, {1, 0}, {1, 1}}));
  QyGeInterval i;
  corner.getInterval(i);
  EXPECT_EQ(i.upperBound(), 2);
  EXPECT_TRUE(corner.evalPoint(1.5) == QyGePoint2d(1, 0.5));
  EXPECT_NEAR(corner.distanceOfParam(2), 2, 1e-12);
  EXPECT_NEAR(corner.paramOfDis(1.25), 1.25, 1e-12);
  bool ok = true;
  corner.evalPoint(2.5, &ok);
  EXPECT_FALSE(ok);
  // The nearest point is (1, 0.75): 1 for the first segment plus 0.75 up the second.
  EXPECT_NEAR(corner.distanceTo(QyGePoint2d(2, 0.75)), 1.75, 1e-9);
  EXPECT_TRUE(corner.closestPointTo(QyGePoint2d(-3, -1)) == QyGePoint2d(0, 0));
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  // The leftover 7 shows that reading a polyline without bulges empties the array.
  b.append(7);
  EXPECT_TRUE(corner.GetData(v, b));
  EXPECT_EQ(v.length(), 3);
  EXPECT_TRUE(b.isEmpty());

  // A bulge is the tangent of a quarter of the swept angle, so 1 means a half circle, here of
  // radius 1 about (1, 0). Positive runs counterclockwise, from (0, 0) down through (1, -1);
  // negative passes through (1, 1).
  const QyGePolyline2d half = Bulged({{0, 0}, {2, 0}}, {1});
  half.getInterval(i);
  EXPECT_NEAR(i.upperBound(), std::numbers::pi, 1e-12);
  EXPECT_TRUE(half.evalPoint(std::numbers::pi / 2) == QyGePoint2d(1, -1));
  EXPECT_TRUE(Bulged({{0, 0}, {2, 0}}, {-1}).evalPoint(std::numbers::pi / 2) == QyGePoint2d(1, 1));
  EXPECT_NEAR(half.distanceOfParam(std::numbers::pi), std::numbers::pi, 1e-9);
  // Two equal vertices with a bulge: a segment of no length that still adds 1.
  Bulged({{0, 0}, {0, 0}, {1, 0}}, {0.5, 0}).getInterval(i);
  EXPECT_EQ(i.upperBound(), 2);
}

TEST(QyGePolyline2d, SplitsAtParameters) {
  const QyGePolyline2d corner(Points({{0, 0}, {1, 0}, {1, 1}}));
  std::vector<QyGePolyline2d*> pieces;
  QyArray<double> none;
  // With no parameters the split still succeeds and yields the whole polyline as a single piece.
  ASSERT_TRUE(corner.GetSplitCurves(none, pieces));
  ASSERT_EQ(pieces.size(), 1u);
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  pieces[0]->GetData(v, b);
  EXPECT_EQ(v.length(), 3);
  delete pieces[0];
  // The pointers dangle after the delete, so they are dropped before the vector is passed in
  // again.
  pieces.clear();

  QyArray<double> params;
  // Unsorted and repeated on purpose: the cuts fall at 0.5 and 1.5 in order, giving three pieces,
  // not four.
  params.append(1.5).append(0.5).append(1.5);
  ASSERT_TRUE(corner.GetSplitCurves(params, pieces));
  ASSERT_EQ(pieces.size(), 3u);
  pieces[1]->GetData(v, b);
  ASSERT_EQ(v.length(), 3);
  EXPECT_TRUE(v[0] == QyGePoint2d(0.5, 0));
  EXPECT_TRUE(v[1] == QyGePoint2d(1, 0));
  EXPECT_TRUE(v[2] == QyGePoint2d(1, 0.5));
  for (double bulge : b) EXPECT_EQ(bulge, 0);
  for (QyGePolyline2d* p : pieces) delete p;
  pieces.clear();

  QyArray<double> middle;
  // Parameter 1 is the middle vertex itself. Both pieces get (1, 0) as an end, and the repeat adds
  // no empty piece between them.
  middle.append(1).append(1);
  ASSERT_TRUE(corner.GetSplitCurves(middle, pieces));
  ASSERT_EQ(pieces.size(), 2u);
  pieces[0]->GetData(v, b);
  EXPECT_EQ(v.length(), 2);
  EXPECT_TRUE(v[1] == QyGePoint2d(1, 0));
  pieces[1]->GetData(v, b);
  EXPECT_TRUE(v[0] == QyGePoint2d(1, 0));
  EXPECT_TRUE(v[1] == QyGePoint2d(1, 1));
  for (QyGePolyline2d* p : pieces) delete p;
  pieces.clear();

  // A parameter off the polyline fails and leaves the caller's list as it was.
  QyGePolyline2d* mine = new QyGePolyline2d();
  pieces.push_back(mine);
  QyArray<double> bad;
  // 0.5 is valid and 7 lies beyond the range 0 to 2; one bad value fails the whole call, with no
  // piece handed out for the good one.
  bad.append(0.5).append(7);
  EXPECT_FALSE(corner.GetSplitCurves(bad, pieces));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], mine);
  delete mine;
}

TEST(QyGePolyline2d, SplitArcsKeepTheirShape) {
  const QyGePolyline2d half = Bulged({{0, 0}, {2, 0}}, {1});
  std::vector<QyGePolyline2d*> pieces;
  QyArray<double> params;
  params.append(std::numbers::pi / 2);
  ASSERT_TRUE(half.GetSplitCurves(params, pieces));
  ASSERT_EQ(pieces.size(), 2u);
  for (QyGePolyline2d* p : pieces) {
    QyArray<QyGePoint2d> v;
    QyArray<double> b;
    p->GetData(v, b);
    // Data read back carry a bulge for each vertex, the last one 0, although the polyline was
    // built with one per segment.
    ASSERT_EQ(b.length(), 2);
    // Each piece sweeps a quarter circle, so its bulge is tan((pi / 2) / 4), about 0.414, not half
    // of the original 1.
    EXPECT_NEAR(b[0], std::tan(std::numbers::pi / 8), 1e-9);
    EXPECT_EQ(b[1], 0);
    // Parameters restart at 0 in each piece, so pi / 4 is the middle of both. On the circle about
    // (1, 0) these middles lie at angles 1.25 pi and 1.75 pi.
    EXPECT_TRUE(p->evalPoint(std::numbers::pi / 4) ==
                QyGePoint2d(1 + std::cos(std::numbers::pi * (p == pieces[0] ? 1.25 : 1.75)),
                            std::sin(std::numbers::pi * (p == pieces[0] ? 1.25 : 1.75))));
    delete p;
  }
}

TEST(QyGePolyline2d, CopiesAndAssignment) {
  auto source = std::make_unique<QyGePolyline2d>(Bulged({{0, 0}, {2, 0}, {2, 2}}, {1, 0}));
  QyGePolyline2d copy(*source);
  QyGePolyline2d assigned(Points({{5, 5}, {6, 6}}));
  // The target already holds two other vertices; they must be replaced, not added to, hence the
  // count of 3 below.
  assigned = *source;
  source.reset();
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  assigned.GetData(v, b);
  EXPECT_EQ(v.length(), 3);
  EXPECT_EQ(b[0], 1);
  // The arc uses up pi of the parameter; the remaining 0.5 is half of the segment from (2, 0) to
  // (2, 2), which gives (2, 1).
  EXPECT_TRUE(copy.evalPoint(std::numbers::pi + 0.5) == QyGePoint2d(2, 1));
}

}  // namespace
