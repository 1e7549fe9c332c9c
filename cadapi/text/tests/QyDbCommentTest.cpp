// The comment entity: its class, the parts it explodes into (shape, leader, text, landing
// line, marker or arrowhead), clouds, grips, extents and filing across versions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/tests/TextTestStart.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"

namespace {

using Comment = CurveTest;

QyGePoint3d P(double x, double y) { return QyGePoint3d(x, y, 0); }

// Returns a comment that belongs to no database, so the caller owns it. What is not passed keeps
// its default, such as the text height of 12 and the marker at the tip, and many numbers in the
// tests below follow from that 12.
QyDbComment* Make(LPCTSTR text, const QyGePoint3d& base, const QyGePoint3d& position,
                  QyDbComment::BoundingBoxType box = QyDbComment::kBoxNone) {
  auto* c = new QyDbComment();
  c->SetText(text);
  c->SetBasePoint(base);
  c->SetPosition(position);
  c->SetBoundingBoxType(box);
  return c;
}

// A database whose text style measures the comment's text with a started font manager; the
// text is laid out in the kernel's scratch block, as in a started kernel.
struct TextSetting {
  // The fonts member already exists when this body runs, so the database is created with the font
  // manager in place.
  TextSetting() {
    KvTestStart::Text();
    Kv::GetTempMemoryBuffer()->AllocBuffer(0x8000);
    db = std::make_unique<QyDbDatabase>();
  }
  QyDbObjectId textstyle() const { return db->textstyle(); }
  // Declared ahead of db on purpose of order: members are destroyed in reverse, so the database
  // goes first and the font manager outlives it.
  FontManagerScope fonts;
  std::unique_ptr<QyDbDatabase> db;
};

std::unique_ptr<TextSetting> DatabaseForText() { return std::make_unique<TextSetting>(); }

// Takes the untyped pointers that explode returns. The direction counts: a line with its ends
// swapped fails. A failed cast ends this helper, not the calling test.
void ExpectLine(void* entity, const QyGePoint3d& a, const QyGePoint3d& b) {
  auto* line = QyDbLine::cast(static_cast<QyDbEntity*>(entity));
  ASSERT_NE(line, nullptr);
  ExpectPoint(line->startPoint(), a.x, a.y, a.z);
  ExpectPoint(line->endPoint(), b.x, b.y, b.z);
}

TEST_F(Comment, RegistersAsACustomClassWithItsOwnNames) {
  QyRxClass* cls = QyDbComment::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(CString(cls->name()), CString(_T("QyDbComment")));
  ASSERT_NE(cls->GetParent(), nullptr);
  EXPECT_EQ(CString(cls->GetParent()->name()), CString(_T("QyDbEntity")));
  EXPECT_EQ(cls->GetFileId(), -2);
  EXPECT_FALSE(cls->IsSystemEntity());
  EXPECT_EQ(cls->ProxyFlags(), 3071);
  // The object is built through the class description instead of its constructor, which proves
  // that the registered class can create a comment; the caller owns the result.
  std::unique_ptr<QyRxObject> made(cls->create());
  ASSERT_NE(QyDbComment::cast(made.get()), nullptr);
  EXPECT_EQ(CString(made->appName()), CString(_T("KvDraw QyDbComment Custom Entity")));
}

TEST_F(Comment, ADefaultCommentExplodesIntoNothingAndDrawsNothing) {
  QyDbComment c;
  EXPECT_EQ(c.GetTextHeight(), 12.0);
  EXPECT_EQ(c.GetArrowType(), QyDbComment::kArrowMarker);
  EXPECT_EQ(c.GetBoundingBoxType(), QyDbComment::kBoxNone);
  OwnedCurves parts;
  // Having nothing to show is not an error: the status is eOk and the list is empty.
  ASSERT_EQ(c.explode(parts.items), Qycore::eOk);
  EXPECT_TRUE(parts.items.isEmpty());
  EXPECT_TRUE(Draw(&c).empty());
  EXPECT_EQ(c.getTmpBoundingBox(), nullptr);
}

// A circle around the base point, the leader from the circle to the position, the text beside
// the position growing away from the leader and the landing line under it, to either side.
TEST_F(Comment, ACircledCommentExplodesIntoShapeLeaderTextAndLanding) {
  const struct {
    double x;
    int attachment;
  } sides[] = {{10, QyDbMText::kBottomLeft}, {-10, QyDbMText::kBottomRight}};
  const auto db = DatabaseForText();
  for (const auto& side : sides) {
    SCOPED_TRACE(side.x);
    std::unique_ptr<QyDbComment> c(Make(_T("A"), P(0, 0), P(side.x, 0), QyDbComment::kBoxCircle));
    // The landing line's length depends on the measured width of the text, which is why this test
    // needs the database's style.
    c->setTextStyle(db->textstyle());
    OwnedCurves parts;
    ASSERT_EQ(c->explode(parts.items), Qycore::eOk);
    // The order is fixed: shape, leader, text, landing line. The default marker is missing here,
    // since a comment with a shape gets none.
    ASSERT_EQ(parts.items.length(), 4);
    auto* circle = QyDbCircle::cast(parts.at<QyDbEntity>(0));
    ASSERT_NE(circle, nullptr);
    // No bounding points were set, so the circle is centred on the base point.
    ExpectPoint(circle->center(), 0, 0, 0);
    EXPECT_NEAR(circle->radius(), 7, 1e-12);
    const double s = side.x > 0 ? 1 : -1;
    // The leader starts on the rim, 7 from the centre, and not at the base point inside the
    // circle.
    ExpectLine(parts.items[1], P(7 * s, 0), P(side.x, 0));
    auto* text = QyDbMText::cast(parts.at<QyDbEntity>(2));
    ASSERT_NE(text, nullptr);
    // Half the height of 12 beyond the position gives 10 + 6 = 16, and a quarter of it gives the y
    // of 3. On the left side x is mirrored to -16 while y stays.
    ExpectPoint(text->location(), 16 * s, 3, 0);
    EXPECT_EQ(text->attachment(), side.attachment);
    EXPECT_EQ(text->contents(), CString(_T("A")));
    EXPECT_EQ(text->textHeight(), 12);
    // The landing line runs the text's width plus one height away from the leader.
    QyDbExtents box;
    ASSERT_EQ(text->getGeomExtents(box), Qycore::eOk);
    // The added 12 is the text height. The landing line starts at the position, so with a text of
    // width t it ends at x = 10 + t + 12 on the right and at the mirrored x on the left.
    const double w = box.maxPoint().x - box.minPoint().x + 12;
    ExpectLine(parts.items[3], P(side.x, 0), P(side.x + s * w, 0));
  }
}

TEST_F(Comment, MarkersAndArrowheadsAtTheTip) {
  // Edge number 4 without a radius: a square of circumradius twice the text height.
  std::unique_ptr<QyDbComment> c(Make(_T("A"), P(1, 2), P(30, 2)));
  c->SetEdgeNumber(4);
  OwnedCurves parts;
  ASSERT_EQ(c->explode(parts.items), Qycore::eOk);
  // Without a shape the leader, the text and the landing line take places 0 to 2, and the marker
  // comes last.
  ASSERT_EQ(parts.items.length(), 4);
  auto* square = QyDbPolyline::cast(parts.at<QyDbEntity>(3));
  ASSERT_NE(square, nullptr);
  EXPECT_TRUE(square->isClosed());
  // Five vertices although the square is flagged closed. The loop below expects all of them at 2 *
  // 12 = 24 from the base point (1, 2).
  ASSERT_EQ(square->numVerts(), 5u);
  for (unsigned int i = 0; i < 5; ++i) {
    QyGePoint3d v;
    square->getPointAt(i, v);
    EXPECT_NEAR(std::hypot(v.x - 1, v.y - 2), 24, 1e-9);
  }
  // Edge number 2 with a radius: a circle; below 2: nothing.
  c->SetEdgeNumber(2);
  // From here on the radius is set, so it replaces the size taken from the text height.
  c->SetShapRadius(3);
  OwnedCurves round;
  ASSERT_EQ(c->explode(round.items), Qycore::eOk);
  ASSERT_EQ(round.items.length(), 4);
  auto* circle = QyDbCircle::cast(round.at<QyDbEntity>(3));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius(), 3);
  c->SetEdgeNumber(1);
  OwnedCurves none;
  ASSERT_EQ(c->explode(none.items), Qycore::eOk);
  // The leader, the text and the landing line remain; just the marker is gone.
  EXPECT_EQ(none.items.length(), 3);
  // An open arrowhead: two sides of the shape radius, 15 degrees either side of the leader.
  c->SetArrowType(QyDbComment::kArrowOpen);
  OwnedCurves arrow;
  ASSERT_EQ(c->explode(arrow.items), Qycore::eOk);
  // The edge number is still 1, which suppressed the marker, but the arrowhead does not depend on
  // it: three parts plus two sides.
  ASSERT_EQ(arrow.items.length(), 5);
  for (int i = 3; i < 5; ++i) {
    auto* side = QyDbLine::cast(arrow.at<QyDbEntity>(i));
    ASSERT_NE(side, nullptr);
    // Both sides end at the tip, which is the base point, so the start point is the free end that
    // the next checks measure.
    ExpectPoint(side->endPoint(), 1, 2, 0);
    const QyGePoint3d a = side->startPoint();
    EXPECT_NEAR(std::hypot(a.x - 1, a.y - 2), 3, 1e-12);
    // The leader runs along +x from (1, 2) to (30, 2), so the angle to the x axis is the angle to
    // the leader. The absolute value accepts a side above or below it.
    EXPECT_NEAR(std::fabs(std::atan2(a.y - 2, a.x - 1)), std::numbers::pi / 12, 1e-12);
  }
}

