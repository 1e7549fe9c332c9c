// Compiled into the test programs of both families (the kit-based classes are one source).
#include <gtest/gtest.h>

#include <numbers>

#include "geometry/api/QyOdNames.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGePolyline2d.h"
#include "platform/win/Debug.h"

// The server family compiles the kit-based classes, and these tests, under the QyOd names.
KV_KIT2D_BEGIN

namespace {
QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }
}  // namespace

TEST(QyGeLinearEnt2d, IntersectionsWithinTheExtents) {
  struct Case {
    QyGePoint2d a0, a1, b0, b1;
    bool meet;
    QyGePoint2d at;
  } cases[] = {
      {P(0, 0), P(2, 2), P(0, 2), P(2, 0), true, P(1, 1)},
      // The lines cross at (2, 2), outside both segments.
      {P(0, 0), P(1, 1), P(3, 0), P(4, -1), false, P(0, 0)},
      // Parallel segments.
      {P(0, 0), P(1, 0), P(0, 1), P(1, 1), false, P(0, 0)},
      // Touching at an end point.
      {P(0, 0), P(1, 0), P(1, 0), P(1, 5), true, P(1, 0)},
  };
  for (const Case& c : cases) {
    const QyGeLineSeg2d a(c.a0, c.a1), b(c.b0, c.b1);
    QyGePoint2d at(-7, -7);
    EXPECT_EQ(a.intersectWith(b, at), c.meet);
    if (c.meet) {
      EXPECT_TRUE(at.isEqualTo(c.at, QyGeTol(1e-12)));
    }
  }
  // Rays and lines reach only their own sides.
  const QyGeRay2d ray(P(0, 0), P(1, 0));
  QyGePoint2d at;
  EXPECT_FALSE(ray.intersectWith(QyGeLine2d(P(-3, -1), P(-3, 1)), at));
  EXPECT_TRUE(ray.intersectWith(QyGeLine2d(P(3, -1), P(3, 1)), at));
  EXPECT_EQ(at, P(3, 0));
  EXPECT_TRUE(QyGeLine2d(P(0, 0), P(1, 0)).intersectWith(QyGeLine2d(P(-9, -1), P(-9, 1)), at));
  EXPECT_EQ(at, P(-9, 0));
}

TEST(QyGeLinearEnt2d, ParallelismAndItsFailure) {
  const QyGeLineSeg2d a(P(0, 0), P(1, 0)), b(P(0, 1), P(-3, 1));
  EXPECT_TRUE(a.isParallelTo(b));
  EXPECT_FALSE(a.isParallelTo(QyGeLineSeg2d(P(0, 0), P(1, 1e-3))));
  EXPECT_TRUE(a.isParallelTo(QyGeLineSeg2d(P(0, 0), P(1, 1e-3)), QyGeTol(2e-3)));
  // A segment without direction: the kit refuses, the answer is true with a debugger line.
  WinDebugCapture capture;
  EXPECT_TRUE(a.isParallelTo(QyGeLineSeg2d(P(2, 2), P(2, 2))));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0],
            "\n (File:qygelinearent2d.cpp,Line:39) QyGeLinearEnt2d::isParallelTo "
            "出现异常，被捕获，并做了特殊处理");
}

TEST(QyGeLinearEnt2d, SegmentsLinesAndRays) {
  EXPECT_EQ(QyGeLineSeg2d(P(0, 0), P(4, 2)).midPoint(), P(2, 1));
  const QyGeLine2d line(QyGePoint3d(1, 2, 7), QyGePoint3d(3, 4, -1));
  EXPECT_TRUE(line.isOn(P(1, 2)));
  EXPECT_TRUE(line.isOn(P(5, 6)));
  EXPECT_FALSE(line.isOn(P(5, 6.001)));
  QyGeLineSeg2d seg;
  EXPECT_EQ(seg.endPoint(), P(1, 0));
  seg.set(P(1, 1), P(2, 1));
  seg.transformBy(QyGeMatrix2d::rotation(std::numbers::pi / 2, P(1, 1)));
  EXPECT_TRUE(seg.endPoint().isEqualTo(P(1, 2)));
}

TEST(QyGeLinearEnt2d, PolylinesAreNoLines) {
  QyArray<QyGePoint2d> v;
  v.append(P(0, -1));
  v.append(P(0, 1));
  const QyGePolyline2d pl(v);
  QyGePoint2d at;
  EXPECT_FALSE(pl.intersectWith(QyGeLineSeg2d(P(-1, 0), P(1, 0)), at));
  EXPECT_FALSE(QyGeLineSeg2d(P(-1, 0), P(1, 0)).intersectWith(pl, at));
  EXPECT_FALSE(QyGeLineSeg2d(P(0, 0), P(0, 1)).isParallelTo(pl));
}

KV_KIT2D_END
