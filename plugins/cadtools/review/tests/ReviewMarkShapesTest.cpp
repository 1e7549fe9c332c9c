// The outlines the marks rebuild from their few fields: the rectangle and polygon clouds, the
// label with its leader, flag and box, the steps a cloud never goes below, the grips, the
// strokes of a free-hand drag and the transformations that move marks with their drawing.
#include <cmath>
#include <limits>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/ui/WinMessage.h"
#include "plugins/cadtools/review/CKvCurveRangeMarkEnt.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "plugins/cadtools/review/CKvLeadMarkEnt.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/tests/ReviewMarkFixture.h"

namespace {

using namespace CKvReviewcomments;

void ExpectVertices(const QyDbPolyline& cloud, const std::vector<QyGePoint2d>& want) {
  ASSERT_EQ(cloud.numVerts(), want.size());
  for (unsigned i = 0; i < want.size(); ++i) {
    QyGePoint2d at;
    cloud.getPointAt(i, at);
    EXPECT_NEAR(at.x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(at.y, want[i].y, 1e-9) << i;
    double bulge = 0;
    cloud.getBulgeAt(i, bulge);
    EXPECT_EQ(bulge, 0.9) << i;
  }
}

// The rectangle of (0, 0) and (3, 3) at step 1 runs round from the lower left corner and ends
// where it began, open, the upper right corner left out.
TEST_F(ReviewMarks, TheRectangleCloudGoesRoundFromTheLowerLeftCorner) {
  CKvViewMarkEnt mark;
  mark.m_firstPoint = QyGePoint3d(3, 3, 0);
  mark.m_secondPoint = QyGePoint3d(0, 0, 0);
  mark.m_cloudStep = 1;
  std::unique_ptr<QyDbPolyline> cloud(mark.MakeCloud());
  EXPECT_FALSE(cloud->isClosed());
  ExpectVertices(*cloud, {{0, 0},
                          {1, 0},
                          {2, 0},
                          {3, 0},
                          {3, 1},
                          {3, 2},
                          {2, 3},
                          {1, 3},
                          {0, 3},
                          {0, 2},
                          {0, 1},
                          {0, 0}});
}

// The polygon's edges are cut at the step, the closing edge too; the cloud is closed.
TEST_F(ReviewMarks, ThePolygonCloudCutsEveryEdgeAtTheStep) {
  CKvPolygonalMarkEnt mark;
  mark.m_points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  mark.m_cloudStep = 1;
  std::unique_ptr<QyDbPolyline> cloud(mark.MakeCloud());
  EXPECT_TRUE(cloud->isClosed());
  const double t = 1 / (2 * std::sqrt(2.0));
  ExpectVertices(
      *cloud,
      {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2 - 2 * t, 2 - 2 * t}, {2 - 4 * t, 2 - 4 * t}});
  mark.m_points.resize(1);
  EXPECT_TRUE(Pieces(mark).empty()) << "one vertex draws nothing, not even a label";
}

// However small, zero, negative or undefined the step, a cloud steps at least a thousandth of
// its outline and stays within ten thousand vertices.
TEST_F(ReviewMarks, ACloudStepsAtLeastAThousandthOfItsOutline) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double step : {0.0, -5.0, nan, 1e-300, std::numeric_limits<double>::denorm_min(), inf}) {
    SCOPED_TRACE(step);
    CKvViewMarkEnt view;
    view.m_secondPoint = QyGePoint3d(1000, 500, 0);
    view.m_cloudStep = step;
    std::unique_ptr<QyDbPolyline> rectangle(view.MakeCloud());
    EXPECT_LE(rectangle->numVerts(), 1004u);
    CKvPolygonalMarkEnt polygon;
    polygon.m_points = {{0, 0, 0}, {1000, 0, 0}, {0, 700, 0}};
    polygon.m_cloudStep = step;
    std::unique_ptr<QyDbPolyline> cloud(polygon.MakeCloud());
    EXPECT_LE(cloud->numVerts(), 1003u);
    EXPECT_GE(cloud->numVerts(), 3u);
    CKvCurveRangeMarkEnt curve;
    curve.m_points = polygon.m_points;
    curve.m_cloudStep = step;
    std::unique_ptr<QyDbPolyline> curved(curve.MakeCloud());
    EXPECT_LE(curved->numVerts(), 10000u);
  }
  CKvPolygonalMarkEnt many;
  for (int i = 0; i < 30000; ++i) many.m_points.emplace_back(std::cos(i), std::sin(i), 0);
  std::unique_ptr<QyDbPolyline> cloud(many.MakeCloud());
  EXPECT_EQ(cloud->numVerts(), 10000u) << "no cloud gets more vertices than that";
}