TEST_F(Comment, ARoundCloudSurroundsTheCircleOfItsTwoPoints) {
  std::unique_ptr<QyDbComment> c(Make(_T(""), P(0, 0), P(0, 0), QyDbComment::kBoxRoundCloud));
  QyArray<QyGePoint3d> points;
  // The two points span a diameter: centre (5, 0), radius 5.
  points.append(P(0, 0));
  points.append(P(10, 0));
  c->setBounding(points);
  std::unique_ptr<QyDbCurve> shape(c->getTmpBoundingBox());
  auto* cloud = QyDbPolyline::cast(shape.get());
  ASSERT_NE(cloud, nullptr);
  EXPECT_TRUE(cloud->isClosed());
  EXPECT_GE(cloud->numVerts(), 72u);
  for (unsigned int i = 0; i < cloud->numVerts(); ++i) {
    QyGePoint3d v;
    double bulge = 0;
    cloud->getPointAt(i, v);
    cloud->getBulgeAt(i, bulge);
    const double r = std::hypot(v.x - 5, v.y);
    EXPECT_LE(r, 5 + 1e-9);
    // 5 * cos(5 degrees), about 4.981, is how far the middle of a 10-degree chord lies from the
    // centre. Vertices may therefore sit on such chords, slightly inside the circle, but not
    // outside it.
    EXPECT_GE(r, 5 * std::cos(std::numbers::pi / 36) - 1e-9);
    // A bulge is the tangent of a quarter of the arc's angle, so -0.5 is a clockwise arc of about
    // 106 degrees. One equal sign all round makes the puffs face the same way.
    EXPECT_EQ(bulge, -0.5);
  }
  // With an empty text only the shape is drawn.
  OwnedCurves parts;
  ASSERT_EQ(c->explode(parts.items), Qycore::eOk);
  EXPECT_EQ(parts.items.length(), 1);
}

