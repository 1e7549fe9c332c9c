// Construction line and ray: drawing, the temporary line behind the construction line's
// queries, offset, transform (the ray moves and turns the same way) and filing.
#include "cadapi/entities/QyDbXline.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// Records the infinite primitives as well.
class InfiniteRecorder : public RecordingGeometry {
 public:
  // The second triple is a point on the line, not a direction, unlike what ray records.
  bool xline(const QyGePoint3d& p1, const QyGePoint3d& p2) override {
    drawn.push_back({"xline", {p1.x, p1.y, p1.z, p2.x, p2.y, p2.z}});
    return true;
  }
  bool ray(const QyGePoint3d& base, const QyGeVector3d& d) override {
    drawn.push_back({"ray", {base.x, base.y, base.z, d.x, d.y, d.z}});
    return true;
  }
};

class Xline : public CurveTest {
 protected:
  // Returns a copy of the records, since the recorder lives only for this call. The entity must
  // also report its drawing as done by returning true.
  std::vector<DrawnPrimitive> DrawInfinite(QyDbEntity* entity) {
    InfiniteRecorder geometry;
    QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
    EXPECT_TRUE(entity->worldDraw(&draw));
    return geometry.drawn;
  }
};

TEST_F(Xline, DrawsThroughTwoPointsAndReachesAMillionEachWay) {
  QyDbXline xline;
  std::vector<DrawnPrimitive> drawn = DrawInfinite(&xline);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, "xline");
  // The default line runs through the origin along x, and its second point lies 100 directions
  // from the base: 0 + 100 * 1.
  EXPECT_EQ(drawn[0].values, (std::vector<double>{0, 0, 0, 100, 0, 0}));
  QyGePoint3d p;
  ASSERT_EQ(xline.getStartPoint(p), Qycore::eOk);
  // The ends are the base point minus and plus 1000000 times the direction.
  ExpectPoint(p, -1000000, 0, 0, 0);
  ASSERT_EQ(xline.getEndPoint(p), Qycore::eOk);
  ExpectPoint(p, 1000000, 0, 0, 0);
  // The setter keeps the length it is given in spite of the name. With a direction of length 2 the
  // end moves out to 2 * 1000000.
  xline.setUnitDir(QyGeVector3d(2, 0, 0));
  EXPECT_TRUE(xline.unitDir().isEqualTo(QyGeVector3d(2, 0, 0)));
  ASSERT_EQ(xline.getEndPoint(p), Qycore::eOk);
  ExpectPoint(p, 2000000, 0, 0, 0);
  // The caller's extend flag is not needed to reach the foot far out.
  ASSERT_EQ(xline.getClosestPointTo(QyGePoint3d(5e6, 3, 0), p, false), Qycore::eOk);
  ExpectPointXY(p, 5e6, 0);

  QyDbRay ray;
  drawn = DrawInfinite(&ray);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, "ray");
  // The ray hands over its base point and its direction as stored, with no factor of 100.
  EXPECT_EQ(drawn[0].values, (std::vector<double>{0, 0, 0, 1, 0, 0}));
  double param = 0;
  EXPECT_EQ(ray.getStartParam(param), Qycore::eNotApplicable);
}

TEST_F(Xline, ScalingChangesTheDirectionsLengthForBoth) {
  QyDbXline xline;
  // A base point off the origin shows that scaling moves it too, from (1, 1, 0) to (2, 2, 0).
  xline.setBasePoint(QyGePoint3d(1, 1, 0));
  QyDbRay ray;
  ray.setBasePoint(QyGePoint3d(1, 1, 0));
  // Both pointers are cast to the shared base because a braced list in a range-for needs elements
  // of one type.
  for (QyDbInfiniteCurve* curve :
       {static_cast<QyDbInfiniteCurve*>(&xline), static_cast<QyDbInfiniteCurve*>(&ray)}) {
    ASSERT_EQ(curve->transformBy(QyGeMatrix3d::scaling(2)), Qycore::eOk);
    EXPECT_TRUE(curve->unitDir().isEqualTo(QyGeVector3d(2, 0, 0)));
    ExpectPoint(curve->basePoint(), 2, 2, 0);
  }
  // A ray turns about the origin with its base point.
  ASSERT_EQ(ray.transformBy(QyGeMatrix3d::rotation(3.141592653589793 / 2, QyGeVector3d(0, 0, 1))),
            Qycore::eOk);
  ExpectPoint(ray.basePoint(), -2, 2, 0);
  EXPECT_NEAR(ray.unitDir().x, 0, 1e-12);
  EXPECT_NEAR(ray.unitDir().y, 2, 1e-12);
}

