// The radial, diametric, jogged radial and ordinate dimensions.
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbRadialDimensionLarge.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"

namespace {

using RadialDimensions = DimensionTest;

// Each kind has its own start state: the radial and diametric kinds begin with an extension arc
// ending at a full turn, while the jogged kind's arc starts and ends at 0.
TEST_F(RadialDimensions, Defaults) {
  QyDbRadialDimension radial;
  QyDbDiametricDimension diametric;
  QyDbRadialDimensionLarge jogged;
  EXPECT_EQ(radial.leaderLength(), 1.0);
  EXPECT_EQ(radial.extArcEndAngle(), KvBase::k2PI);
  EXPECT_EQ(diametric.leaderLength(), 1.0);
  EXPECT_EQ(diametric.extArcStartAngle(), 0.0);
  EXPECT_EQ(diametric.extArcEndAngle(), KvBase::k2PI);
  EXPECT_EQ(jogged.extArcStartAngle(), 0.0);
  EXPECT_EQ(jogged.extArcEndAngle(), 0.0);
  QyDbOrdinateDimension ordinate(false, QyGePoint3d(1, 2, 0), QyGePoint3d(3, 4, 0), nullptr,
                                 QyDbObjectId());
  EXPECT_FALSE(ordinate.isUsingXAxis());
  // The two axis calls are not symmetric in what they leave behind. After useYAxis the X answer is
  // still false, but useXAxis afterwards turns X on without turning Y off, so both queries are
  // true at the end. Code that treats one query as the negation of the other would misread this
  // state.
  ordinate.useYAxis();
  EXPECT_TRUE(ordinate.isUsingYAxis());
  EXPECT_FALSE(ordinate.isUsingXAxis());
  ordinate.useXAxis();
  EXPECT_TRUE(ordinate.isUsingXAxis());
  EXPECT_TRUE(ordinate.isUsingYAxis());
}

#ifndef KV_SERVER_FAMILY
// The text keeps its distance past the chord point while the measured line turns. Both halves put
// the text outside the line first, then drag grip 1, and the expected point follows from the new
// direction of the line.
TEST_F(RadialDimensions, TheTextStaysOnTheMeasuredLineWhenAGripMoves) {
  QyDbRadialDimension radial(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), 1.0, nullptr,
                             QyDbObjectId());
  radial.setTextPosition(QyGePoint3d(15, 0, 0));
  QyArray<int> index1;
  index1.append(1);
  radial.moveGripPointsAt(index1, QyGeVector3d(0, 10, 0));
  ExpectPoint(radial.chordPoint(), 10, 10, 0);
  // The text stood 5 beyond the chord point (15 - 10). The line now runs from (0,0) to (10,10), so
  // 5 units along it add 5/√2, about 3.54, to both x and y.
  const double k = 5 / std::sqrt(2.0);
  ExpectPoint(radial.textPosition(), 10 + k, 10 + k, 0);

  QyDbDiametricDimension diametric(QyGePoint3d(10, 0, 0), QyGePoint3d(-10, 0, 0), 1.0, nullptr,
                                   QyDbObjectId());
  diametric.setTextPosition(QyGePoint3d(12, 0, 0));
  diametric.moveGripPointsAt(index1, QyGeVector3d(0, 20, 0));
  ExpectPoint(diametric.farChordPoint(), -10, 20, 0);
  // Here grip 1 is the far chord point and the text stood 2 beyond the near one. The line now runs
  // from (-10,20) to (10,0), direction (1,-1)/√2, so the text lands at about (11.41, -1.41).
  const double h = 2 / std::sqrt(2.0);
  ExpectPoint(diametric.textPosition(), 10 + h, -h, 0);
  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  diametric.getGripPoints(points, modes, ids);
  // Two grips are expected although a text position was set, so the text adds none of its own.
  ASSERT_EQ(points.length(), 2);
  ExpectPoint(points[1], -10, 20, 0);
}