TEST_F(Comment, ShapesOfEachTypeAndWhatTheyNeed) {
  const struct {
    QyDbComment::BoundingBoxType type;
    int points;
    // False stands for no polyline at all, whether the shape is null or a curve of another kind.
    bool polyline;
    bool closed;
  } rows[] = {
      {QyDbComment::kBoxRectangle, 2, true, true},
      {QyDbComment::kBoxPolygon, 3, true, true},
      {QyDbComment::kBoxPolygon, 2, false, false},
      {QyDbComment::kBoxCloud, 2, true, true},
      {QyDbComment::kBoxCloud, 4, true, true},
      {QyDbComment::kBoxLeaderCloud, 2, true, true},
      {QyDbComment::kBoxLeaderCloud, 3, false, false},
      {QyDbComment::kBoxNone, 2, false, false},
  };
  // The first two points are opposite corners, so a row with two points has a real width and
  // height to build a box from.
  const QyGePoint3d corners[] = {P(0, 0), P(8, 6), P(8, 0), P(0, 6)};
  for (const auto& row : rows) {
    // Type and point count in one number: the last digit is the count, which works as long as a
    // row has fewer than ten points.
    SCOPED_TRACE(row.type * 10 + row.points);
    std::unique_ptr<QyDbComment> c(Make(_T("x"), P(0, 0), P(20, 0), row.type));
    QyArray<QyGePoint3d> points;
    for (int i = 0; i < row.points; ++i) points.append(corners[i]);
    c->setBounding(points);
    // Each call gives the caller a curve to own, hence the unique_ptr.
    std::unique_ptr<QyDbCurve> shape(c->getTmpBoundingBox());
    auto* polyline = QyDbPolyline::cast(shape.get());
    // For a type that lacks the points it needs the result must not be a polyline: a polygon with
    // two points or a leader cloud with three.
    EXPECT_EQ(polyline != nullptr, row.polyline);
    if (polyline != nullptr) {
      EXPECT_EQ(polyline->isClosed(), row.closed);
    }
  }
  // Two equal points make no shape.
  std::unique_ptr<QyDbComment> c(Make(_T("x"), P(0, 0), P(20, 0), QyDbComment::kBoxCircle));
  QyArray<QyGePoint3d> same;
  same.append(P(1, 1));
  same.append(P(1, 1));
  c->setBounding(same);
  // Both points are (1, 1), which would leave a circle of radius 0.
  EXPECT_EQ(c->getTmpBoundingBox(), nullptr);
}

