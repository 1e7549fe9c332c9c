// The arc's desktop-only members: the interval queries past 2 pi, three-point construction,
// bulge, the mirrored form's correction, offsets and splits.
#include <cmath>
#include <numbers>

#include "cadapi/entities/tests/CurveTestFixtures.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {
// Exercises the arc's parameter, point and length queries, its construction from three points, its
// -Z form, and the calls that hand back new curves. Several tests share the fixture's arc upper, a
// unit half circle about the origin from angle 0 to pi. Calls that make curves append them to the
// array the caller passes in, so the tests look at that array after a success and after a refusal.
// Output points start with an odd Z where the test needs to see that a call leaves that coordinate
// alone.
TEST_F(Arc, ParametersRunOverTheIntervalPastTwoPi) {
  // The end angle pi/2 lies below the start 3 pi/2, so the arc crosses angle zero. The query lifts
  // the end by one turn to 5 pi/2, which keeps start <= end along the parameter.
  QyDbArc across(QyGePoint3d(), 1, 3 * std::numbers::pi / 2, std::numbers::pi / 2);
  double v = 0;
  QyGePoint3d p(0, 0, 9);
  ASSERT_EQ(across.getStartParam(v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 3 * std::numbers::pi / 2);
  ASSERT_EQ(across.getEndParam(v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 5 * std::numbers::pi / 2);
  // The point need not lie on the circle: (2, 0) is read by its direction from the centre. Its
  // angle 0 is below the start, so the answer is 0 + 2 pi, which is inside the interval.
  ASSERT_EQ(across.getParamAtPoint(QyGePoint3d(2, 0, 0), v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 2 * std::numbers::pi);
  // The direction is pi. Neither pi nor pi + 2 pi falls within 3 pi/2 to 5 pi/2, so both queries
  // refuse it instead of giving the nearer end.
  EXPECT_EQ(across.getParamAtPoint(QyGePoint3d(-1, 0, 0), v), Qycore::eInvalidInput);
  EXPECT_EQ(across.getDistAtPoint(QyGePoint3d(-1, 0, 0), v), Qycore::eInvalidInput);
  ASSERT_EQ(across.getEndPoint(p), Qycore::eOk);
  ExpectPoint(p, 0, 1, 9, 1e-12);
  // Length runs from the arc's start, not from angle zero: (2 pi - 3 pi/2) * 1 = pi/2. The next
  // call goes back from that length to the parameter.
  ASSERT_EQ(across.getDistAtParam(2 * std::numbers::pi, v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, std::numbers::pi / 2);
  ASSERT_EQ(across.getParamAtDist(std::numbers::pi / 2, v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 2 * std::numbers::pi);

  QyGePoint3d c;
  // The foot on the full circle lies below the X axis, off this arc, so an end is the answer: (1,
  // 0) is about 5.10 away and (-1, 0) about 5.83.
  ASSERT_EQ(upper.getClosestPointTo(QyGePoint3d(2, -5, 0), c), Qycore::eOk);
  ExpectPointXY(c, 1, 0, 1e-12);
  // With the extend flag the whole circle counts, so the foot at angle 3 pi/2 is accepted though
  // the arc ends at pi.
  ASSERT_EQ(upper.getClosestPointTo(QyGePoint3d(0, -5, 0), c, true), Qycore::eOk);
  ExpectPointXY(c, 0, -1, 1e-12);
}

TEST_F(Arc, ComputeArcAndBulge) {
  QyDbArc arc;
  ASSERT_EQ(arc.computeArc(QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0), QyGePoint3d(-1, 0, 0)),
            Qycore::eOk);
  ExpectPoint(arc.center(), 0, 0, 0, 1e-12);
  EXPECT_NEAR(arc.radius(), 1, 1e-12);
  EXPECT_NEAR(arc.startAngle(), 0, 1e-12);
  EXPECT_NEAR(arc.endAngle(), std::numbers::pi, 1e-12);
  // Three points on one line have no circle through them; the next call fails because its first
  // two points coincide.
  EXPECT_EQ(arc.computeArc(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0), QyGePoint3d(2, 2, 0)),
            Qycore::eInvalidInput);
  EXPECT_EQ(arc.computeArc(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0), QyGePoint3d(2, 2, 0)),
            Qycore::eInvalidInput);
  // The bulge is the tangent of a quarter of the included angle: tan(pi/4) = 1 for the half
  // circle, tan(pi/8) = 0.414 for the quarter. The absolute value leaves the sign open.
  EXPECT_NEAR(std::fabs(upper.calcBugle()), 1, 1e-12);
  QyDbArc quarter(QyGePoint3d(), 1, std::numbers::pi / 2, std::numbers::pi);
  EXPECT_NEAR(std::fabs(quarter.calcBugle()), std::tan(std::numbers::pi / 8), 1e-12);
}

TEST_F(Arc, TheMirroredFormGripsAsSeenAndCorrectsToPlusZ) {
  QyDbArc arc(QyGePoint3d(5, 0, 0), 1, 0, std::numbers::pi / 2);
  // Turning the normal to -Z leaves the stored angles but mirrors what is seen in X about the
  // centre: stored angle t appears at pi - t. The start at angle 0 is therefore seen at x = 5 - 1
  // = 4.
  ASSERT_EQ(arc.setNormal(QyGeVector3d(0, 0, -1)), Qycore::eOk);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(arc.getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 3);
  ExpectPointXY(grips[0], 4, 0, 1e-12);
  ExpectPointXY(grips[1], 5, 1, 1e-12);
  const double r = std::sqrt(0.5);
  ExpectPointXY(grips[2], 5 - r, r, 1e-12);
  QyDbExtents seen;
  ASSERT_EQ(arc.getGeomExtents(seen), Qycore::eOk);
  // The box follows the arc as seen, x from 4 to 5. Reading the stored angles without the
  // mirroring would give 5 to 6.
  ExpectPointXY(seen.minPoint(), 4, 0, 1e-12);
  ExpectPointXY(seen.maxPoint(), 5, 1, 1e-12);

  // The correction keeps the picture and rewrites the data: the angles become pi - end and pi -
  // start, so 0 to pi/2 turns into pi/2 to pi with a +Z normal, and the centre stays.
  ASSERT_EQ(arc.correctMirror(), Qycore::eOk);
  EXPECT_TRUE(arc.normal().isEqualTo(QyGeVector3d(0, 0, 1)));
  ExpectPoint(arc.center(), 5, 0, 0, 1e-12);
  EXPECT_NEAR(arc.startAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), std::numbers::pi, 1e-12);
}

TEST_F(Arc, MirrorAndTransform) {
  QyDbArc arc(QyGePoint3d(2, 0, 0), 1, 0, std::numbers::pi / 2);
  // Reflection about the Y axis sends angle t to pi - t and reverses the direction of travel, so
  // the ends must also change places to keep the arc counter-clockwise.
  ASSERT_EQ(arc.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)), Qycore::eOk);
  ExpectPointXY(arc.center(), -2, 0, 1e-12);
  EXPECT_NEAR(arc.startAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), std::numbers::pi, 1e-12);
  EXPECT_EQ(arc.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);

  QyDbArc moved(QyGePoint3d(0, 0, 0), 1, 0, std::numbers::pi / 2);
  QyGeMatrix3d m = QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d(0, 0, 1));
  // The entry in row 0, column 3 is the X translation. The rotation adds pi/2 to both angles, and
  // the translation moves only the centre.
  m(0, 3) = 10;
  ASSERT_EQ(moved.transformBy(m), Qycore::eOk);
  ExpectPointXY(moved.center(), 10, 0, 1e-12);
  EXPECT_NEAR(moved.startAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(moved.endAngle(), std::numbers::pi, 1e-12);
  // A reflecting matrix swaps the ends.
  QyGeMatrix3d flip;
  flip(0, 0) = -1;
  // The arc now runs from pi/2 to pi. Negating X gives pi - pi = 0 for the new start and pi - pi/2
  // = pi/2 for the new end.
  ASSERT_EQ(moved.transformBy(flip), Qycore::eOk);
  EXPECT_NEAR(moved.startAngle(), 0, 1e-12);
  EXPECT_NEAR(moved.endAngle(), std::numbers::pi / 2, 1e-12);
}