TEST_F(Xline, OffsetsToOneUnitConstructionLineAndSplitsIntoLines) {
  QyDbXline xline;
  // Length 3 tells the two cases apart: the offset line must come back with length 1, not with a
  // copy of this direction.
  xline.setUnitDir(QyGeVector3d(3, 0, 0));
  OwnedCurves out;
  // The result lies at y = 2, on the same side of the line as the point (5, 1, 0).
  ASSERT_EQ(xline.getOffsetCurvesEx(2, out.items, QyGePoint3d(5, 1, 0)), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 1);
  auto* moved = QyDbXline::cast(static_cast<QyDbEntity*>(out.items[0]));
  ASSERT_NE(moved, nullptr);
  ExpectPoint(moved->basePoint(), 0, 2, 0);
  EXPECT_TRUE(moved->unitDir().isEqualTo(QyGeVector3d(1, 0, 0)));

  QyArray<double> params;
  params.append(0.5);
  OwnedCurves pieces;
  ASSERT_EQ(xline.getSplitCurves(params, pieces.items), Qycore::eOk);
  // One parameter cuts the line into two pieces, and the first is checked to be a plain line, not
  // a construction line.
  ASSERT_EQ(pieces.items.length(), 2);
  EXPECT_NE(QyDbLine::cast(static_cast<QyDbEntity*>(pieces.items[0])), nullptr);
}

TEST_F(Xline, MeetsOtherCurvesAsAnUnboundedLine) {
  QyDbXline xline;
  // The crossing at x = 500000 is far beyond the second drawn point at 100, so that point must not
  // bound the line.
  const QyDbLine across(QyGePoint3d(5e5, -1, 0), QyGePoint3d(5e5, 1, 0));
  QyArray<QyGePoint3d> points;
  ASSERT_EQ(xline.intersectWith(&across, QyDb::kOnBothOperands, points, 0, 0, 0), Qycore::eOk);
  ASSERT_EQ(points.length(), 1);
  ExpectPointXY(points[0], 5e5, 0);
}

TEST_F(Xline, FilesBasePointAndDirection) {
  QyDbRay ray;
  ray.setBasePoint(QyGePoint3d(1.25, -2, 3));
  ray.setUnitDir(QyGeVector3d(0.6, 0.8, 0));
  QyDbXline xline;
  xline.setBasePoint(QyGePoint3d(4, 5, 6));
  // Every filer type has to bring back the same class and the same data, for the ray and for the
  // construction line.
  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    std::unique_ptr<QyDbEntity> back = RoundTrip(ray, type);
    auto* copy = QyDbRay::cast(back.get());
    ASSERT_NE(copy, nullptr);
    ExpectPoint(copy->basePoint(), 1.25, -2, 3, 0);
    // The comparison is exact: 0.8 has no finite binary form, yet the same double must return.
    EXPECT_EQ(copy->unitDir().y, 0.8);
    std::unique_ptr<QyDbEntity> backLine = RoundTrip(xline, type);
    ASSERT_NE(QyDbXline::cast(backLine.get()), nullptr);
    ExpectPoint(QyDbXline::cast(backLine.get())->basePoint(), 4, 5, 6, 0);
  }
}

}  // namespace