// A leader-cloud comment needs exactly two bounding points; its leader starts at the second.
TEST_F(Comment, TheLeaderCloudStartsAtItsSecondPoint) {
  std::unique_ptr<QyDbComment> c(
      Make(_T("note"), P(0, 0), P(30, 20), QyDbComment::kBoxLeaderCloud));
  // No bounding points have been set yet. Even the text "note" is held back then, and there are no
  // grips either.
  OwnedCurves nothing;
  ASSERT_EQ(c->explode(nothing.items), Qycore::eOk);
  EXPECT_TRUE(nothing.items.isEmpty());
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(c->getGripPoints(grips, modes, ids), Qycore::eOk);
  EXPECT_TRUE(grips.isEmpty());
  QyArray<QyGePoint3d> two;
  two.append(P(0, 0));
  two.append(P(10, 10));
  c->setBounding(two);
  OwnedCurves parts;
  ASSERT_EQ(c->explode(parts.items), Qycore::eOk);
  // At least two, as this test looks at the cloud and the leader and leaves the number of text
  // parts open.
  ASSERT_GE(parts.items.length(), 2);
  EXPECT_NE(QyDbPolyline::cast(parts.at<QyDbEntity>(0)), nullptr);
  auto* leader = QyDbLine::cast(parts.at<QyDbEntity>(1));
  ASSERT_NE(leader, nullptr);
  ExpectPoint(leader->endPoint(), 30, 20, 0);
  ASSERT_EQ(c->getGripPoints(grips, modes, ids), Qycore::eOk);
  // The two bounding points and, last, the position. The earlier call left the array empty, so
  // nothing old is counted.
  ASSERT_EQ(grips.length(), 3);
  ExpectPoint(grips[2], 30, 20, 0);
}

