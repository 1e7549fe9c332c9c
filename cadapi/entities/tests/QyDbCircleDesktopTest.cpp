// The circle's desktop-only members: the planar curve queries.
#include <cmath>
#include <numbers>

#include "cadapi/entities/tests/CurveTestFixtures.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {
// Puts the circle's planar queries, snaps, offsets and splits through cases with answers known in
// closed form. The tests share the fixture's circle two, of radius 2 about the origin. Snap and
// offset cases sit in tables of input, status and expected result, and points are compared in the
// order the call returns them. A split circle comes back as arcs, which is why the last test casts
// its pieces to another class than the one it split.
TEST_F(Circle, AnswersItsQueriesOnThePlanarCircle) {
  double v = 0;
  QyGePoint3d p;
  // A point off the circle is taken by its direction from the centre, so (0, -7) gives the angle 3
  // pi/2.
  ASSERT_EQ(two.getParamAtPoint(QyGePoint3d(0, -7, 0), v), Qycore::eOk);
  EXPECT_NEAR(v, 3 * std::numbers::pi / 2, 1e-12);
  ASSERT_EQ(two.getPointAtParam(std::numbers::pi, p), Qycore::eOk);
  ExpectPoint(p, -2, 0, 0);
  // A parameter as large as 1001 is refused, not wrapped back into one turn.
  EXPECT_EQ(two.getPointAtParam(1001, p), Qycore::eInvalidInput);
  // Length is radius times angle, 2 * pi here, so a mix-up of length and parameter would show at
  // this radius.
  ASSERT_EQ(two.getDistAtParam(std::numbers::pi, v), Qycore::eOk);
  EXPECT_NEAR(v, 2 * std::numbers::pi, 1e-12);
  // The 9 in Z must survive the call, which writes only X and Y.
  QyGePoint3d start(0, 0, 9);
  ASSERT_EQ(two.getStartPoint(start), Qycore::eOk);
  ExpectPoint(start, 2, 0, 9);
  ASSERT_EQ(two.getArea(v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 4 * std::numbers::pi);
  ASSERT_EQ(two.getEndParam(v), Qycore::eOk);
  EXPECT_EQ(v, 2 * std::numbers::pi);
  QyGeVector3d d;
  // The derivative is taken by the angle, (-2 sin t, 2 cos t), so it has the length of the radius
  // and is not a unit vector.
  ASSERT_EQ(two.getFirstDeriv(std::numbers::pi / 2, d), Qycore::eOk);
  EXPECT_NEAR(d.x, -2, 1e-12);
  EXPECT_NEAR(d.y, 0, 1e-12);
  QyArray<QyGePoint3d> samples;
  QyArray<double> params;
  ASSERT_EQ(two.QYDB_CURVE_SAMPLES(0.01, samples, params), Qycore::eOk);
  ASSERT_GT(samples.length(), 8);
  for (const QyGePoint3d& s : samples) EXPECT_NEAR(std::hypot(s.x, s.y), 2, 1e-12);
}

TEST_F(Circle, SnapsToCentreQuadrantsFeetAndTangents) {
  QyArray<int> ids;
  struct Row {
    QyDb::OsnapMode mode;
    QyGePoint3d last;
    std::vector<std::pair<double, double>> expected;
  };
  // The square root of 3. From (4, 0) the tangent points lie at angles with cosine 2/4, that is 60
  // degrees either side, which gives x = 1 and y = -h or h.
  const double h = 1.7320508075688772;
  // A point inside the circle has no tangent. A point on it has two that coincide, and both are
  // reported. The circle has no ends, so the end mode succeeds with an empty list.
  const Row rows[] = {
      {QyDb::kOsModeCen, QyGePoint3d(), {{0, 0}}},
      {QyDb::kOsModeQuad, QyGePoint3d(), {{2, 0}, {0, 2}, {-2, 0}, {0, -2}}},
      {QyDb::kOsModeTan, QyGePoint3d(4, 0, 0), {{1, -h}, {1, h}}},
      {QyDb::kOsModeTan, QyGePoint3d(1, 0, 0), {}},
      {QyDb::kOsModeTan, QyGePoint3d(2, 0, 0), {{2, 0}, {2, 0}}},
      {QyDb::kOsModePerp, QyGePoint3d(0, 5, 0), {{0, 2}}},
      {QyDb::kOsModeNear, QyGePoint3d(), {{0, -2}}},
      {QyDb::kOsModeEnd, QyGePoint3d(), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    QyArray<QyGePoint3d> snaps;
    // The two points have different uses: the near mode projects the pick point (0, -9) to (0,
    // -2), while the tangent and perpendicular modes work from the last point in the row.
    ASSERT_EQ(two.getOsnapPoints(row.mode, 0, QyGePoint3d(0, -9, 0), row.last,
                                 QyGeMatrix3d::kIdentity, snaps, ids),
              Qycore::eOk);
    ASSERT_EQ(snaps.length(), static_cast<int>(row.expected.size()));
    for (int i = 0; i < snaps.length(); ++i)
      ExpectPointXY(snaps[i], row.expected[i].first, row.expected[i].second, 1e-12);
  }
}

TEST_F(Circle, OffsetsNeverStoreANegativeRadius) {
  struct Row {
    double dist;
    QyGePoint3d side;
    Qycore::ErrorStatus status;
    double radius;
  };
  // An inward offset equal to the radius is held at 2e-6, a millionth of the radius 2, and is not
  // stored as zero. A negative distance turns the direction round: -1 from an outside point gives
  // 2 - 1 = 1.
  const Row rows[] = {
      {1, QyGePoint3d(1, 0, 0), Qycore::eOk, 1},
      {2, QyGePoint3d(1, 0, 0), Qycore::eOk, 2e-6},
      {5, QyGePoint3d(3, 0, 0), Qycore::eOk, 7},
      {-1, QyGePoint3d(3, 0, 0), Qycore::eOk, 1},
      // Away from an outside side point by more than the radius: no circle.
      {-5, QyGePoint3d(3, 0, 0), Qycore::eCannotOffset, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dist);
    OwnedCurves out;
    ASSERT_EQ(two.getOffsetCurvesEx(row.dist, out.items, row.side), row.status);
    if (row.status != Qycore::eOk) {
      EXPECT_TRUE(out.items.isEmpty());
      continue;
    }
    ASSERT_EQ(out.items.length(), 1);
    EXPECT_NEAR(out.at<QyDbCircle>(0)->radius(), row.radius, 1e-15);
  }
}

TEST_F(Circle, SplitsIntoArcsWithItsExtendedData) {
  ASSERT_TRUE(two.SetxData(_T("CircleApp"), _T("on"), 1000, 0));
  QyArray<double> params;
  // The parameters are given in descending order on purpose. The pieces must still come out
  // ascending from angle 0, and the last one ends at 2 pi, not at 0.
  params.append(3 * std::numbers::pi / 2);
  params.append(std::numbers::pi / 2);
  OwnedCurves out;
  ASSERT_EQ(two.getSplitCurves(params, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 3);
  const double angles[][2] = {{0, std::numbers::pi / 2},
                              {std::numbers::pi / 2, 3 * std::numbers::pi / 2},
                              {3 * std::numbers::pi / 2, 2 * std::numbers::pi}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The array holds untyped pointers, so the static cast to the entity base comes first; the
    // class's own cast then gives null if the piece is not an arc.
    auto* arc = QyDbArc::cast(static_cast<QyDbEntity*>(out.items[i]));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 2, 1e-12);
    EXPECT_NEAR(arc->startAngle(), angles[i][0], 1e-12);
    EXPECT_NEAR(arc->endAngle(), angles[i][1], 1e-12);
    CString value;
    EXPECT_EQ(arc->GetxData(_T("CircleApp"), value, 1000, 0), 0);
  }
}
}  // namespace
