// The rotated and aligned dimensions: constructors, the rotation under transforms, grips with
// and without a freely moving text, the aligned dimension's re-centring, and filing.
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

using LinearDimensions = DimensionTest;

TEST_F(LinearDimensions, TurningKeepsTheRotationWithinOneTurn) {
  QyDbRotatedDimension dim(5.5, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0),
                           _T(""), standard);
  const QyGeMatrix3d turn =
      QyGeMatrix3d::rotation(KvBase::kPI / 2, QyGeVector3d(0, 0, 1), QyGePoint3d(3, 4, 0));
  ASSERT_EQ(dim.transformBy(turn), Qycore::eOk);
  // 5.5 plus a quarter turn is about 7.07, and taking away a full turn leaves about 0.79.
  EXPECT_NEAR(dim.rotation(), 5.5 + KvBase::kPI / 2 - KvBase::k2PI, 1e-12);
  EXPECT_TRUE(dim.needsRebuild());
  // Seen from the centre (3, 4), the point (10, 0) lies at (7, -4). The quarter turn makes that
  // (4, 7), which gives (7, 11).
  ExpectPoint(dim.xLine2Point(), 7, 11, 0);
  // A plain reflection at 0.3 would turn the angle 0.79 into about -0.19, so the lower limit is
  // really put to the test.
  for (double angle : {0.3, 2.0, 4.0}) {
    dim.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(std::cos(angle), std::sin(angle), 0));
    EXPECT_GE(dim.rotation(), 0.0);
    EXPECT_LE(dim.rotation(), KvBase::k2PI);
  }
}

TEST_F(LinearDimensions, ConstructorsStoreTheTextAndStyleWhateverTheyAre) {
  // Neither a null text nor a null style id is refused; the text then reads as empty.
  QyDbRotatedDimension rotated(0, QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0),
                               nullptr, QyDbObjectId());
  EXPECT_EQ(rotated.dimensionText(), CString());
  QyDbAlignedDimension aligned(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0),
                               _T("x"), standard);
  EXPECT_EQ(aligned.dimensionText(), CString(_T("x")));
  EXPECT_EQ(aligned.dimensionStyle(), standard);
  EXPECT_EQ(aligned.oblique(), 0.0);
}

TEST_F(LinearDimensions, TheAlignedDimensionLineFollowsAMovedExtensionPoint) {
  QyDbAlignedDimension aligned(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0),
                               nullptr, QyDbObjectId());
  QyDbRotatedDimension rotated(0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0),
                               nullptr, QyDbObjectId());
  QyArray<int> first;
  first.append(0);
  ASSERT_EQ(aligned.moveGripPointsAt(first, QyGeVector3d(-4, 0, 0)), Qycore::eOk);
  // The first point is now (-4, 0), so the middle moves from 5 to 3 and takes the line point with
  // it at the same distance of 3. The rotated dimension below keeps its line point where it was.
  ExpectPoint(aligned.dimLinePoint(), 3, 3, 0);
  ASSERT_EQ(rotated.moveGripPointsAt(first, QyGeVector3d(-4, 0, 0)), Qycore::eOk);
  ExpectPoint(rotated.dimLinePoint(), 5, 3, 0);
  // A tilted line: the middle (3, 7) plus the old point's offset (2, -2) from its foot on the
  // new line.
  QyArray<int> second;
  second.append(1);
  // The second point moves to (10, 14). The old line point (3, 3) has its foot at (1, 5) on the
  // new line, which gives the offset (2, -2) and the result (5, 5).
  aligned.moveGripPointsAt(second, QyGeVector3d(0, 14, 0));
  const QyGePoint3d p = aligned.dimLinePoint();
  ExpectPoint(p, 5, 5, 0);
  QyArray<int> seventh;
  seventh.append(7);
  // An index that names no grip is passed over: the call succeeds and nothing moves.
  EXPECT_EQ(aligned.moveGripPointsAt(seventh, QyGeVector3d(1, 1, 0)), Qycore::eOk);
  ExpectPoint(aligned.dimLinePoint(), p.x, p.y, 0);
}

#ifndef KV_SERVER_FAMILY
TEST_F(LinearDimensions, GripsDependOnTheStylesFreeText) {
  QyDbRotatedDimension dim(0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0),
                           nullptr, standard);
  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  dim.getGripPoints(points, modes, ids);
  EXPECT_EQ(points.length(), 3);
  QyArray<int> index2;
  index2.append(2);
  dim.moveGripPointsAt(index2, QyGeVector3d(0, 2, 0));
  ExpectPoint(dim.dimLinePoint(), 5, 5, 0);
  // Without free text, moving the line takes the text to the line point and also marks its
  // position as set by the user.
  ExpectPoint(dim.textPosition(), 5, 5, 0);
  EXPECT_FALSE(dim.isUsingDefaultTextPosition());

  Change<QyDbDimStyleTableRecord>(standard,
                                  [](QyDbDimStyleTableRecord* s) { s->SetDimVarInt(279, 2); });
  // The array is emptied so that its length counts the points of the next call alone.
  points.removeAll();
  dim.getGripPoints(points, modes, ids);
  // The text still lies on the line point (5, 5, 0), and there is no fourth grip yet. Once it is
  // moved to (1, 9, 0) it gets one of its own at index 2, and the line's grip becomes number 3.
  EXPECT_EQ(points.length(), 3);
  dim.setTextPosition(QyGePoint3d(1, 9, 0));
  points.removeAll();
  dim.getGripPoints(points, modes, ids);
  ASSERT_EQ(points.length(), 4);
  ExpectPoint(points[2], 1, 9, 0);
  // With free text grip 2 moves the text alone, grip 3 the line and the text.
  dim.moveGripPointsAt(index2, QyGeVector3d(1, 0, 0));
  ExpectPoint(dim.textPosition(), 2, 9, 0);
  ExpectPoint(dim.dimLinePoint(), 5, 5, 0);
  QyArray<int> index3;
  index3.append(3);
  dim.moveGripPointsAt(index3, QyGeVector3d(0, 1, 0));
  // The text does not move by the offset, which would give (2, 10); it goes to the new line point.
  ExpectPoint(dim.textPosition(), 5, 6, 0);
  ExpectPoint(dim.dimLinePoint(), 5, 6, 0);
}
#endif

TEST_F(LinearDimensions, FilingRoundTripsTheDefinitionPoints) {
  QyDbAlignedDimension aligned(QyGePoint3d(1, 2, 3), QyGePoint3d(4, 5, 6), QyGePoint3d(7, 8, 9),
                               nullptr, standard);
  // The default is 0, so 0.75 can only come back if the angle was filed.
  aligned.setOblique(0.75);
  std::unique_ptr<QyDbEntity> back = RoundTrip(aligned, QyDb::kFileFiler);
  auto* read = QyDbAlignedDimension::cast(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->xLine1Point(), QyGePoint3d(1, 2, 3));
  EXPECT_EQ(read->xLine2Point(), QyGePoint3d(4, 5, 6));
  EXPECT_EQ(read->dimLinePoint(), QyGePoint3d(7, 8, 9));
  EXPECT_EQ(read->oblique(), 0.75);
}

}  // namespace