// An unplaced label draws the cloud alone; placed, the leader runs from the nearest cloud
// vertex, and the flag and the box stand on the label point above the anchor and hang from it
// at the same height or below.
TEST_F(ReviewMarks, APlacedLabelAddsLeaderFlagAndBoxOnTheRightSide) {
  CKvViewMarkEnt mark;
  mark.m_secondPoint = QyGePoint3d(4, 4, 0);
  mark.m_cloudStep = 1;
  mark.statusFlag().m_number = 3;
  ASSERT_EQ(Pieces(mark).size(), 1u);
  struct Case {
    QyGePoint3d label;
    QyGePoint3d anchor;
    int above;
  };
  const Case cases[] = {{{10, 9, 0}, {4, 3, 0}, 1},
                        {{10, 3, 0}, {4, 3, 0}, 0},
                        {{-3, -6, 0}, {0, 0, 0}, 0},
                        {{2.4, 7, 0}, {2, 4, 0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.x);
    mark.setLabelPoint(c.label);
    const auto pieces = Pieces(mark);
    ASSERT_EQ(pieces.size(), 6u) << "cloud, leader, pennant, number, comment, frame";
    auto* leader = QyDbLine::cast(pieces[1].get());
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->startPoint().isEqualTo(c.anchor));
    EXPECT_TRUE(leader->endPoint().isEqualTo(c.label));
    EXPECT_EQ(mark.statusFlag().m_above, c.above);
    EXPECT_EQ(mark.textBox().m_placement, c.above);
    ASSERT_NE(QyDbHatch::cast(pieces[2].get()), nullptr);
    auto* number = QyDbText::cast(pieces[3].get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(CString(number->textStringConst()), CString(L"3"));
    QyDbExtents flag;
    ASSERT_EQ(mark.statusFlag().getGeomExtents(flag), Qycore::eOk);
    const double s = mark.statusFlag().m_size;
    EXPECT_NEAR(flag.minPoint().x, c.label.x, 1e-9);
    EXPECT_NEAR(flag.minPoint().y, c.above ? c.label.y : c.label.y - s, 1e-9);
  }
}

// A new mark waits for handling; each status kind gives its flag colour.
TEST_F(ReviewMarks, NewMarksWaitForHandlingAndStatusKindsGiveTheirColours) {
  CKvViewMarkEnt mark;
  EXPECT_EQ(mark.statusFlag().m_statusKind, 1);
  EXPECT_EQ(mark.m_reviewers, std::vector<CString>{CString(L"未命名")});
  EXPECT_EQ(mark.m_labelPoint.z, -1);
  const std::pair<int, int> colours[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 6}, {7, 1}, {-1, 1}};
  for (const auto& [kind, colour] : colours) {
    mark.statusFlag().m_statusKind = kind;
    mark.setLabelPoint(QyGePoint3d(5, 5, 0));
    const auto pieces = Pieces(mark);
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[2]->colorIndex(), colour) << kind;
  }
}

