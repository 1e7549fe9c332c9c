// The line: planar queries, grips and snaps, extension, offsets and splits, drawing, filing.
#include <cmath>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/tests/CurveTestFixtures.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

TEST_F(Line, AnswersItsQueriesOnThePlanarSegment) {
  QyGePoint3d p;
  double v = 0;
  ASSERT_EQ(raised.getPointAtParam(0.5, p), Qycore::eOk);
  ExpectPoint(p, 5, 0, 0);
  ASSERT_EQ(raised.getPointAtParam(1.5, p), Qycore::eOk);
  ExpectPoint(p, 15, 0, 0);
  ASSERT_EQ(raised.getStartPoint(p), Qycore::eOk);
  ExpectPoint(p, 0, 0, 5);
  ASSERT_EQ(raised.getParamAtPoint(QyGePoint3d(5, 3, 0), v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_EQ(raised.getParamAtPoint(QyGePoint3d(12, 0, 0), v), Qycore::eInvalidInput);
  // Within 1e-9 of an end counts as that end.
  ASSERT_EQ(raised.getParamAtPoint(QyGePoint3d(10 + 5e-9, 0, 0), v), Qycore::eOk);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(raised.getDistAtParam(1.5, v), Qycore::eInvalidInput);
  ASSERT_EQ(raised.getDistAtParam(0.25, v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 2.5);
  ASSERT_EQ(raised.getParamAtDist(4, v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 0.4);
  ASSERT_EQ(raised.getDistAtPoint(QyGePoint3d(3, 8, 0), v), Qycore::eOk);
  EXPECT_DOUBLE_EQ(v, 3);
  EXPECT_EQ(raised.getDistAtPoint(QyGePoint3d(-3, 8, 0), v), Qycore::eInvalidInput);
  ASSERT_EQ(raised.getPointAtDist(4, p), Qycore::eOk);
  ExpectPoint(p, 4, 0, 0);
  QyGeVector3d d(0, 0, 9);
  ASSERT_EQ(raised.getFirstDeriv(0.3, d), Qycore::eOk);
  EXPECT_TRUE(d.isEqualTo(QyGeVector3d(10, 0, 9)));  // x and y written
  EXPECT_EQ(raised.getFirstDeriv(QyGePoint3d(20, 0, 0), d), Qycore::eInvalidInput);

  QyGePoint3d c(0, 0, 7);
  ASSERT_EQ(raised.getClosestPointTo(QyGePoint3d(20, 1, 0), c), Qycore::eOk);
  ExpectPoint(c, 10, 0, 7);
  ASSERT_EQ(raised.getClosestPointTo(QyGePoint3d(20, 1, 0), c, true), Qycore::eOk);
  ExpectPoint(c, 20, 0, 7);

  // A line of no planar length: parameter 0 and distances 0.
  QyDbLine vertical(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 9));
  ASSERT_EQ(vertical.getParamAtPoint(QyGePoint3d(5, 5, 0), v), Qycore::eOk);
  EXPECT_EQ(v, 0);
  ASSERT_EQ(vertical.getParamAtDist(5, v), Qycore::eOk);
  EXPECT_EQ(v, 0);
}

TEST_F(Line, GripsAndSnaps) {
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(flat.getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 3);
  ExpectPoint(grips[2], 5, 0, 0);
  QyArray<int> index;
  index.append(2);
  ASSERT_EQ(flat.moveGripPointsAt(index, QyGeVector3d(1, 1, 0)), Qycore::eOk);
  ExpectPoint(flat.startPoint(), 1, 1, 0);
  ExpectPoint(flat.endPoint(), 11, 1, 0);
  index[0] = 3;
  ASSERT_EQ(flat.moveGripPointsAt(index, QyGeVector3d(1, 1, 0)), Qycore::eOk);
  ExpectPoint(flat.startPoint(), 1, 1, 0);

  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
  struct Row {
    QyDb::OsnapMode mode;
    QyGePoint3d last;
    int count;
    double x;
  };
  const Row rows[] = {{QyDb::kOsModeEnd, QyGePoint3d(), 2, 0},
                      {QyDb::kOsModeMid, QyGePoint3d(), 1, 5},
                      {QyDb::kOsModePerp, QyGePoint3d(12, 5, 0), 0, 0},
                      {QyDb::kOsModePerp, QyGePoint3d(4, 5, 0), 1, 4},
                      {QyDb::kOsModeNear, QyGePoint3d(), 1, 7},
                      {QyDb::kOsModeCen, QyGePoint3d(), 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    QyArray<QyGePoint3d> snaps;
    ASSERT_EQ(line.getOsnapPoints(row.mode, 0, QyGePoint3d(7, 3, 0), row.last,
                                  QyGeMatrix3d::kIdentity, snaps, ids),
              Qycore::eOk);
    ASSERT_EQ(snaps.length(), row.count);
    if (row.count > 0) ExpectPointXY(snaps[0], row.x, 0);
  }
}

TEST_F(Line, OffsetsTowardsTheSidePointAndRefusesANoLengthLine) {
  struct Row {
    double dist;
    double y;
  };
  for (const Row& row : {Row{2, -2}, Row{-2, 2}}) {
    OwnedCurves out;
    ASSERT_EQ(flat.getOffsetCurvesEx(row.dist, out.items, QyGePoint3d(3, -1, 0)), Qycore::eOk);
    ASSERT_EQ(out.items.length(), 1);
    ExpectPoint(out.at<QyDbLine>(0)->startPoint(), 0, row.y, 0);
    ExpectPoint(out.at<QyDbLine>(0)->endPoint(), 10, row.y, 0);
  }
  QyDbLine dot(QyGePoint3d(1, 1, 1), QyGePoint3d(1, 1, 1));
  OwnedCurves none;
  EXPECT_EQ(dot.getOffsetCurvesEx(1, none.items, QyGePoint3d(0, 0, 0)), Qycore::eCannotOffset);
}

TEST_F(Line, SplitsIntoSortedPiecesCarryingTheExtendedData) {
  ASSERT_TRUE(raised.SetxData(_T("SplitApp"), _T("kept"), 1000, 0));
  QyArray<double> params;
  for (double t : {0.5, 0.25, 0.5}) params.append(t);
  OwnedCurves out;
  ASSERT_EQ(raised.getSplitCurves(params, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 3);
  const double xs[][2] = {{0, 2.5}, {2.5, 5}, {5, 10}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(out.at<QyDbLine>(i)->startPoint().x, xs[i][0], 1e-12);
    EXPECT_NEAR(out.at<QyDbLine>(i)->endPoint().x, xs[i][1], 1e-12);
    CString value;
    EXPECT_EQ(out.at<QyDbLine>(i)->GetxData(_T("SplitApp"), value, 1000, 0), 0);
    EXPECT_EQ(value, CString(_T("kept")));
  }
  // The stored ends keep their z; the split points lie at z 0.
  EXPECT_EQ(out.at<QyDbLine>(0)->startPoint().z, 5);
  EXPECT_EQ(out.at<QyDbLine>(0)->endPoint().z, 0);

  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(4, 1, 0));
  OwnedCurves byPoints;
  ASSERT_EQ(raised.getSplitCurves(points, byPoints.items), Qycore::eOk);
  EXPECT_EQ(byPoints.items.length(), 2);
  points.append(QyGePoint3d(40, 1, 0));
  OwnedCurves refused;
  EXPECT_EQ(raised.getSplitCurves(points, refused.items), Qycore::eInvalidInput);
  EXPECT_TRUE(refused.items.isEmpty());
}

TEST_F(Line, DrawsTransformsMirrorsAndBoundsItsPoints) {
  const std::vector<DrawnPrimitive> drawn = Draw(&raised);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, "line");
  EXPECT_EQ(drawn[0].values, (std::vector<double>{0, 0, 5, 10, 0, 5}));

  QyDbExtents extents;
  ASSERT_EQ(QyDbLine(QyGePoint3d(3, 4, 1), QyGePoint3d(-1, 9, 2)).getGeomExtents(extents),
            Qycore::eOk);
  EXPECT_TRUE(extents.IsValid());
  ExpectPointXY(extents.minPoint(), -1, 4);
  ExpectPointXY(extents.maxPoint(), 3, 9);

  QyGeMatrix3d stretch;
  stretch(0, 0) = 2;
  ASSERT_EQ(flat.transformBy(stretch), Qycore::eOk);
  ExpectPoint(flat.endPoint(), 20, 0, 0);
#ifndef KV_SERVER_FAMILY
  ASSERT_EQ(flat.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)), Qycore::eOk);
  ExpectPointXY(flat.endPoint(), -20, 0);
  EXPECT_EQ(flat.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
#endif
  QyArray<QyGePoint3d> samples;
  QyArray<double> params;
  ASSERT_EQ(raised.QYDB_CURVE_SAMPLES(0.01, samples, params), Qycore::eOk);
  ASSERT_EQ(samples.length(), 2);
  ExpectPoint(samples[1], 10, 0, 5);
  EXPECT_EQ(params[1], 1);
}

TEST_F(Line, RoundTripsThroughEveryFilerRoad) {
  ASSERT_TRUE(raised.SetxData(_T("RoadApp"), _T("x"), 1000, 0));
  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    std::unique_ptr<QyDbEntity> back = RoundTrip(raised, type);
    auto* line = QyDbLine::cast(back.get());
    ASSERT_NE(line, nullptr);
    ExpectPoint(line->startPoint(), 0, 0, 5, 0);
    ExpectPoint(line->endPoint(), 10, 0, 5, 0);
  }
}

}  // namespace
