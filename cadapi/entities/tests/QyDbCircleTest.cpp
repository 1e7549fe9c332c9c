// The circle: planar queries, grips, snaps, offsets (never to a negative radius), splits into
// arcs, transform, drawing and filing.
#include <cmath>
#include <numbers>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/tests/CurveTestFixtures.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {
// Covers how a circle is built, gripped, transformed, drawn and filed. A -Z normal handed to the
// constructor comes back as +Z, unlike the arc, which can keep a mirrored form. Grip indexes
// follow the order in which the grips are listed, so the move test depends on the listing it has
// just checked.
TEST_F(Circle, ConstructionKeepsTheZAxis) {
  QyDbCircle circle(QyGePoint3d(1, 2, 3), QyGeVector3d(0, 0, -1), 5);
  EXPECT_TRUE(circle.normal().isEqualTo(QyGeVector3d(0, 0, 1)));
  ExpectPoint(circle.center(), 1, 2, 3);
  EXPECT_EQ(circle.radius(), 5);
  QyDbCircle unit;
  EXPECT_EQ(unit.radius(), 1);
}

TEST_F(Circle, GripsMoveTheCentreOrSetTheRadius) {
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  // A circle of radius 0 lists four grips, all on the centre, where a real circle lists five.
  QyDbCircle dot(QyGePoint3d(1, 1, 4), QyGeVector3d(0, 0, 1), 0);
  ASSERT_EQ(dot.getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 4);
  for (const QyGePoint3d& g : grips) ExpectPoint(g, 1, 1, 4);
  grips.removeAll();
  ASSERT_EQ(two.getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 5);
  ExpectPoint(grips[2], 0, 2, 0);
  QyArray<int> index;
  index.append(2);
  // Grip 2 is the top quadrant. It goes from (0, 2) to (0, 5), and its distance from the centre,
  // 5, becomes the radius.
  ASSERT_EQ(two.moveGripPointsAt(index, QyGeVector3d(0, 3, 0)), Qycore::eOk);
  EXPECT_DOUBLE_EQ(two.radius(), 5);
  // Grip 4 is the centre: moving it shifts the circle and leaves the radius alone.
  index[0] = 4;
  ASSERT_EQ(two.moveGripPointsAt(index, QyGeVector3d(1, 0, 0)), Qycore::eOk);
  ExpectPoint(two.center(), 1, 0, 0);
  EXPECT_DOUBLE_EQ(two.radius(), 5);
}

TEST_F(Circle, TransformDrawExtentsAndFiling) {
  QyGeMatrix3d stretch;
  // Only X is stretched. The circle stays a circle and takes that factor for its radius, 2 * 3 =
  // 6, while the centre goes from (1, 1) to (3, 1).
  stretch(0, 0) = 3;
  QyDbCircle circle(QyGePoint3d(1, 1, 0), QyGeVector3d(0, 0, 1), 2);
  ASSERT_EQ(circle.transformBy(stretch), Qycore::eOk);
  EXPECT_DOUBLE_EQ(circle.radius(), 6);
  ExpectPoint(circle.center(), 3, 1, 0);

  const std::vector<DrawnPrimitive> drawn = Draw(&two);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, "circle");
  EXPECT_EQ(drawn[0].values, (std::vector<double>{0, 0, 0, 2, 0, 0, 1}));

  // The constructor takes the radius -1 as given; the extents must still come out with the minimum
  // below the maximum.
  QyDbCircle negative(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), -1);
  QyDbExtents extents;
  ASSERT_EQ(negative.getGeomExtents(extents), Qycore::eOk);
  ExpectPointXY(extents.minPoint(), -1, -1);
  ExpectPointXY(extents.maxPoint(), 1, 1);

  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    // The circle filed here is the stretched one, so radius 6 and centre (3, 1) are the values to
    // expect back.
    std::unique_ptr<QyDbEntity> back = RoundTrip(circle, type);
    auto* copy = QyDbCircle::cast(back.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->radius(), 6);
    ExpectPoint(copy->center(), 3, 1, 0, 0);
  }
}

}  // namespace
