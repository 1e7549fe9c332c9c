// The arc: normalised angles, interval queries, three-point construction, bulge, the mirrored
// (-Z) form, snaps, offsets and splits, drawing and filing.
#include <cmath>
#include <numbers>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/tests/CurveTestFixtures.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {
TEST_F(Arc, AnglesAreNormalisedAndTheDefaultIsAQuarterTurn) {
  QyDbArc arc;
  EXPECT_EQ(arc.radius(), 1);
  EXPECT_EQ(arc.startAngle(), 0);
  // Not 90 radians.
  EXPECT_DOUBLE_EQ(arc.endAngle(), std::numbers::pi / 2);
  QyDbArc fromMinus(QyGePoint3d(), 1, -std::numbers::pi / 2, 0);
  EXPECT_DOUBLE_EQ(fromMinus.startAngle(), 3 * std::numbers::pi / 2);
  ASSERT_EQ(arc.setStartAngle(2 * std::numbers::pi), Qycore::eOk);
  EXPECT_EQ(arc.startAngle(), 2 * std::numbers::pi);
  ASSERT_EQ(arc.setEndAngle(7), Qycore::eOk);
  EXPECT_DOUBLE_EQ(arc.endAngle(), 7 - 2 * std::numbers::pi);
}

TEST_F(Arc, TangentSnapKeepsThePointsOfAnArcAcrossAngleZero) {
  QyDbArc across(QyGePoint3d(), 1, 7 * std::numbers::pi / 4, std::numbers::pi / 4);
  const double deg20 = 20 * std::numbers::pi / 180;
  QyArray<QyGePoint3d> snaps;
  QyArray<int> ids;
  ASSERT_EQ(across.getOsnapPoints(QyDb::kOsModeTan, 0, QyGePoint3d(),
                                  QyGePoint3d(1 / std::cos(deg20), 0, 0), QyGeMatrix3d::kIdentity,
                                  snaps, ids),
            Qycore::eOk);
  ASSERT_EQ(snaps.length(), 2);
  ExpectPointXY(snaps[0], std::cos(deg20), -std::sin(deg20), 1e-12);
  ExpectPointXY(snaps[1], std::cos(deg20), std::sin(deg20), 1e-12);
  // A tangent point off the arc is not offered.
  snaps.removeAll();
  ASSERT_EQ(upper.getOsnapPoints(QyDb::kOsModeTan, 0, QyGePoint3d(), QyGePoint3d(2, 0, 0),
                                 QyGeMatrix3d::kIdentity, snaps, ids),
            Qycore::eOk);
  ASSERT_EQ(snaps.length(), 1);
  EXPECT_GT(snaps[0].y, 0);
}

TEST_F(Arc, DrawsAndRoundTrips) {
  const std::vector<DrawnPrimitive> drawn = Draw(&upper);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, "arc");
  EXPECT_EQ(drawn[0].values, (std::vector<double>{0, 0, 1, 0, std::numbers::pi}));
  // Angles are read as filed, without normalising.
  QyDbArc filed(QyGePoint3d(1, 2, 3), 4, 0.5, 2);
  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    std::unique_ptr<QyDbEntity> back = RoundTrip(filed, type);
    auto* copy = QyDbArc::cast(back.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->radius(), 4);
    ExpectPoint(copy->center(), 1, 2, 3, 0);
    EXPECT_EQ(copy->startAngle(), 0.5);
    EXPECT_EQ(copy->endAngle(), 2);
  }
}

}  // namespace
