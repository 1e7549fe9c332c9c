// The arc: normalised angles, interval queries, three-point construction, bulge, the mirrored
// (-Z) form, snaps, offsets and splits, drawing and filing.
#include <cmath>
#include <numbers>
#include <vector>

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

namespace {
// Three points give the arc through them unless two coincide or all lie on one line; a chord
// parallel to the Y axis is a chord like any other.
TEST_F(Arc, ThreePointsGiveTheArcThroughThem) {
  const struct {
    const char* name;
    QyGePoint3d s, m, e;
    Qycore::ErrorStatus status;
    double cx, cy, r;
  } rows[] = {
      {"upper half", {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, Qycore::eOk, 1, 0, 1},
      {"chord parallel to Y", {0, 0, 0}, {1, 1, 0}, {0, 2, 0}, Qycore::eOk, 0, 1, 1},
      {"middle above the start", {0, 0, 0}, {0, 2, 0}, {2, 2, 0}, Qycore::eOk, 1, 1, std::sqrt(2)},
      {"collinear", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, Qycore::eInvalidInput, 0, 0, 0},
#ifdef KV_SERVER_FAMILY
      {"collinear on Y", {0, 0, 0}, {0, 1, 0}, {0, 2, 0}, Qycore::eInvalidInput, 0, 0, 0},
#endif
      {"coincident", {0, 0, 0}, {0, 0, 0}, {2, 2, 0}, Qycore::eInvalidInput, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbArc arc(QyGePoint3d(9, 9, 0), 3, 0, 1);
    ASSERT_EQ(arc.computeArc(row.s, row.m, row.e), row.status);
    if (row.status != Qycore::eOk) {
      EXPECT_EQ(arc.radius(), 3) << "a refused construction leaves the arc";
      continue;
    }
    EXPECT_NEAR(arc.center().x, row.cx, 1e-12);
    EXPECT_NEAR(arc.center().y, row.cy, 1e-12);
    EXPECT_NEAR(arc.radius(), row.r, 1e-12);
    QyGePoint3d start, end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    // Counter-clockwise from start to end, through the middle point.
    const bool forward =
        (row.m.x - row.s.x) * (row.e.y - row.s.y) - (row.m.y - row.s.y) * (row.e.x - row.s.x) > 0;
    ExpectPointXY(forward ? start : end, row.s.x, row.s.y, 1e-9);
    ExpectPointXY(forward ? end : start, row.e.x, row.e.y, 1e-9);
  }
}

// The snap points of an arc from 350 to 10 degrees about (1, 2, 3), radius 2.
TEST_F(Arc, SnapPointsOfAnArcAcrossAngleZero) {
  const double deg = std::numbers::pi / 180;
  QyDbArc arc(QyGePoint3d(1, 2, 3), 2, 350 * deg, 10 * deg);
  const struct {
    const char* name;
    QyDb::OsnapMode mode;
    QyGePoint3d last;
    std::vector<QyGePoint3d> points;
  } rows[] = {
      {"ends",
       QyDb::kOsModeEnd,
       {0, 0, 0},
       {{1 + 2 * std::cos(350 * deg), 2 + 2 * std::sin(350 * deg), 0},
        {1 + 2 * std::cos(10 * deg), 2 + 2 * std::sin(10 * deg), 0}}},
      {"middle at 360 degrees", QyDb::kOsModeMid, {0, 0, 0}, {{3, 2, 0}}},
      {"centre with its own Z", QyDb::kOsModeCen, {0, 0, 0}, {{1, 2, 3}}},
      {"tangent from inside the circle", QyDb::kOsModeTan, {1.5, 2, 0}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyArray<QyGePoint3d> snaps;
    QyArray<int> ids;
    ASSERT_EQ(arc.getOsnapPoints(row.mode, 0, QyGePoint3d(), row.last, QyGeMatrix3d::kIdentity,
                                 snaps, ids),
              Qycore::eOk);
    ASSERT_EQ(snaps.length(), static_cast<int>(row.points.size()));
    for (size_t i = 0; i < row.points.size(); ++i)
      ExpectPoint(snaps[static_cast<int>(i)], row.points[i].x, row.points[i].y, row.points[i].z,
                  1e-12);
  }
}

#ifdef KV_SERVER_FAMILY
// A grip move rebuilds the arc through its three grips and reports when it cannot.
TEST_F(Arc, AGripMoveRebuildsTheArcOrSaysWhyNot) {
  QyDbArc arc(QyGePoint3d(1, 0, 0), 1, 0, std::numbers::pi);  // from (2, 0) over (1, 1) to (0, 0)
  QyArray<int> end;
  end.append(1);
  // The end onto the line through the start and the middle: refused, unchanged.
  EXPECT_EQ(arc.moveGripPointsAt(end, QyGeVector3d(3, -1, 0)), Qycore::eInvalidInput);
  EXPECT_NEAR(arc.radius(), 1, 1e-12);
  // The end up to (2, 2): the three points lie on the circle about (2, 1).
  ASSERT_EQ(arc.moveGripPointsAt(end, QyGeVector3d(2, 2, 5)), Qycore::eOk);
  EXPECT_NEAR(arc.center().x, 2, 1e-12);
  EXPECT_NEAR(arc.center().y, 1, 1e-12);
  EXPECT_NEAR(arc.radius(), 1, 1e-12);
  EXPECT_EQ(arc.center().z, 0);
}
#endif
}  // namespace