TEST_F(Comment, GripsAndTheirMoves) {
  std::unique_ptr<QyDbComment> c(Make(_T("A"), P(0, 0), P(20, 0), QyDbComment::kBoxCircle));
  QyArray<QyGePoint3d> two;
  two.append(P(-4, -4));
  two.append(P(4, 4));
  c->setBounding(two);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(c->getGripPoints(grips, modes, ids), Qycore::eOk);
  // With a text there are five grips, and the centre of the shape is number 2.
  ASSERT_EQ(grips.length(), 5);
  ExpectPoint(grips[2], 0, 0, 0);
  // The centre grip moves the shape and puts the base point on it, nearest the position.
  QyArray<int> centre;
  centre.append(2);
  ASSERT_EQ(c->moveGripPointsAt(centre, QyGeVector3d(1, 0, 0)), Qycore::eOk);
  ExpectPoint(c->getBounding()[0], -3, -4, 0);
  ExpectPoint(c->getBounding()[1], 5, 4, 0);
  // The points now span a circle around (1, 0) with radius sqrt(4 * 4 + 4 * 4) = sqrt(32), about
  // 5.657. The position (20, 0) lies to the right, so the base point moves to the rim there, at
  // about 6.657.
  ExpectPoint(c->GetBasePoint(), 1 + std::sqrt(32.0), 0, 0);
  // Without a text the indices shift by two: grip 0 is the centre.
  c->SetText(_T(""));
  QyArray<int> first;
  first.append(0);
  ASSERT_EQ(c->moveGripPointsAt(first, QyGeVector3d(0, 1, 0)), Qycore::eOk);
  // The y coordinate goes from -4 to -3, while x keeps the -3 of the first move.
  ExpectPoint(c->getBounding()[0], -3, -3, 0);
  QyArray<int> none;
  // An empty index list is accepted and reported as eOk.
  ASSERT_EQ(c->moveGripPointsAt(none, QyGeVector3d(0, 1, 0)), Qycore::eOk);
  QyArray<QyGePoint3d> snaps;
  ASSERT_EQ(c->getOsnapPoints(QyDb::kOsModeEnd, 0, P(0, 0), P(0, 0), QyGeMatrix3d(), snaps, ids),
            Qycore::eOk);
  // The end snaps are offered even without a text: two points, the second being the position.
  ASSERT_EQ(snaps.length(), 2);
  ExpectPoint(snaps[1], 20, 0, 0);
}

TEST_F(Comment, ExtentsHoldThePointsTheTextAndTheBoundingPoints) {
  const auto db = DatabaseForText();
  std::unique_ptr<QyDbComment> c(Make(_T("A"), P(0, 0), P(10, 5)));
  c->setTextStyle(db->textstyle());
  QyArray<QyGePoint3d> two;
  two.append(P(-3, -2));
  two.append(P(1, 1));
  c->setBounding(two);
  QyDbExtents box;
  ASSERT_EQ(c->getGeomExtents(box), Qycore::eOk);
  EXPECT_TRUE(box.IsValid());
  // The box type is none, so no shape is drawn, yet the bounding point (-3, -2) still sets the
  // lower corner.
  EXPECT_EQ(box.minPoint().x, -3);
  EXPECT_EQ(box.minPoint().y, -2);
  // The text sits half a height right of and a quarter above the position.
  EXPECT_GE(box.maxPoint().x, 16);
  // Position (10, 5) and height 12 put the text's lower left corner at (10 + 6, 5 + 3) = (16, 8),
  // which the box must reach at least.
  EXPECT_GE(box.maxPoint().y, 8);
}