TEST_F(Arc, OffsetsNeverStoreANegativeRadius) {
  struct Row {
    double dist;
    QyGePoint3d side;
    Qycore::ErrorStatus status;
    double radius;
  };
  // The side point chooses the direction: outside adds the distance (1 + 0.5), inside subtracts it
  // (1 - 0.5). An inward offset of 2 would give -1 and is held at 1e-6, while -3 towards an
  // outside point would give -2 and is refused.
  const Row rows[] = {
      {0.5, QyGePoint3d(0, 3, 0), Qycore::eOk, 1.5},
      {0.5, QyGePoint3d(0, 0.2, 0), Qycore::eOk, 0.5},
      {2, QyGePoint3d(0, 0.2, 0), Qycore::eOk, 1e-6},
      {-3, QyGePoint3d(0, 3, 0), Qycore::eCannotOffset, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dist);
    OwnedCurves out;
    ASSERT_EQ(upper.getOffsetCurvesEx(row.dist, out.items, row.side), row.status);
    if (row.status != Qycore::eOk) {
      EXPECT_TRUE(out.items.isEmpty());
      continue;
    }
    ASSERT_EQ(out.items.length(), 1);
    EXPECT_NEAR(out.at<QyDbArc>(0)->radius(), row.radius, 1e-15);
    EXPECT_NEAR(out.at<QyDbArc>(0)->endAngle(), std::numbers::pi, 1e-15);
  }
}

TEST_F(Arc, SplitsAndAFailingSplitKeepsWhatTheCallerHad) {
  // The extended data goes on before the split, because the test checks that a piece takes it over
  // from the arc.
  ASSERT_TRUE(upper.SetxData(_T("ArcApp"), _T("on"), 1000, 0));
  QyArray<double> params;
  params.append(std::numbers::pi / 2);
  OwnedCurves out;
  ASSERT_EQ(upper.getSplitCurves(params, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  EXPECT_NEAR(out.at<QyDbArc>(0)->endAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(out.at<QyDbArc>(1)->startAngle(), std::numbers::pi / 2, 1e-12);
  CString value;
  EXPECT_EQ(out.at<QyDbArc>(1)->GetxData(_T("ArcApp"), value, 1000, 0), 0);

  // A parameter at the start gives a piece through coincident points: the split fails and
  // takes back only its own pieces.
  auto* callers = new QyDbArc();
  OwnedCurves held;
  held.items.append(callers);
  QyArray<double> bad;
  bad.append(std::numbers::pi / 2);
  bad.append(0);
  EXPECT_EQ(upper.getSplitCurves(bad, held.items), Qycore::eInvalidInput);
  ASSERT_EQ(held.items.length(), 1);
  EXPECT_EQ(held.items[0], callers);
  EXPECT_EQ(callers->radius(), 1);  // still alive under the sanitizer

  // The point (0, -1) sits at 3 pi/2, outside 0 to pi. The form that splits at points refuses it
  // too, and again leaves the caller's array as it was.
  QyArray<QyGePoint3d> off;
  off.append(QyGePoint3d(0, -1, 0));
  EXPECT_EQ(upper.getSplitCurves(off, held.items), Qycore::eInvalidInput);
  EXPECT_EQ(held.items.length(), 1);
}
}  // namespace
