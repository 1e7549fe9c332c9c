// Compiled into the test programs of both families (the kit-based classes are one source).
#include <gtest/gtest.h>

#include <numbers>

#include "geometry/api/QyOdNames.h"
#include "geometry/api/QyGeBoundBlock2d.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/kit/OdGeBoundBlock2d.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeNurbCurve2d.h"

// The server family compiles the kit-based classes, and these tests, under the QyOd names.
KV_KIT2D_BEGIN

TEST(QyGeEntity2d, KindsOfTheConcreteClasses) {
  EXPECT_EQ(QyGeCircArc2d().Type(), QyGe::kCircArc2d);
  EXPECT_EQ(QyGeEllipArc2d().Type(), 16);
  EXPECT_EQ(QyGeLine2d().Type(), 18);
  EXPECT_EQ(QyGeLineSeg2d().Type(), 22);
  EXPECT_EQ(QyGeRay2d().Type(), 26);
  EXPECT_EQ(QyGePolyline2d().Type(), 34);
  EXPECT_EQ(QyGeNurbCurve2d().Type(), 36);
  EXPECT_EQ(QyGeBoundBlock2d().Type(), 61);
}

TEST(QyGeEntity2d, AssignmentBetweenKindsChangesNothing) {
  QyGeCircArc2d arc(QyGePoint2d(1, 2), 3);
  const QyGeLineSeg2d seg(QyGePoint2d(0, 0), QyGePoint2d(5, 5));
  QyGeEntity2d& asEntity = arc;
  asEntity = seg;
  EXPECT_EQ(arc.Type(), QyGe::kCircArc2d);
  EXPECT_EQ(arc.center(), QyGePoint2d(1, 2));
  EXPECT_EQ(arc.radius(), 3);

  // Same kind: the kit object is copied, the two stay independent.
  QyGeCircArc2d other(QyGePoint2d(-1, 0), 0.5);
  other = arc;
  EXPECT_TRUE(other == arc);
  other.transformBy(QyGeMatrix2d::translation(QyGeVector2d(1, 0)));
  EXPECT_EQ(arc.center(), QyGePoint2d(1, 2));
  EXPECT_EQ(other.center(), QyGePoint2d(2, 2));
}

TEST(QyGeEntity2d, EqualityIsTheKitsAndNeedsTheSameKind) {
  const QyGeCircArc2d a(QyGePoint2d(1, 0), QyGePoint2d(0, 1), QyGePoint2d(-1, 0));
  const QyGeCircArc2d b(QyGePoint2d(1, 0), QyGePoint2d(0, 1), QyGePoint2d(-1, 0));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  const QyGeLineSeg2d seg(QyGePoint2d(1, 0), QyGePoint2d(-1, 0));
  EXPECT_FALSE(a == seg);
  // The kit compares within 1e-10.
  EXPECT_TRUE(QyGeLineSeg2d(QyGePoint2d(0, 0), QyGePoint2d(1, 0)) ==
              QyGeLineSeg2d(QyGePoint2d(5e-11, 0), QyGePoint2d(1, 0)));
  EXPECT_FALSE(QyGeLineSeg2d(QyGePoint2d(0, 0), QyGePoint2d(1, 0)) ==
               QyGeLineSeg2d(QyGePoint2d(1e-9, 0), QyGePoint2d(1, 0)));
}

TEST(QyGeEntity2d, PolylinesCompareTheirVertices) {
  // The kit holds no vertices of a polyline: without its own data every two polylines would
  // be equal.
  QyArray<QyGePoint2d> v1, v2;
  v1.append(QyGePoint2d(0, 0));
  v1.append(QyGePoint2d(1, 0));
  v2 = v1;
  v2.append(QyGePoint2d(1, 1));
  EXPECT_FALSE(QyGePolyline2d(v1) == QyGePolyline2d(v2));
  EXPECT_TRUE(QyGePolyline2d(v2) == QyGePolyline2d(v2));
  QyGeKnotVector bulges;
  bulges.append(1);
  EXPECT_FALSE(QyGePolyline2d(bulges, v2) == QyGePolyline2d(v2));
}

TEST(QyGeEntity2d, KitObjectsAreAdoptedAndLent) {
  auto* kitArc = new OdGeCircArc2d(OdGePoint2d(3, 4), 2);
  const QyGeCircArc2d arc(kitArc);
  EXPECT_EQ(&arc.imp()->GetOdGeCircArc2d(), kitArc);
  EXPECT_EQ(arc.radius(), 2);

  // A null kit object gives the kit's default object of the kind.
  const QyGeCircArc2d unit(static_cast<void*>(nullptr));
  EXPECT_EQ(unit.radius(), 1);
  EXPECT_EQ(unit.center(), QyGePoint2d(0, 0));
  EXPECT_EQ(unit.endAng() - unit.startAng(), 2 * std::numbers::pi);
  QyGePoint2d lo, hi;
  QyGeBoundBlock2d(static_cast<void*>(nullptr)).getMinMaxPoints(lo, hi);
  EXPECT_EQ(lo, QyGePoint2d(0, 0));
  EXPECT_EQ(hi, QyGePoint2d(0, 0));
  QyGeBoundBlock2d(new OdGeBoundBlock2d(OdGePoint2d(5, 1), OdGePoint2d(-1, 3)))
      .getMinMaxPoints(lo, hi);
  EXPECT_EQ(lo, QyGePoint2d(-1, 1));
  EXPECT_EQ(hi, QyGePoint2d(5, 3));

  const QyGeLineSeg2d seg(new OdGeLineSeg2d(OdGePoint2d(1, 1), OdGePoint2d(2, 3)));
  EXPECT_EQ(seg.endPoint(), QyGePoint2d(2, 3));

  // Copies own their own kit objects.
  const QyGeCircArc2d copy(arc);
  EXPECT_NE(&copy.imp()->GetOdGeCircArc2d(), kitArc);
  EXPECT_TRUE(copy == arc);
}

KV_KIT2D_END
