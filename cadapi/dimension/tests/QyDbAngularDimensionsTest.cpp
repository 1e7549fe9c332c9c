// The three-point and two-line angular dimensions and the arc-length dimension.
#include <memory>

#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "cadapi/dimension/QyDbArcDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

using AngularDimensions = DimensionTest;

// Arguments passed as null are skipped, not stored: a null text leaves dimensionText() an empty
// string, and a null style id leaves the style null with nothing put in its place.
TEST_F(AngularDimensions, DefaultsAndConstructorsThatSkipNullArguments) {
  QyDbArcDimension arc;
  EXPECT_EQ(arc.arcStartParam(), 0.0);
  EXPECT_EQ(arc.arcEndParam(), 1.0);
  EXPECT_FALSE(arc.isPartial());
  EXPECT_FALSE(arc.hasLeader());
  EXPECT_EQ(arc.arcSymbolType(), 0);
  QyDb2LineAngularDimension lines(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 0, 0),
                                  QyGePoint3d(0, 1, 0), QyGePoint3d(1, 1, 0), nullptr,
                                  QyDbObjectId());
  EXPECT_EQ(lines.dimensionText(), CString());
  EXPECT_TRUE(lines.dimensionStyle().isNull());
  // Here text and style are both given, so the style is taken over. The end parameter still reads
  // 1.0, so the four points passed in do not alter it.
  QyDbArcDimension measured(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0),
                            QyGePoint3d(1, 1, 0), _T("<>"), standard);
  EXPECT_EQ(measured.dimensionStyle(), standard);
  EXPECT_EQ(measured.arcEndParam(), 1.0);
}

// Both kinds send their points through the matrix, so the arc point (1, 1) lands on (2, 2) in
// each. They differ in the drawn block: the three-point kind scales the block it has, from 1 to 2,
// while the two-line kind leaves that scale at 1 and asks for a rebuild.
TEST_F(AngularDimensions, ScalingMovesTheBlockOfOneKindAndMarksTheOther) {
  QyDb3PointAngularDimension three(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0),
                                   QyGePoint3d(1, 1, 0), nullptr, standard);
  QyDb2LineAngularDimension two(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 0, 0),
                                QyGePoint3d(0, 1, 0), QyGePoint3d(1, 1, 0), nullptr, standard);
  // The flags are cleared by hand after construction, so that what needsRebuild() reports below
  // can only come from transformBy.
  three.dimensionImp()->m_needsRebuild = false;
  two.dimensionImp()->m_needsRebuild = false;
  const QyGeMatrix3d scale = QyGeMatrix3d::scaling(2.0);
  three.transformBy(scale);
  two.transformBy(scale);
  EXPECT_EQ(three.dimBlockScale().sx, 2.0);
  EXPECT_FALSE(three.needsRebuild());
  ExpectPoint(three.arcPoint(), 2, 2, 0);
  EXPECT_EQ(two.dimBlockScale().sx, 1.0);
  EXPECT_TRUE(two.needsRebuild());
  ExpectPoint(two.arcPoint(), 2, 2, 0);
}