TEST_F(Comment, FilingKeepsEveryFieldAndTheCustomFilerNoEntityPart) {
  std::unique_ptr<QyDbComment> c(Make(_T("note"), P(1, 2), P(3, 4), QyDbComment::kBoxPolygon));
  c->SetTextHeight(2.5);
  c->SetEdgeNumber(6);
  c->SetShapRadius(1.5);
  c->SetArrowType(QyDbComment::kArrowOpen);
  QyArray<QyGePoint3d> three;
  three.append(P(0, 0));
  three.append(P(5, 0));
  three.append(P(5, 5));
  c->setBounding(three);
  // The loop covers data with and without the entity part, so reading has to follow the filer type
  // just as writing does.
  for (QyDb::FilerType type : {QyDb::kFileFiler, QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    SCOPED_TRACE(type);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(c->dwgOutFields(&filer), Qycore::eOk);
    if (type == QyDb::kCustomEntityFiler) {
      // Eight items up to the radius (version, two points, style, height, text, edge number,
      // radius), then arrow type, box type and point count make 11, and three points make 14. An
      // entity part would raise the number, and a new field has to change it here.
      EXPECT_EQ(filer.tell(), 14);
    }
    filer.Rewind();
    QyDbComment back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    ExpectPoint(back.GetBasePoint(), 1, 2, 0);
    ExpectPoint(back.GetPosition(), 3, 4, 0);
    EXPECT_EQ(back.GetText(), CString(_T("note")));
    EXPECT_EQ(back.GetTextHeight(), 2.5);
    EXPECT_EQ(back.EdgeNumber(), 6);
    EXPECT_EQ(back.ShapRadius(), 1.5);
    EXPECT_EQ(back.GetArrowType(), QyDbComment::kArrowOpen);
    EXPECT_EQ(back.GetBoundingBoxType(), QyDbComment::kBoxPolygon);
    ASSERT_EQ(back.getBounding().length(), 3);
    ExpectPoint(back.getBounding()[2], 5, 5, 0);
  }
}

// Version 1 data end before the arrow and box types: those read back as a marker and no box,
// whatever the comment held.
TEST_F(Comment, VersionOneDataReadBackWithAMarkerAndNoBox) {
  QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  QyDbComment blank;
  // The qualified call writes the base class part alone. The comment's own fields follow by hand,
  // in the order dwgInFields reads them.
  blank.QyDbEntity::dwgOutFields(&filer);
  // The version number comes first, as it decides which fields the reader expects after it.
  filer.writeInt(1);
  filer.writePoint3d(P(1, 1));
  filer.writePoint3d(P(9, 1));
  filer.writeHardPointerId(QyDbObjectId());
  filer.writeDouble(4);
  filer.writeString(_T("old"));
  filer.writeInt(3);
  filer.writeDouble(0.5);
  filer.Rewind();
  // Filled with other values beforehand: a read that merely skipped the missing fields would leave
  // the open arrow, the rectangle and the two points in place and fail below.
  std::unique_ptr<QyDbComment> c(Make(_T("x"), P(0, 0), P(1, 0), QyDbComment::kBoxRectangle));
  c->SetArrowType(QyDbComment::kArrowOpen);
  QyArray<QyGePoint3d> two;
  two.append(P(0, 0));
  two.append(P(1, 1));
  c->setBounding(two);
  ASSERT_EQ(c->dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(c->GetText(), CString(_T("old")));
  EXPECT_EQ(c->GetTextHeight(), 4);
  EXPECT_EQ(c->EdgeNumber(), 3);
  EXPECT_EQ(c->GetArrowType(), QyDbComment::kArrowMarker);
  EXPECT_EQ(c->GetBoundingBoxType(), QyDbComment::kBoxNone);
  EXPECT_TRUE(c->getBounding().isEmpty());
}

TEST_F(Comment, APointCountBeyondTheDataIsRefused) {
  // This filer type carries no entity part, so the hand-written data can begin with the version.
  QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
  filer.writeInt(2);
  filer.writePoint3d(P(0, 0));
  filer.writePoint3d(P(1, 0));
  filer.writeHardPointerId(QyDbObjectId());
  filer.writeDouble(1);
  filer.writeString(_T("t"));
  filer.writeInt(0);
  filer.writeDouble(0);
  filer.writeInt(1);
  filer.writeInt(3);
  // The count claims 30000 points, but a single one follows. The read must notice that the data
  // end and not go on to the claimed number.
  filer.writeInt(30000);
  filer.writePoint3d(P(0, 0));
  filer.Rewind();
  QyDbComment c;
  EXPECT_EQ(c.dwgInFields(&filer), Qycore::eInvalidInput);
  // What was read before the refusal may stay, but that can be no more than the one point that
  // exists.
  EXPECT_LE(c.getBounding().length(), 1);
}

// A cloud step of nothing would never reach the end; it is widened instead.
TEST_F(Comment, CloudLinesEndWhateverTheStep) {
  // The last two values are the awkward ones: 1e-300 is positive but far too small to get anywhere
  // across a length of 10, and NaN makes every ordered comparison false, so a plain test for step
  // <= 0 would let it through.
  for (double step : {0.0, -1.0, 1e-300, std::nan("")}) {
    QyDbPolyline cloud;
    QyDbComment::createCloudLine(P(0, 0), P(10, 0), step, &cloud);
    EXPECT_GE(cloud.numVerts(), 2u);
    // Whatever the step, the vertex count has a fixed ceiling.
    EXPECT_LE(cloud.numVerts(), static_cast<unsigned int>(QyDbComment::kMaxCloudVertices + 2));
    QyGePoint3d last;
    cloud.getPointAt(cloud.numVerts() - 1, last);
    // The line has to finish exactly at the given end, also when the step was replaced.
    ExpectPoint(last, 10, 0, 0);
  }
  QyDbPolyline steps;
  QyDbComment::createCloudLine(P(0, 0), P(10, 0), 4, &steps);
  EXPECT_EQ(steps.numVerts(), 4u);  // 0, 4, 8, 10
  auto* same = new QyArray<QyGePoint3d>();
  for (int i = 0; i < 3; ++i) same->append(P(2, 2));
  // Three points in one place have no length to step along but still have to give a polyline, not
  // null.
  std::unique_ptr<QyDbPolyline> dot(QyDbComment::createCloudeLineForPoints(same));
  ASSERT_NE(dot, nullptr);
  auto* two = new QyArray<QyGePoint3d>();
  two->append(P(0, 0));
  two->append(P(1, 0));
  // Two points are too few even when they differ.
  EXPECT_EQ(QyDbComment::createCloudeLineForPoints(two), nullptr);
}

TEST_F(Comment, PropertiesComeFromAMultiLineText) {
  QyDbMText text;
  text.setContents(_T("from text"));
  text.setTextHeight(7);
  QyCmColor red;
  red.setColorIndex(1);
  text.setColor(red);
  QyDbComment c;
  // Runs without a database or a text style: the contents, the height and the colour come straight
  // from the text entity.
  c.copyPropFromMText(&text);
  EXPECT_EQ(c.GetText(), CString(_T("from text")));
  EXPECT_EQ(c.GetTextHeight(), 7);
  EXPECT_EQ(c.colorIndex(), 1);
  // The way back: createDimText makes a new text entity, owned by the caller, and has to pass on
  // the contents and colour just copied.
  std::unique_ptr<QyDbMText> made(c.createDimText());
  EXPECT_EQ(made->contents(), CString(_T("from text")));
  EXPECT_EQ(made->colorIndex(), 1);
}

}  // namespace
