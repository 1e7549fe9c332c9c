// The server polyline hands out the offsets of its curve-library form as server polylines; the
// offset itself is tested with that form (geometry/api/tests/PolylineOffsetTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/server/curves/QyGePolyline2d.h"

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
