// The polyline offset of the curve-library polyline, one class of both families: this source is
// compiled into the test programs of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "geometry/api/MyGePolyline2d.h"

namespace {

QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }

MyGePolyline2d Polyline(const std::vector<QyGePoint2d>& vertices,
                        const std::vector<double>& bulges = {}) {
  QyArray<QyGePoint2d> v;
  for (const auto& p : vertices) v.append(p);
  QyArray<double> b;
  for (double x : bulges) b.append(x);
  return MyGePolyline2d(v, b);
}

struct Offsets {
  std::vector<MyGePolyline2d*> list;
  ~Offsets() {
    for (auto* p : list) delete p;
  }
};

struct Data {
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
};

Data Read(const MyGePolyline2d& pl) { return Data{pl.Vertices(), pl.Bulges()}; }

// Whether the point lies on the polyline.
bool IsOn(const MyGePolyline2d& pl, const QyGePoint2d& p) {
  C3Point foot;
  double t = 0.0, d = 1.0;
  return pl.ClosestPoint(C3Point(p.x, p.y, 0.0), foot, &t, &d, 1e-9, 1e30) == kGeoOk && d < 1e-9;
}

void ExpectVertices(const MyGePolyline2d& pl, const std::vector<QyGePoint2d>& expected,
                    double tol = 1e-9) {
  const Data d = Read(pl);
  ASSERT_EQ(d.v.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < d.v.length(); ++i) {
    EXPECT_NEAR(d.v[i].x, expected[static_cast<size_t>(i)].x, tol) << i;
    EXPECT_NEAR(d.v[i].y, expected[static_cast<size_t>(i)].y, tol) << i;
  }
  for (double b : d.b) EXPECT_EQ(b, 0.0);
}

// The vertices of a closed result, started at its lowest-leftmost vertex and without the
// repeated last one, for comparison independent of where the chain begins.
std::vector<QyGePoint2d> Loop(const MyGePolyline2d& pl) {
  const Data d = Read(pl);
  std::vector<QyGePoint2d> v(d.v.begin(), d.v.end());
  if (v.size() > 1 && v.front().isEqualTo(v.back(), QyGeTol(1e-9))) v.pop_back();
  const auto first =
      std::min_element(v.begin(), v.end(), [](const QyGePoint2d& a, const QyGePoint2d& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
      });
  std::rotate(v.begin(), first, v.end());
  return v;
}

void ExpectLoop(const MyGePolyline2d& pl, const std::vector<QyGePoint2d>& expected) {
  const std::vector<QyGePoint2d> got = Loop(pl);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << i;
  }
}

// The mitred parallel of a straight polyline computed on its own: every segment moved by d
// along its left normal, neighbours cut where their lines cross (closed: around the joint of
// the last and the first too).
std::vector<QyGePoint2d> MitredReference(const std::vector<QyGePoint2d>& v, double d, bool closed) {
  const size_t n = closed ? v.size() - 1 : v.size() - 1;  // segments
  std::vector<QyGePoint2d> a(n), b(n);
  for (size_t i = 0; i < n; ++i) {
    const double dx = v[i + 1].x - v[i].x, dy = v[i + 1].y - v[i].y, len = std::hypot(dx, dy);
    const double nx = -dy / len * d, ny = dx / len * d;
    a[i] = P(v[i].x + nx, v[i].y + ny);
    b[i] = P(v[i + 1].x + nx, v[i + 1].y + ny);
  }
  const auto cross = [&](size_t i, size_t j) {
    // Line i: a + s (b - a); line j likewise.
    const double rx = b[i].x - a[i].x, ry = b[i].y - a[i].y, qx = b[j].x - a[j].x,
                 qy = b[j].y - a[j].y;
    const double den = rx * qy - ry * qx;
    const double s = ((a[j].x - a[i].x) * qy - (a[j].y - a[i].y) * qx) / den;
    return P(a[i].x + s * rx, a[i].y + s * ry);
  };
  std::vector<QyGePoint2d> out;
  if (!closed) out.push_back(a[0]);
  for (size_t i = 0; i + 1 < n; ++i) out.push_back(cross(i, i + 1));
  if (closed) {
    out.insert(out.begin(), cross(n - 1, 0));
  } else {
    out.push_back(b[n - 1]);
  }
  return out;
}