// The block position is shifted by the origin's displacement and is not itself reflected: the
// origin goes from x = 2 to x = -2, a move of -4, which takes the block from x = 1 to -3. A
// reflection would have given -1.
TEST_F(RadialDimensions, MirroringAnOrdinateMovesItsBlockByItsOrigin) {
  QyDbOrdinateDimension ordinate(true, QyGePoint3d(3, 1, 0), QyGePoint3d(3, 5, 0), nullptr,
                                 QyDbObjectId());
  ordinate.setOrigin(QyGePoint3d(2, 0, 0));
  ordinate.setTextPosition(QyGePoint3d(3, 6, 0));
  ordinate.setDimBlockPosition(QyGePoint3d(1, 1, 0));
  // Two equal points define no mirror line. The points checked below are those of a single
  // reflection, so the refused call must leave the dimension as it was.
  EXPECT_EQ(ordinate.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0)), Qycore::eInvalidInput);
  ASSERT_EQ(ordinate.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)), Qycore::eOk);
  ExpectPoint(ordinate.origin(), -2, 0, 0);
  ExpectPoint(ordinate.definingPoint(), -3, 1, 0);
  ExpectPoint(ordinate.dimBlockPosition(), -3, 1, 0);
  // The text position is outside the mirroring and keeps its old place.
  ExpectPoint(ordinate.textPosition(), 3, 6, 0);
}
#endif

TEST_F(RadialDimensions, TheJoggedKindRefusesPlacingByItsPointsAndHasNoGrips) {
  QyDbRadialDimensionLarge jogged(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 0, 0), QyGePoint3d(9, 9, 0),
                                  QyGePoint3d(7, 7, 0), 0.5, nullptr, QyDbObjectId());
  EXPECT_EQ(jogged.setTextPositionPP(QyGePoint3d(1, 1, 0)), Qycore::eNotSupported);
  EXPECT_EQ(jogged.setJogPointPP(QyGePoint3d(1, 1, 0)), Qycore::eNotSupported);
  EXPECT_EQ(jogged.setOverrideCenterPP(QyGePoint3d(1, 1, 0)), Qycore::eNotSupported);
  ExpectPoint(jogged.jogPoint(), 7, 7, 0);
  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  jogged.getGripPoints(points, modes, ids);
  QyDbOrdinateDimension ordinate;
  ordinate.getGripPoints(points, modes, ids);
  // The same array goes through both calls, so this one check expects neither the jogged nor the
  // ordinate dimension to leave a point in it.
  EXPECT_TRUE(points.isEmpty());
}

TEST_F(RadialDimensions, FilingRoundTripsEveryKind) {
  QyDbOrdinateDimension ordinate(true, QyGePoint3d(3, 1, 0), QyGePoint3d(3, 5, 0), nullptr,
                                 QyDbObjectId());
  // The constructor chose X, so this sets both flags, and the copy has to bring back both rather
  // than one axis choice.
  ordinate.useYAxis();
  ordinate.setOrigin(QyGePoint3d(1, 2, 3));
  std::unique_ptr<QyDbEntity> back = RoundTrip(ordinate, QyDb::kFileFiler);
  auto* o = QyDbOrdinateDimension::cast(back.get());
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->isUsingXAxis());
  EXPECT_TRUE(o->isUsingYAxis());
  EXPECT_EQ(o->origin(), QyGePoint3d(1, 2, 3));
  EXPECT_EQ(o->leaderEndPoint(), QyGePoint3d(3, 5, 0));
  QyDbRadialDimensionLarge jogged(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 0, 0), QyGePoint3d(9, 9, 0),
                                  QyGePoint3d(7, 7, 0), 0.5, nullptr, QyDbObjectId());
  // Assigning to `back` destroys the entity that `o` points into, so the checks on one kind must
  // be finished before the next round trip. The same holds for `j` further down.
  back = RoundTrip(jogged, QyDb::kFileFiler);
  auto* j = QyDbRadialDimensionLarge::cast(back.get());
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->overrideCenter(), QyGePoint3d(9, 9, 0));
  EXPECT_EQ(j->jogAngle(), 0.5);
  // The leader length of 2.5 differs from the default of 1.0, so a length lost in filing would
  // show up.
  QyDbDiametricDimension diametric(QyGePoint3d(10, 0, 0), QyGePoint3d(-10, 0, 0), 2.5, nullptr,
                                   QyDbObjectId());
  back = RoundTrip(diametric, QyDb::kFileFiler);
  auto* d = QyDbDiametricDimension::cast(back.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->farChordPoint(), QyGePoint3d(-10, 0, 0));
  EXPECT_EQ(d->leaderLength(), 2.5);
  EXPECT_EQ(d->extArcEndAngle(), KvBase::k2PI);
}

}  // namespace