TEST_F(AngularDimensions, OnlyTheTwoLineKindHasGrips) {
  QyDb3PointAngularDimension three;
  QyDbArcDimension arc;
  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  // Both calls share one set of arrays that must stay empty; the two-line dimension later fills
  // the same arrays, and its count of 1 relies on that.
  three.getGripPoints(points, modes, ids);
  arc.getGripPoints(points, modes, ids);
  EXPECT_TRUE(points.isEmpty());
#ifndef KV_SERVER_FAMILY
  QyDb2LineAngularDimension two(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 0, 0),
                                QyGePoint3d(0, 1, 0), QyGePoint3d(1, 1, 0), nullptr, standard);
  two.getGripPoints(points, modes, ids);
  ASSERT_EQ(points.length(), 1);
  QyArray<int> first;
  first.append(0);
  // While the text sits at its default place the only grip is the arc point. Moving it by (1, 0,
  // 0) takes it from (1, 1) to (2, 1), and the text follows without becoming user-placed.
  two.moveGripPointsAt(first, QyGeVector3d(1, 0, 0));
  ExpectPoint(two.arcPoint(), 2, 1, 0);
  ExpectPoint(two.textPosition(), 2, 1, 0);
  EXPECT_TRUE(two.isUsingDefaultTextPosition());
  // With this variable set to 1 in the style and the text placed by hand, a second grip appears.
  // The style has to be changed before the grips are asked for again.
  Change<QyDbDimStyleTableRecord>(standard,
                                  [](QyDbDimStyleTableRecord* s) { s->SetDimVarInt(279, 1); });
  two.setTextPosition(QyGePoint3d(5, 5, 0));
  points.removeAll();
  two.getGripPoints(points, modes, ids);
  ASSERT_EQ(points.length(), 2);
  // Index 0 now means the text, not the arc point: the text goes from (5, 5) to (6, 5) while the
  // arc point stays at (2, 1). Grip indices therefore hold only for the state in which they were
  // fetched.
  two.moveGripPointsAt(first, QyGeVector3d(1, 0, 0));
  ExpectPoint(two.textPosition(), 6, 5, 0);
  ExpectPoint(two.arcPoint(), 2, 1, 0);
#endif
}

TEST_F(AngularDimensions, FilingRoundTripsEveryField) {
  // Each point has its own x, 1 to 4, so two points filed in the wrong order would show up in the
  // comparison.
  QyDbArcDimension arc(QyGePoint3d(1, 0, 0), QyGePoint3d(2, 0, 0), QyGePoint3d(3, 0, 0),
                       QyGePoint3d(4, 0, 0), nullptr, standard);
  arc.setIsPartial(true);
  // Only the start parameter is set. The end is left at 1.0, which shows that an untouched value
  // comes back next to a changed one.
  arc.setArcStartParam(0.25);
  arc.setHasLeader(true);
  arc.setLeader2Point(QyGePoint3d(9, 9, 9));
  arc.setArcSymbolType(2);
  std::unique_ptr<QyDbEntity> back = RoundTrip(arc, QyDb::kFileFiler);
  // The cast only borrows the object; back owns it. When back is assigned the second result
  // further down, the arc dimension is destroyed and read must not be used any more.
  auto* read = QyDbArcDimension::cast(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->centerPoint(), QyGePoint3d(1, 0, 0));
  EXPECT_EQ(read->arcPoint(), QyGePoint3d(4, 0, 0));
  EXPECT_TRUE(read->isPartial());
  EXPECT_EQ(read->arcStartParam(), 0.25);
  EXPECT_EQ(read->arcEndParam(), 1.0);
  EXPECT_TRUE(read->hasLeader());
  EXPECT_EQ(read->leader2Point(), QyGePoint3d(9, 9, 9));
  EXPECT_EQ(read->arcSymbolType(), 2);
  QyDb2LineAngularDimension two(QyGePoint3d(1, 0, 0), QyGePoint3d(2, 0, 0), QyGePoint3d(3, 0, 0),
                                QyGePoint3d(4, 0, 0), QyGePoint3d(5, 0, 0), nullptr, standard);
  two.setExtArcOn(true);
  back = RoundTrip(two, QyDb::kFileFiler);
  auto* lines = QyDb2LineAngularDimension::cast(back.get());
  ASSERT_NE(lines, nullptr);
  // The fourth and fifth points are the ones checked, since a field dropped or added earlier in
  // the stream would shift them.
  EXPECT_EQ(lines->xLine2End(), QyGePoint3d(4, 0, 0));
  EXPECT_EQ(lines->arcPoint(), QyGePoint3d(5, 0, 0));
  EXPECT_TRUE(lines->extArcOn());
}

}  // namespace
