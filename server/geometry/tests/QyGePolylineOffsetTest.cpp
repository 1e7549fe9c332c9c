// The offset of the server polyline (the polyline offset of the 2d API on its vertex and bulge
// lists).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "server/geometry/curves/QyGePolyline2d.h"

namespace {

QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }

QyGePolyline2d Polyline(std::initializer_list<QyGePoint2d> vertices,
                        std::initializer_list<double> bulges = {}) {
  QyArray<QyGePoint2d> v;
  for (const QyGePoint2d& p : vertices) v.append(p);
  QyGeKnotVector b;
  for (double x : bulges) b.append(x);
  return QyGePolyline2d(b, v);
}

struct Offsets {
  std::vector<QyGePolyline2d*> list;
  ~Offsets() {
    for (QyGePolyline2d* p : list) delete p;
  }
};

struct Data {
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
};

Data Read(const QyGePolyline2d& pl) {
  Data d;
  pl.GetData(d.v, d.b);
  return d;
}

bool Has(const QyArray<QyGePoint2d>& points, const QyGePoint2d& p) {
  return std::any_of(points.begin(), points.end(),
                     [&](const QyGePoint2d& q) { return q.isEqualTo(p, QyGeTol(1e-9)); });
}

TEST(QyGePolyline2dOffset, TheSidePointChoosesTheSide) {
  const QyGePolyline2d pl = Polyline({P(0, 0), P(10, 0)});
  struct Case {
    QyGePoint2d side;
    bool flip;
    double y;
  } cases[] = {
      {P(5, 3), false, 1}, {P(5, -3), false, -1}, {P(5, 3), true, -1}, {P(5, -3), true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side.y + (c.flip ? 100 : 0));
    Offsets out;
    ASSERT_TRUE(pl.GetOffsetCurves(1.0, QyGePoint3d(c.side.x, c.side.y, 7), out.list, c.flip));
    ASSERT_EQ(out.list.size(), 1u);
    const Data d = Read(*out.list[0]);
    ASSERT_EQ(d.v.length(), 2);
    EXPECT_TRUE(d.v[0].isEqualTo(P(0, c.y), QyGeTol(1e-9)));
    EXPECT_TRUE(d.v[1].isEqualTo(P(10, c.y), QyGeTol(1e-9)));
    for (double b : d.b) EXPECT_EQ(b, 0.0);
  }
}

TEST(QyGePolyline2dOffset, ClosedSquaresGetMitredCorners) {
  const QyGePolyline2d square = Polyline({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
  struct Case {
    QyGePoint3d side;
    double lo, hi;
  } cases[] = {{QyGePoint3d(20, 20, 0), -1, 11}, {QyGePoint3d(5, 5, 0), 1, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lo);
    Offsets out;
    ASSERT_TRUE(square.GetOffsetCurves(1.0, c.side, out.list, false));
    ASSERT_EQ(out.list.size(), 1u);
    const Data d = Read(*out.list[0]);
    // Four corners and the first one again.
    ASSERT_EQ(d.v.length(), 5);
    EXPECT_TRUE(d.v[0].isEqualTo(d.v[4], QyGeTol(1e-9)));
    for (const QyGePoint2d& corner : {P(c.lo, c.lo), P(c.hi, c.lo), P(c.hi, c.hi), P(c.lo, c.hi)})
      EXPECT_TRUE(Has(d.v, corner)) << corner.x << "," << corner.y;
    for (double b : d.b) EXPECT_EQ(b, 0.0);
  }
}

TEST(QyGePolyline2dOffset, ArcsKeepTheirBulgesOrTurnInsideOut) {
  // A half circle of radius 2 about (0, 0) between two lines.
  const QyGePolyline2d pl = Polyline({P(-5, 0), P(-2, 0), P(2, 0), P(5, 0)}, {0, 1, 0});
  // Towards the centre by 3 the arc turns inside out and goes; the two lines join.
  Offsets in;
  ASSERT_TRUE(pl.GetOffsetCurves(3.0, QyGePoint3d(-3, 1, 0), in.list, false));
  ASSERT_EQ(in.list.size(), 1u);
  const Data d = Read(*in.list[0]);
  ASSERT_GE(d.v.length(), 2);
  for (const QyGePoint2d& p : d.v) EXPECT_NEAR(p.y, 3, 1e-9);
  for (double b : d.b) EXPECT_EQ(b, 0.0);
  // Away from it the arc grows to radius 5 and cuts the offset lines where it crosses them.
  Offsets away;
  ASSERT_TRUE(pl.GetOffsetCurves(3.0, QyGePoint3d(-3, -1, 0), away.list, false));
  ASSERT_EQ(away.list.size(), 1u);
  const Data a = Read(*away.list[0]);
  ASSERT_EQ(a.v.length(), 4);
  const QyGePoint2d corners[] = {P(-5, -3), P(-4, -3), P(4, -3), P(5, -3)};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(a.v[i].isEqualTo(corners[i], QyGeTol(1e-9))) << i;
  EXPECT_NEAR(a.b[1], 0.5, 1e-12);  // tan(included angle / 4), the angle 2 atan(4 / 3)
  EXPECT_TRUE(away.list[0]->closestPointTo(P(0, -6)).isEqualTo(P(0, -5), QyGeTol(1e-9)));
  // An arc alone that turns inside out leaves nothing: failure.
  Offsets none;
  EXPECT_FALSE(Polyline({P(2, 0), P(-2, 0)}, {1})
                   .GetOffsetCurves(3.0, QyGePoint3d(0, 1, 0), none.list, false));
  EXPECT_TRUE(none.list.empty());
}

TEST(QyGePolyline2dOffset, FailuresLeaveTheCallersListAlone) {
  Offsets out;
  out.list.push_back(new QyGePolyline2d());
  EXPECT_FALSE(Polyline({P(1, 1)}).GetOffsetCurves(1, QyGePoint3d(0, 0, 0), out.list, false));
  EXPECT_FALSE(QyGePolyline2d().GetOffsetCurves(1, QyGePoint3d(0, 0, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 1u);
  // A later success appends after the caller's entries.
  ASSERT_TRUE(
      Polyline({P(0, 0), P(1, 0)}).GetOffsetCurves(1, QyGePoint3d(0, 1, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 2u);
  EXPECT_EQ(Read(*out.list[0]).v.length(), 0);
  EXPECT_EQ(Read(*out.list[1]).v.length(), 2);
}

}  // namespace