uint32_t g_seed = 12345;
double Random() {  // [0, 1)
  g_seed = g_seed * 1664525u + 1013904223u;
  return (g_seed >> 8) / 16777216.0;
}

}  // namespace

TEST(PolylineOffset, TheSidePointChoosesTheSide) {
  const MyGePolyline2d pl = Polyline({P(0, 0), P(10, 0)});
  struct Case {
    QyGePoint2d side;
    bool flip;
    double y;
  } cases[] = {{P(5, 3), false, 1},
               {P(5, -3), false, -1},
               {P(5, 3), true, -1},
               {P(5, -3), true, 1},
               // Beyond the ends the nearest point still decides.
               {P(-4, 0.5), false, 1},
               {P(400000, -2), false, -1}};
  for (const Case& c : cases) {
    Offsets out;
    // The side point's z is ignored.
    ASSERT_TRUE(pl.GetOffsetCurves(1.0, QyGePoint3d(c.side.x, c.side.y, 7), out.list, c.flip));
    ASSERT_EQ(out.list.size(), 1u);
    ExpectVertices(*out.list[0], {P(0, c.y), P(10, c.y)});
  }
}

TEST(PolylineOffset, SquaresGetMitredCorners) {
  const MyGePolyline2d square = Polyline({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
  Offsets out;
  ASSERT_TRUE(square.GetOffsetCurves(1.0, QyGePoint3d(20, 20, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 1u);
  ExpectLoop(*out.list[0], {P(-1, -1), P(11, -1), P(11, 11), P(-1, 11)});
  // Four corners and the first one again.
  const Data d = Read(*out.list[0]);
  ASSERT_EQ(d.v.length(), 5);
  EXPECT_TRUE(d.v[0].isEqualTo(d.v[4], QyGeTol(1e-9)));
  for (double b : d.b) EXPECT_EQ(b, 0.0);
  Offsets in;
  ASSERT_TRUE(square.GetOffsetCurves(1.0, QyGePoint3d(5, 5, 0), in.list, false));
  ASSERT_EQ(in.list.size(), 1u);
  ExpectLoop(*in.list[0], {P(1, 1), P(9, 1), P(9, 9), P(1, 9)});
}

TEST(PolylineOffset, ASidePointOffACornerIsOutside) {
  // (12, 1) lies nearest to the corner (10, 0), on the inner side of the first edge's line but
  // outside the triangle.
  const MyGePolyline2d triangle = Polyline({P(0, 0), P(10, 0), P(0, 10), P(0, 0)});
  Offsets out;
  ASSERT_TRUE(triangle.GetOffsetCurves(1.0, QyGePoint3d(12, 1, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 1u);
  const double r2 = 1 + std::sqrt(2.0);
  ExpectLoop(*out.list[0], {P(-1, -1), P(10 + r2, -1), P(-1, 10 + r2)});
}

TEST(PolylineOffset, ArcsThatTurnInsideOutGo) {
  // A half circle of radius 2 about (0, 0) between two lines; the offset by 3 towards its centre
  // has no arc left, and the two lines join.
  const MyGePolyline2d pl = Polyline({P(-5, 0), P(-2, 0), P(2, 0), P(5, 0)}, {0, 1, 0});
  Offsets out;
  ASSERT_TRUE(pl.GetOffsetCurves(3.0, QyGePoint3d(-3, 1, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 1u);
  const Data d = Read(*out.list[0]);
  ASSERT_GE(d.v.length(), 2);
  for (const QyGePoint2d& p : d.v) EXPECT_NEAR(p.y, 3, 1e-9);
  for (double b : d.b) EXPECT_EQ(b, 0.0);
  EXPECT_NEAR(d.v[0].x, -5, 1e-9);
  EXPECT_NEAR(d.v[d.v.length() - 1].x, 5, 1e-9);
  // Away from the centre the arc grows to radius 5 and cuts the offset lines where it crosses
  // them: the corners it rounds off come no nearer than 3 to the source.
  Offsets away;
  ASSERT_TRUE(pl.GetOffsetCurves(3.0, QyGePoint3d(-3, -1, 0), away.list, false));
  ASSERT_EQ(away.list.size(), 1u);
  const Data a = Read(*away.list[0]);
  ASSERT_EQ(a.v.length(), 4);
  const QyGePoint2d corners[] = {P(-5, -3), P(-4, -3), P(4, -3), P(5, -3)};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(a.v[i].isEqualTo(corners[i], QyGeTol(1e-9))) << i;
  EXPECT_NEAR(a.b[1], 0.5, 1e-12);  // tan(included angle / 4), the angle 2 atan(4 / 3)
  EXPECT_TRUE(IsOn(*away.list[0], P(0, -5)));
  // An arc alone that turns inside out leaves nothing: failure.
  Offsets none;
  EXPECT_FALSE(Polyline({P(2, 0), P(-2, 0)}, {1})
                   .GetOffsetCurves(3.0, QyGePoint3d(0, 1, 0), none.list, false));
  EXPECT_TRUE(none.list.empty());
}

TEST(PolylineOffset, ShortSegmentsGoFirst) {
  // A jog of 0.005 in both directions disappears in a drawing of 100 units...
  const MyGePolyline2d big = Polyline({P(0, 0), P(100, 0), P(100.005, 0.005), P(100.005, 100)});
  Offsets out;
  ASSERT_TRUE(big.GetOffsetCurves(1.0, QyGePoint3d(50, 50, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 1u);
  EXPECT_EQ(Read(*out.list[0]).v.length(), 3);
  // ...but a drawing in small units keeps it.
  const MyGePolyline2d small = Polyline({P(0, 0), P(0.1, 0), P(0.105, 0.005), P(0.105, 0.1)});
  Offsets kept;
  ASSERT_TRUE(small.GetOffsetCurves(0.001, QyGePoint3d(0.05, 0.05, 0), kept.list, false));
  ASSERT_EQ(kept.list.size(), 1u);
  EXPECT_EQ(Read(*kept.list[0]).v.length(), 4);
}

TEST(PolylineOffset, LoopsCloserThanTheDistanceAreCutOut) {
  // A 20 x 10 block with a notch 2 wide and 8 deep from the top: inwards by 1.5 the material
  // under the notch is too thin, and the offset falls apart into two rectangles.
  const MyGePolyline2d block = Polyline(
      {P(0, 0), P(20, 0), P(20, 10), P(11, 10), P(11, 2), P(9, 2), P(9, 10), P(0, 10), P(0, 0)});
  Offsets out;
  ASSERT_TRUE(block.GetOffsetCurves(1.5, QyGePoint3d(5, 5, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 2u);
  std::vector<std::vector<QyGePoint2d>> loops = {Loop(*out.list[0]), Loop(*out.list[1])};
  std::sort(loops.begin(), loops.end(),
            [](const auto& a, const auto& b) { return a[0].x < b[0].x; });
  const std::vector<std::vector<QyGePoint2d>> expected = {
      {P(1.5, 1.5), P(7.5, 1.5), P(7.5, 8.5), P(1.5, 8.5)},
      {P(12.5, 1.5), P(18.5, 1.5), P(18.5, 8.5), P(12.5, 8.5)}};
  for (size_t k = 0; k < 2; ++k) {
    std::vector<QyGePoint2d> got = loops[k];
    ASSERT_EQ(got.size(), 4u) << k;
    // Same corners, whichever way round.
    for (const QyGePoint2d& corner : expected[k]) {
      EXPECT_TRUE(
          std::any_of(got.begin(), got.end(),
                      [&](const QyGePoint2d& p) { return p.isEqualTo(corner, QyGeTol(1e-9)); }))
          << corner.x << "," << corner.y;
    }
  }
}

TEST(PolylineOffset, AgreesWithAnIndependentMitredOffset) {
  for (int n = 0; n < 40; ++n) {
    // Open x-monotone zigzags: long segments, turns below 90 degrees.
    std::vector<QyGePoint2d> v = {P(0, 0)};
    double angle = 0;
    const int count = 3 + static_cast<int>(Random() * 12);
    for (int i = 0; i < count; ++i) {
      double next;
      do {
        next = (Random() - 0.5) * 0.8 * std::numbers::pi;
      } while (std::fabs(next - angle) < 0.05);
      angle = next;
      const double len = 5 + 10 * Random();
      v.push_back(P(v.back().x + len * std::cos(angle), v.back().y + len * std::sin(angle)));
    }
    const double d = 0.2 + Random();
    const bool left = Random() < 0.5;
    // A side point just beside the middle of the first segment.
    const double mx = 0.5 * (v[0].x + v[1].x), my = 0.5 * (v[0].y + v[1].y);
    const double dx = v[1].x - v[0].x, dy = v[1].y - v[0].y, len = std::hypot(dx, dy);
    const double sgn = left ? 1 : -1;
    const QyGePoint3d side(mx - sgn * dy / len * 0.1, my + sgn * dx / len * 0.1, 0);
    Offsets out;
    ASSERT_TRUE(Polyline(v).GetOffsetCurves(d, side, out.list, false)) << n;
    ASSERT_EQ(out.list.size(), 1u) << n;
    ExpectVertices(*out.list[0], MitredReference(v, sgn * d, false));
  }
  for (int n = 0; n < 20; ++n) {
    // Closed convex polygons (counter-clockwise), offset outwards.
    std::vector<double> angles;
    const int count = 3 + static_cast<int>(Random() * 9);
    for (int i = 0; i < count; ++i) angles.push_back(Random() * 2 * std::numbers::pi);
    std::sort(angles.begin(), angles.end());
    std::vector<QyGePoint2d> v;
    for (double a : angles) v.push_back(P(20 * std::cos(a), 20 * std::sin(a)));
    bool fine = true;
    for (size_t i = 0; i < v.size(); ++i)
      fine = fine && v[i].distanceTo(v[(i + 1) % v.size()]) > 2.0;
    if (!fine) continue;
    v.push_back(v.front());
    const double d = 0.2 + Random();
    Offsets out;
    ASSERT_TRUE(Polyline(v).GetOffsetCurves(d, QyGePoint3d(100, 100, 0), out.list, false)) << n;
    ASSERT_EQ(out.list.size(), 1u) << n;
    // Outwards is to the right of a counter-clockwise polygon.
    std::vector<QyGePoint2d> ref = MitredReference(v, -d, true);
    const std::vector<QyGePoint2d> got = Loop(*out.list[0]);
    ASSERT_EQ(got.size(), ref.size()) << n;
    for (const QyGePoint2d& corner : ref)
      EXPECT_TRUE(
          std::any_of(got.begin(), got.end(),
                      [&](const QyGePoint2d& p) { return p.isEqualTo(corner, QyGeTol(1e-9)); }))
          << n << ": " << corner.x << "," << corner.y;
  }
}

TEST(PolylineOffset, FailuresLeaveTheListAlone) {
  Offsets out;
  out.list.push_back(new MyGePolyline2d());
  EXPECT_FALSE(Polyline({P(1, 1)}).GetOffsetCurves(1, QyGePoint3d(0, 0, 0), out.list, false));
  EXPECT_FALSE(MyGePolyline2d().GetOffsetCurves(1, QyGePoint3d(0, 0, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 1u);
  // A later success appends after the caller's entries.
  ASSERT_TRUE(
      Polyline({P(0, 0), P(1, 0)}).GetOffsetCurves(1, QyGePoint3d(0, 1, 0), out.list, false));
  ASSERT_EQ(out.list.size(), 2u);
  EXPECT_EQ(Read(*out.list[0]).v.length(), 0);
  EXPECT_EQ(Read(*out.list[1]).v.length(), 2);
}