// The view mark's grips: the label, the corners from the upper right round, the centre. Moving
// one rewrites the points as a low and a high corner; a corner dragged past the opposite one
// is put in order at the next move.
TEST_F(ReviewMarks, ViewMarkGripsRewriteTheCornersInOrder) {
  struct Case {
    int index;
    QyGePoint3d first, second, label;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, {4, 2, 0}, {11, 11, 0}}, {1, {0, 0, 0}, {5, 3, 0}, {10, 10, 0}},
      {2, {0, 2, 0}, {5, 1, 0}, {10, 10, 0}}, {3, {1, 1, 0}, {4, 2, 0}, {10, 10, 0}},
      {4, {1, 3, 0}, {4, 0, 0}, {10, 10, 0}}, {5, {5, 3, 0}, {1, 1, 0}, {10, 10, 0}},
      {9, {0, 0, 0}, {4, 2, 0}, {10, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CKvViewMarkEnt mark;
    mark.m_firstPoint = QyGePoint3d(4, 2, 0);
    mark.m_secondPoint = QyGePoint3d(0, 0, 0);
    mark.m_labelPoint = QyGePoint3d(10, 10, 0);
    QyArray<QyGePoint3d> grips;
    QyArray<int> modes, ids;
    ASSERT_EQ(mark.getGripPoints(grips, modes, ids), Qycore::eOk);
    ASSERT_EQ(grips.length(), 6);
    EXPECT_TRUE(grips[1].isEqualTo(QyGePoint3d(4, 2, 0)));
    EXPECT_TRUE(grips[5].isEqualTo(QyGePoint3d(2, 1, 0)));
    QyArray<int> index;
    index.append(c.index);
    ASSERT_EQ(mark.moveGripPointsAt(index, QyGeVector3d(1, 1, 0)), Qycore::eOk);
    EXPECT_TRUE(mark.m_firstPoint.isEqualTo(c.first));
    EXPECT_TRUE(mark.m_secondPoint.isEqualTo(c.second));
    EXPECT_TRUE(mark.m_labelPoint.isEqualTo(c.label));
  }
  CKvViewMarkEnt crossed;
  crossed.m_secondPoint = QyGePoint3d(4, 2, 0);
  QyArray<int> three, zero;
  three.append(3);
  zero.append(0);
  crossed.moveGripPointsAt(three, QyGeVector3d(6, 5, 0));
  EXPECT_TRUE(crossed.m_firstPoint.isEqualTo(QyGePoint3d(6, 5, 0)));
  crossed.moveGripPointsAt(zero, QyGeVector3d(0, 0, 0));
  EXPECT_TRUE(crossed.m_firstPoint.isEqualTo(QyGePoint3d(4, 2, 0)));
  EXPECT_TRUE(crossed.m_secondPoint.isEqualTo(QyGePoint3d(6, 5, 0)));
}

// Both two-point kinds snap at their ends only: the label point, then the first and the second
// point.
TEST_F(ReviewMarks, TwoPointMarksSnapAtTheLabelAndBothPoints) {
  CKvViewMarkEnt view;
  CKvLeadMarkEnt lead;
  for (CKvTwoPtBaseMark* mark :
       {static_cast<CKvTwoPtBaseMark*>(&view), static_cast<CKvTwoPtBaseMark*>(&lead)}) {
    SCOPED_TRACE(CString(mark->isA()->name()).GetString());
    mark->m_firstPoint = QyGePoint3d(4, 2, 0);
    mark->m_secondPoint = QyGePoint3d(0, 0, 0);
    mark->m_labelPoint = QyGePoint3d(10, 10, 0);
    QyArray<QyGePoint3d> snaps;
    QyArray<int> ids;
    ASSERT_EQ(mark->getOsnapPoints(QyDb::kOsModeEnd, 0, QyGePoint3d(), QyGePoint3d(),
                                   QyGeMatrix3d(), snaps, ids),
              Qycore::eOk);
    ASSERT_EQ(snaps.length(), 3);
    EXPECT_TRUE(snaps[0].isEqualTo(QyGePoint3d(10, 10, 0)));
    EXPECT_TRUE(snaps[1].isEqualTo(QyGePoint3d(4, 2, 0)));
    EXPECT_TRUE(snaps[2].isEqualTo(QyGePoint3d(0, 0, 0)));
    QyArray<QyGePoint3d> none;
    ASSERT_EQ(mark->getOsnapPoints(QyDb::kOsModeMid, 0, QyGePoint3d(), QyGePoint3d(),
                                   QyGeMatrix3d(), none, ids),
              Qycore::eOk);
    EXPECT_EQ(none.length(), 0);
  }
}

// The lead line's leader starts from the end nearer the label; the first on a tie.
TEST_F(ReviewMarks, TheLeadLineLeaderStartsAtTheNearerEnd) {
  CKvLeadMarkEnt mark;
  mark.m_secondPoint = QyGePoint3d(10, 0, 0);
  const std::pair<QyGePoint3d, double> cases[] = {{{9, 3, 0}, 10}, {{1, 3, 0}, 0}, {{5, 3, 0}, 0}};
  for (const auto& [label, x] : cases) {
    mark.setLabelPoint(label);
    const auto pieces = Pieces(mark);
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(QyDbLine::cast(pieces[1].get())->startPoint().x, x) << label.x;
  }
}

// Each press of the button during a drag starts a stroke; the empty stroke the last release
// opened goes at the end; the grip moves every stroke and leaves the label.
TEST_F(ReviewMarks, FreeHandStrokesFollowTheButton) {
  CKvFreeDraw mark;
  mark.m_labelPoint = QyGePoint3d(7, 7, 0);
  const struct {
    bool down;
    double x;
  } moves[] = {{true, 0}, {true, 1}, {false, 2}, {false, 3}, {true, 4}, {true, 5}, {false, 6}};
  mark.appendPoint(QyGePoint3d(99, 99, 0));
  for (const auto& move : moves) {
    UiSetKeyState(VK_LBUTTON, move.down);
    mark.setLastPoint(QyGePoint3d(move.x, 0, 0));
  }
  UiResetKeyState();
  ASSERT_EQ(mark.m_strokes.size(), 3u);
  EXPECT_TRUE(mark.m_strokes[2].empty());
  mark.removeLastPoint();
  ASSERT_EQ(mark.m_strokes.size(), 2u);
  EXPECT_EQ(mark.m_strokes[0].size(), 2u);
  EXPECT_EQ(mark.m_strokes[1][1].x, 5);
  EXPECT_EQ(mark.lastPoint()->x, 5);
  QyArray<int> index;
  index.append(4);
  mark.moveGripPointsAt(index, QyGeVector3d(1, 2, 0));
  EXPECT_TRUE(mark.m_strokes[1][1].isEqualTo(QyGePoint3d(6, 2, 0)));
  EXPECT_TRUE(mark.m_labelPoint.isEqualTo(QyGePoint3d(7, 7, 0)));
  EXPECT_EQ(Pieces(mark).size(), 2u);
  QyDbExtents box;
  ASSERT_EQ(mark.getGeomExtents(box), Qycore::eOk);
  EXPECT_TRUE(box.minPoint().isEqualTo(QyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(QyGePoint3d(6, 2, 0)));
}

// The curve's extents hold its vertices grown by the step, whatever their order.
TEST_F(ReviewMarks, TheCurveExtentsHoldItsVerticesGrownByTheStep) {
  CKvCurveRangeMarkEnt mark;
  mark.m_points = {{5, 1, 0}, {0, 4, 0}, {3, -2, 0}};
  mark.m_cloudStep = 0.5;
  QyDbExtents box;
  ASSERT_EQ(mark.getGeomExtents(box), Qycore::eOk);
  EXPECT_LE(box.minPoint().x, -0.5);
  EXPECT_LE(box.minPoint().y, -2.5);
  EXPECT_GE(box.maxPoint().x, 5.5);
  EXPECT_GE(box.maxPoint().y, 4.5);
  std::unique_ptr<QyDbPolyline> cloud(mark.MakeCloud());
  EXPECT_TRUE(cloud->isClosed());
  EXPECT_GT(cloud->numVerts(), 10u);
}

// Moving, turning or mirroring a drawing takes every kind of mark along: its pieces come out
// where the transformation puts the old ones.
TEST_F(ReviewMarks, TransformationsMoveEveryKindWithTheDrawing) {
  auto view = std::make_unique<CKvViewMarkEnt>();
  view->m_secondPoint = QyGePoint3d(4, 3, 0);
  auto lead = std::make_unique<CKvLeadMarkEnt>();
  lead->m_secondPoint = QyGePoint3d(4, 3, 0);
  auto polygon = std::make_unique<CKvPolygonalMarkEnt>();
  polygon->m_points = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  auto curve = std::make_unique<CKvCurveRangeMarkEnt>();
  curve->m_points = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  view->m_cloudStep = polygon->m_cloudStep = curve->m_cloudStep = 0.5;
  auto free = std::make_unique<CKvFreeDraw>();
  free->m_strokes = {{{0, 0, 0}, {4, 3, 0}}};
  CKvBaseMark* marks[] = {view.get(), lead.get(), polygon.get(), curve.get(), free.get()};
  QyGeMatrix3d shift;
  shift.setToTranslation(QyGeVector3d(10, -5, 0));
  for (CKvBaseMark* mark : marks) {
    SCOPED_TRACE(CString(mark->isA()->name()).GetString());
    if (mark != free.get()) mark->setLabelPoint(QyGePoint3d(8, 8, 0));
    QyDbExtents before, after;
    Pieces(*mark)[0]->getGeomExtents(before);
    ASSERT_EQ(mark->transformBy(shift), Qycore::eOk);
    Pieces(*mark)[0]->getGeomExtents(after);
    EXPECT_NEAR(after.minPoint().x, before.minPoint().x + 10, 1e-6);
    EXPECT_NEAR(after.maxPoint().y, before.maxPoint().y - 5, 1e-6);
    if (mark != free.get()) {
      EXPECT_TRUE(mark->m_labelPoint.isEqualTo(QyGePoint3d(18, 3, 0)));
    }
  }
  CKvSymbolMarkEnt symbol;
  ASSERT_EQ(symbol.transformBy(shift), Qycore::eOk);
  EXPECT_TRUE(symbol.m_position.isEqualTo(QyGePoint3d(10, -5, 0)));
}

}  // namespace

namespace {

using namespace CKvReviewcomments;

// A symbol of a missing block makes no piece and leaves extents as they were; drawing it does
// not bring the library into the drawing (the symbol command does that).
TEST_F(ReviewMarks, ASymbolWithoutItsBlockDrawsNothing) {
  CKvSymbolMarkEnt symbol;
  symbol.m_blockName = L"SmartMarkYesGreen";
  EXPECT_TRUE(Pieces(symbol).empty());
  QyDbExtents box(QyGePoint3d(1, 2, 0), QyGePoint3d(3, 4, 0));
  ASSERT_EQ(symbol.getGeomExtents(box), Qycore::eOk);
  EXPECT_TRUE(box.minPoint().isEqualTo(QyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(QyGePoint3d(3, 4, 0)));
  auto* drawn = new CKvSymbolMarkEnt();
  drawn->m_blockName = L"SmartMarkYesGreen";
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, drawn), Qycore::eOk);
    drawn->close();
  }
  Kv::Regen(nullptr, QyDbObjectId::kNull);
  EXPECT_TRUE(symbol.FindBlockId().isNull()) << "drawing loads no library";
  ASSERT_TRUE(CKvSymbolMarkEnt::loadMarkLibrary(database));
  EXPECT_FALSE(symbol.FindBlockId().isNull());
  EXPECT_EQ(Pieces(symbol).size(), 1u);
}

}  // namespace
