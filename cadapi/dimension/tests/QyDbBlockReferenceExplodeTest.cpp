// A block reference's explode, transform, mirror, intersections and extents.
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/WinMessage.h"

namespace {

using BlockExplode = DimensionTest;

// Deletes the pieces of an explode when it goes.
struct Pieces {
  // Must hold nothing but entities that no one else owns, because the destructor casts each
  // pointer blindly and deletes it. For the same reason a Pieces must not be copied: both copies
  // would delete the same entities.
  QyArray<void*> items;
  ~Pieces() {
    for (void* item : items) delete static_cast<QyDbEntity*>(item);
  }
  QyDbEntity* at(int i) const { return static_cast<QyDbEntity*>(items[i]); }
};

// The caller owns the new line. In these tests it is passed to AddTo, appended to a block record
// or held in a unique_ptr.
QyDbLine* NewLine(double x0, double y0, double x1, double y1) {
  return new QyDbLine(QyGePoint3d(x0, y0, 0), QyGePoint3d(x1, y1, 0));
}

// The insert has an X scale of -1, so x changes sign and arcs change direction: bulge 0.5 becomes
// -0.5, the vertex at x = 2 goes to -2, and the nested insert at x = 3 goes to -3.
TEST_F(BlockExplode, AMirroredInsertNegatesBulgesAndTurnsNestedInsertsAHalfTurnTwice) {
  const QyDbObjectId inner = AddBlock(_T("INNER"));
  AddTo(inner, NewLine(0, 0, 1, 0));
  const QyDbObjectId outer = AddBlock(_T("OUTER"));
  auto* polyline = new QyDbPolyline();
  polyline->addVertexAt(0, QyGePoint2d(0, 0), 0.5);
  polyline->addVertexAt(1, QyGePoint2d(2, 0), 0);
  AddTo(outer, polyline);
  auto* nested = new QyDbBlockReference(QyGePoint3d(3, 0, 0), inner);
  AddTo(outer, nested);
  QyDbBlockReference reference(QyGePoint3d(0, 0, 0), outer);
  reference.setScaleFactors(QyGeScale3d(-1, 1, 1));
  Pieces pieces;
  ASSERT_EQ(reference.explode(pieces.items), Qycore::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  // The loop picks its checks by class and so does not depend on the order of the pieces. Without
  // this counter a piece of some third class would slip through with nothing checked.
  int checked = 0;
  for (int i = 0; i < 2; ++i) {
    if (auto* p = QyDbPolyline::cast(pieces.at(i))) {
      double bulge = 0;
      p->getBulgeAt(0, bulge);
      EXPECT_NEAR(bulge, -0.5, 1e-12);
      QyGePoint2d end;
      p->getPointAt(1, end);
      EXPECT_NEAR(end.x, -2, 1e-12);
      ++checked;
    } else if (auto* r = QyDbBlockReference::cast(pieces.at(i))) {
#ifndef KV_SERVER_FAMILY
      // The mirror is kept in the nested insert's own X scale, with Y left positive, in addition
      // to the turn checked below.
      EXPECT_EQ(r->scaleFactors().sx, -1);
      EXPECT_EQ(r->scaleFactors().sy, 1);
      // A half turn from the image of the X axis and one for the mirrored X scale.
      EXPECT_NEAR(r->rotation(), KvBase::k2PI, 1e-12);
#else
      // The server family transforms the copy as any entity: a plain half turn.
      EXPECT_NEAR(r->rotation(), KvBase::kPI, 1e-12);
#endif
      EXPECT_NEAR(r->position().x, -3, 1e-12);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 2);
}

// The reference has colour 5. Entities with colour 0, and those with colour 256 on layer zero,
// take that 5; colour 256 on another layer and the explicit colour 1 stay as they are.
TEST_F(BlockExplode, EntitiesByBlockAndByLayerOnLayerZeroTakeTheReferencesColour) {
  const QyDbObjectId other = AddLayer(_T("OTHER"), 2);
  const QyDbObjectId block = AddBlock(_T("COLOURS"));
  const struct {
    uint16_t colour;
    bool onZero;
    uint16_t want;
  } rows[] = {{256, true, 5}, {0, false, 5}, {256, false, 256}, {1, true, 1}};
  for (const auto& row : rows) {
    // The start point carries the row's identity: x is the colour, y is 0 for layer zero and 1
    // otherwise. Both parts are needed because colour 256 occurs in two rows.
    QyDbLine* line = NewLine(row.colour, row.onZero ? 0 : 1, 9, 9);
    line->setLayer(row.onZero ? db->zeroLayerId() : other);
    line->setColorIndex(row.colour);
    AddTo(block, line);
  }
  // The reference starts from the origin with no scale or turn, so the start points come out of
  // the explode unchanged and still identify their rows.
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  Change<QyDbBlockReference>(id, [](QyDbBlockReference* r) { r->setColorIndex(5); });
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  Pieces pieces;
  reference->explode(pieces.items);
  ASSERT_EQ(pieces.items.length(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* line = QyDbLine::cast(pieces.at(i));
    ASSERT_NE(line, nullptr);
    for (const auto& row : rows) {
      // Finds the row a piece came from by its encoded start point, which keeps the test
      // independent of the order in which explode returns the pieces.
      if (line->startPoint().x == row.colour && (line->startPoint().y == 0) == row.onZero) {
        SCOPED_TRACE(row.colour);
#ifndef KV_SERVER_FAMILY
        EXPECT_EQ(line->colorIndex(), row.want);
#else
        // The server family copies the block's entities as they are.
        EXPECT_EQ(line->colorIndex(), row.colour);
#endif
      }
    }
  }
}

// Five candidates give two pieces. The attribute definition, the invisible line and the invisible
// attribute are dropped; the visible line comes first and the visible attribute follows as a text.
TEST_F(BlockExplode, DefinitionsAndInvisibleEntitiesStayVisibleAttributesBecomeTexts) {
  // Texts measure themselves when they close.
  TestFontsScope fonts;
  const QyDbObjectId block = AddBlock(_T("TAGGED"));
  AddTo(block, new QyDbAttributeDefinition());
  QyDbLine* hidden = NewLine(0, 0, 1, 1);
  hidden->setVisibility(QyDb::kInvisible);
  AddTo(block, hidden);
  AddTo(block, NewLine(0, 0, 2, 2));
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(1, 0, 0), block));
  Change<QyDbBlockReference>(id, [](QyDbBlockReference* r) {
    // The visible attribute is appended first, which is why attributeIds()[0] is the shown one
    // further down.
    for (bool invisible : {false, true}) {
      auto* attribute = new QyDbAttribute();
      attribute->setTextString(invisible ? _T("hidden") : _T("shown"));
      attribute->setPosition(QyGePoint3d(4, 5, 0));
      attribute->setInvisible(invisible);
      // A failing ASSERT inside a lambda leaves only the lambda, so the test body would still
      // carry on from there.
      ASSERT_EQ(r->appendAttribute(attribute), Qycore::eOk);
      // An appended attribute stays open until it is closed, and it must be closed before it can
      // be opened again for reading below.
      attribute->close();
    }
  });
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  Pieces pieces;
  reference->explode(pieces.items);
  ASSERT_EQ(pieces.items.length(), 2);
  EXPECT_NE(QyDbLine::cast(pieces.at(0)), nullptr);
  auto* text = QyDbText::cast(pieces.at(1));
  ASSERT_NE(text, nullptr);
  // Compares the exact class. The cast above would also accept a class derived from QyDbText, so
  // it alone would not show that the attribute was turned into a plain text.
  EXPECT_EQ(text->isA(), QyDbText::desc());
  EXPECT_EQ(CString(text->textStringConst()), CString(_T("shown")));
  // The expected place is read from the attribute itself: the text takes the stored position and
  // the reference's insertion point (1, 0, 0) is not added a second time.
  QyDbObjectPointer<QyDbAttribute> shown(reference->attributeIds()[0], QyDb::kForRead);
  const QyGePoint3d at = shown->position();
  ExpectPoint(text->position(), at.x, at.y, at.z);
  EXPECT_EQ(text->height(), shown->height());
}

TEST_F(BlockExplode, TransformScalesUniformlyByTheXAxisImage) {
  const QyDbObjectId block = AddBlock(_T("T"));
  QyDbBlockReference reference(QyGePoint3d(1, 1, 0), block);
  reference.setRotation(5.5);
  // The matrix stretches X by 2, Y by 3 and Z by 1. The scale factors follow the image of the X
  // axis alone, so all three become 2, whereas the position goes through the whole matrix and (1,
  // 1) lands on (2, 3).
  QyGeMatrix3d stretch;
  stretch.setCoordSystem(QyGePoint3d(0, 0, 0), QyGeVector3d(2, 0, 0), QyGeVector3d(0, 3, 0),
                         QyGeVector3d(0, 0, 1));
  ASSERT_EQ(reference.transformBy(stretch), Qycore::eOk);
  EXPECT_EQ(reference.scaleFactors().sx, 2);
  EXPECT_EQ(reference.scaleFactors().sy, 2);
  EXPECT_EQ(reference.scaleFactors().sz, 2);
  ExpectPoint(reference.position(), 2, 3, 0);
  reference.transformBy(QyGeMatrix3d::rotation(KvBase::kPI / 2, QyGeVector3d(0, 0, 1)));
#ifndef KV_SERVER_FAMILY
  // 5.5 plus a quarter turn is about 7.07, which is past a full turn, so it is brought back to
  // about 0.79. The other branch expects the sum as it is.
  EXPECT_NEAR(reference.rotation(), 5.5 + KvBase::kPI / 2 - KvBase::k2PI, 1e-12);
#else
  EXPECT_NEAR(reference.rotation(), 5.5 + KvBase::kPI / 2, 1e-12);
#endif
}

#ifndef KV_SERVER_FAMILY
TEST_F(BlockExplode, MirroringFlipsTheNormalAndTurnsTheRotation) {
  const QyDbObjectId block = AddBlock(_T("M"));
  QyDbBlockReference aboutX(QyGePoint3d(2, 3, 0), block);
  // Mirroring about the X axis takes y from 3 to -3. The flip is stored in the normal, now -1 in
  // z, and with that normal the rotation has to be a half turn.
  ASSERT_EQ(aboutX.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)), Qycore::eOk);
  EXPECT_EQ(aboutX.normal().z, -1);
  EXPECT_NEAR(aboutX.rotation(), KvBase::kPI, 1e-12);
  ExpectPoint(aboutX.position(), 2, -3, 0);
  QyDbBlockReference aboutY(QyGePoint3d(2, 3, 0), block);
  // About the Y axis the flipped normal already reverses X, so the rotation stays 0.
  aboutY.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0));
  EXPECT_EQ(aboutY.normal().z, -1);
  EXPECT_NEAR(aboutY.rotation(), 0, 1e-12);
  // Two equal points define no line to mirror about, and the call is refused.
  EXPECT_EQ(aboutY.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
}

TEST_F(BlockExplode, InsertsIntersectEachOtherOnlyWhenAllowed) {
  const QyDbObjectId block = AddBlock(_T("X"));
  AddTo(block, NewLine(-5, 0, 5, 0));
  QyDbBlockReference first(QyGePoint3d(0, 0, 0), block);
  QyDbBlockReference second(QyGePoint3d(0, 0, 0), block);
  // The same block turned a quarter, so the two inserts really do cross at the origin. The refusal
  // that follows is about the kind of operand and not about missing the target.
  second.setRotation(KvBase::kPI / 2);
  QyArray<QyGePoint3d> points;
  EXPECT_EQ(first.intersectWith(&second, QyDb::kOnBothOperands, points), Qycore::eInvalidInput);
  std::unique_ptr<QyDbLine> cross(NewLine(1, -1, 1, 1));
  EXPECT_EQ(first.intersectWith(cross.get(), QyDb::kOnBothOperands, points), Qycore::eOk);
  // A count of exactly one also shows that the refused call before it added nothing to the array.
  ASSERT_EQ(points.length(), 1);
  ExpectPoint(points[0], 1, 0, 0);
  // The block's line ends at x = 5, so a cross line at x = 9 misses it. A miss gives the same
  // status as a refused operand; callers cannot tell the two apart by it.
  std::unique_ptr<QyDbLine> away(NewLine(9, -1, 9, 1));
  EXPECT_EQ(first.intersectWith(away.get(), QyDb::kOnBothOperands, points), Qycore::eInvalidInput);
}

TEST_F(BlockExplode, ExplodingIntoTheOwnerAppendsTheCopies) {
  const QyDbObjectId block = AddBlock(_T("ADD"));
  AddTo(block, NewLine(0, 0, 1, 0));
  AddTo(block, NewLine(0, 0, 0, 1));
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(5, 0, 0), block));
  // Counted with the reference already in model space. The later count of two more means that both
  // copies were added and the reference itself was left in place.
  const int before = CountIn(db->modelSpace());
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  QyDbObjectIdArray ids;
  ASSERT_EQ(reference->addExplode(ids), Qycore::eOk);
  EXPECT_EQ(ids.length(), 2);
  reference.close();
  EXPECT_EQ(CountIn(db->modelSpace()), before + 2);
  // An insert that was never added to a database has no owner to append to, so addExplode fails.
  QyDbBlockReference loose(QyGePoint3d(0, 0, 0), block);
  EXPECT_EQ(loose.addExplode(ids), Qycore::eInvalidInput);
}
// The clip runs from (-1, -1) to (2, 2). The line from 0 to 1 lies inside it, and the one at (10,
// 10) lies wholly outside.
TEST_F(BlockExplode, AClippedReferenceExplodesAndMeasuresWhatItsClipKeeps) {
  const QyDbObjectId block = AddBlock(_T("CLIPPED"));
  AddTo(block, NewLine(0, 0, 1, 0));
  AddTo(block, NewLine(10, 10, 11, 10));
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  Change<QyDbBlockReference>(id, [](QyDbBlockReference* r) {
    QyArray<QyGePoint2d> corners;
    corners.append(QyGePoint2d(-1, -1));
    corners.append(QyGePoint2d(2, 2));
    EXPECT_TRUE(r->setSpatialFilterBoundary(corners));
  });
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  QyArray<QyGePoint2d> polygon;
  // Storing a boundary is not enough to put it in force: although setSpatialFilterBoundary
  // succeeded, no clip points are available until the reference has been drawn.
  EXPECT_FALSE(reference->getClipPoints(polygon));
  // Before the first draw there is no clip object: everything explodes.
  {
    Pieces all;
    reference->explode(all.items);
    EXPECT_EQ(all.items.length(), 2);
  }
  // The draw creates m_clipFilter from the stored boundary. The clip points, the shorter explode
  // and the smaller extents below all depend on it.
  Drawn(reference.object());
  ASSERT_NE(reference->referenceImp()->m_clipFilter, nullptr);
  ASSERT_TRUE(reference->getClipPoints(polygon));
  // Two corners were stored, but the clip comes back as a polygon of five points.
  EXPECT_EQ(polygon.length(), 5);
  Pieces kept;
  reference->explode(kept.items);
  ASSERT_EQ(kept.items.length(), 1);
  ExpectPoint(QyDbLine::cast(kept.at(0))->endPoint(), 1, 0, 0);
  QyDbExtents extents;
  ASSERT_EQ(reference->getGeomExtents(extents), Qycore::eOk);
  // The extents obey the same clip as the explode: 1 from the line that is kept, not 11 from the
  // one cut away.
  EXPECT_EQ(extents.maxPoint().x, 1);
}

// A nested insert exploded into the owner keeps its own clip boundary.
TEST_F(BlockExplode, ANestedInsertExplodedIntoTheOwnerKeepsItsClip) {
  const QyDbObjectId inner = AddBlock(_T("INNERCLIP"));
  AddTo(inner, NewLine(0, 0, 1, 0));
  const QyDbObjectId outer = AddBlock(_T("OUTERCLIP"));
  const QyDbObjectId nested = AddTo(outer, new QyDbBlockReference(QyGePoint3d(3, 0, 0), inner));
  // The clip is set on the insert inside the block, not on the outer reference that will be
  // exploded.
  Change<QyDbBlockReference>(nested, [](QyDbBlockReference* r) {
    QyArray<QyGePoint2d> corners;
    corners.append(QyGePoint2d(0, 0));
    corners.append(QyGePoint2d(0.5, 0.5));
    EXPECT_TRUE(r->setSpatialFilterBoundary(corners));
  });
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), outer));
  QyDbObjectIdArray ids;
  {
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    ASSERT_EQ(reference->addExplode(ids), Qycore::eOk);
  }
  ASSERT_EQ(ids.length(), 1);
  QyDbObjectPointer<QyDbBlockReference> copy(ids[0], QyDb::kForRead);
  const QyDbObjectId filter = copy->referenceImp()->GetSpatialFilterId();
  ASSERT_FALSE(filter.isNull());
  QyDbObjectId original;
  {
    QyDbObjectPointer<QyDbBlockReference> source(nested, QyDb::kForRead);
    original = source->referenceImp()->GetSpatialFilterId();
  }
  // The copy must have a filter object of its own. With a shared one, changing the clip of the
  // copy would change the insert inside the block as well.
  EXPECT_NE(filter, original);
  // A differing id alone could still lead nowhere; opening it proves that a filter object exists
  // behind it.
  QyDbObjectPointer<QyDbSpatialFilter> made(filter, QyDb::kForRead);
  EXPECT_EQ(made.openStatus(), Qycore::eOk);
}

// Inserts that are clipped and drawn once, so that the clip is in force.
class BlockClip : public DimensionTest {
 protected:
  // The two steps cannot be swapped. The boundary is written first, and only a later draw, on a
  // fresh open for reading, turns it into a clip that explode and the extents respect.
  void ClipAndDraw(const QyDbObjectId& id, double x0, double y0, double x1, double y1) {
    Change<QyDbBlockReference>(id, [&](QyDbBlockReference* r) {
      QyArray<QyGePoint2d> corners;
      corners.append(QyGePoint2d(x0, y0));
      corners.append(QyGePoint2d(x1, y1));
      EXPECT_TRUE(r->setSpatialFilterBoundary(corners));
    });
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    Drawn(reference.object());
  }
};

// A nested insert that reaches out of the exploded reference's clip is cut by the same clip
// afterwards, taken into its own block's coordinates; one wholly inside takes no clip.
TEST_F(BlockClip, ANestedInsertReachingOutOfTheClipTakesTheClipIntoItsBlock) {
  const QyDbObjectId wide = AddBlock(_T("WIDE"));
  AddTo(wide, NewLine(-3.5, 0, -3, 0));  // at -0.5..0 once placed: inside the clip
  AddTo(wide, NewLine(1, 0, 1.5, 0));    // at 4..4.5 once placed: outside
  const QyDbObjectId small = AddBlock(_T("SMALL"));
  AddTo(small, NewLine(0, 0, 0.5, 0));
  const QyDbObjectId outer = AddBlock(_T("HOLDER"));
  AddTo(outer, new QyDbBlockReference(QyGePoint3d(3, 0, 0), wide));
  AddTo(outer, new QyDbBlockReference(QyGePoint3d(0, 0.5, 0), small));
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), outer));
  // The outer clip covers x from -1 to 2. WIDE is inserted at x = 3, so in its own coordinates the
  // clip covers -4 to -1, which keeps the line at -3.5 to -3 and cuts the one at 1 to 1.5.
  ClipAndDraw(id, -1, -1, 2, 2);
  QyDbObjectIdArray ids;
  {
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    ASSERT_EQ(reference->addExplode(ids), Qycore::eOk);
  }
  ASSERT_EQ(ids.length(), 2);
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> copy(ids[i], QyDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Qycore::eOk);
    // The copies are told apart by the block they show, so their order in ids does not matter.
    const bool reaching = copy->blockTableRecord() == wide;
    // Only the copy of WIDE gets a filter. SMALL spans 0 to 0.5 at y = 0.5, wholly inside the
    // clip, and needs none.
    EXPECT_EQ(copy->referenceImp()->GetSpatialFilterId().isNull(), !reaching);
    if (!reaching) continue;
    // The new copy has its boundary stored but has not been drawn; without this draw the extents
    // would not yet be clipped.
    Drawn(copy.object());
    QyDbExtents kept, whole;
    ASSERT_EQ(copy->getGeomExtents(kept), Qycore::eOk);
    EXPECT_NEAR(kept.minPoint().x, -0.5, 1e-9);
    EXPECT_NEAR(kept.maxPoint().x, 0, 1e-9);
    // The unfiltered extents still reach 4.5, so the outside line remains in the block and is
    // merely hidden by the clip.
    ASSERT_EQ(copy->getGeomExtentsNoFilter(whole), Qycore::eOk);
    EXPECT_NEAR(whole.maxPoint().x, 4.5, 1e-9);
  }
}

// The extents are kept until the reference is written or a draw changes what its clip leaves
// out; the whole-block extents ignore the clip and keep nothing.
TEST_F(BlockClip, ExtentsAreCachedUntilWrittenOrClippedOtherwise) {
  const QyDbObjectId block = AddBlock(_T("CACHED"));
  AddTo(block, NewLine(0, 0, 1, 0));
  AddTo(block, NewLine(10, 10, 11, 10));
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  // Reads the flag on the id's record directly, so looking at the cache does not itself measure
  // anything and fill it.
  auto cached = [&] { return id.record()->has(KvIdFlag::kExtentsValid); };
  QyDbExtents box;
  {
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    // Called first, while the cache is still empty, to show that measuring the whole block does
    // not set the flag.
    ASSERT_EQ(reference->getGeomExtentsNoFilter(box), Qycore::eOk);
    EXPECT_FALSE(cached());
    ASSERT_EQ(reference->getGeomExtents(box), Qycore::eOk);
    EXPECT_TRUE(cached());
    EXPECT_EQ(box.maxPoint().x, 11);
  }
  // Writes the reference and then draws it with a new clip, after which the box of 11 would be
  // wrong and must be gone.
  ClipAndDraw(id, -1, -1, 2, 2);
  EXPECT_FALSE(cached());
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  ASSERT_EQ(reference->getGeomExtents(box), Qycore::eOk);
  EXPECT_EQ(box.maxPoint().x, 1);
  EXPECT_TRUE(cached());
  // The whole-block box is asked for while a clipped one is cached. The next call still answers 1,
  // so the 11 did not overwrite the cached box.
  ASSERT_EQ(reference->getGeomExtentsNoFilter(box), Qycore::eOk);
  EXPECT_EQ(box.maxPoint().x, 11);
  ASSERT_EQ(reference->getGeomExtents(box), Qycore::eOk);
  EXPECT_EQ(box.maxPoint().x, 1);
  // Drawing again with the same result keeps the cache.
  Drawn(reference.object());
  EXPECT_TRUE(cached());
}

// The midpoint snap of an insert is the middle of its box.
TEST_F(BlockClip, TheMidpointSnapIsTheMiddleOfTheBox) {
  // The lines span 0 to 10 by 0 to 4. Inserted at (5, 5) the box is 5 to 15 by 5 to 9, with its
  // middle at (10, 7); the snap point is expected at z = 0 although the insert sits at z = 3.
  const QyDbObjectId block = AddBlock(_T("MIDDLE"));
  AddTo(block, NewLine(0, 0, 10, 0));
  AddTo(block, NewLine(0, 0, 0, 4));
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(5, 5, 3), block));
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  QyArray<QyGePoint3d> points;
  QyArray<int> geomIds;
  // The pick point lies outside the box, so the result does not depend on picking near the middle.
  const QyGePoint3d pick(0, 0, 0);
  ASSERT_EQ(reference->getOsnapPoints(QyDb::kOsModeMid, 0, pick, pick, QyGeMatrix3d::kIdentity,
                                      points, geomIds),
            Qycore::eOk);
  ASSERT_EQ(points.length(), 1);
  ExpectPoint(points[0], 10, 7, 0);
  // Outside a database nothing can be cached, so nothing is offered.
  QyDbBlockReference loose(QyGePoint3d(0, 0, 0), block);
  // Emptied first, since the point found above would otherwise still be counted.
  points.setLogicalLength(0);
  loose.getOsnapPoints(QyDb::kOsModeMid, 0, pick, pick, QyGeMatrix3d::kIdentity, points, geomIds);
  EXPECT_EQ(points.length(), 0);
}

// Copying a clip from another insert: only to an insert without a live clip of its own.
TEST_F(BlockClip, CopyingAClipNeedsASourceAndATargetWithoutOne) {
  const QyDbObjectId block = AddBlock(_T("COPIED"));
  AddTo(block, NewLine(0, 0, 1, 0));
  const QyDbObjectId from = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  const QyDbObjectId to = AddToModel(new QyDbBlockReference(QyGePoint3d(5, 0, 0), block));
  // Two refusals before any clip exists: a null source, and a source that has nothing to copy.
  Change<QyDbBlockReference>(to, [&](QyDbBlockReference* target) {
    EXPECT_FALSE(target->copySpatialFilter(nullptr));
    QyDbObjectPointer<QyDbBlockReference> source(from, QyDb::kForRead);
    EXPECT_FALSE(target->copySpatialFilter(source.object()));  // the source has no clip
  });
  ClipAndDraw(from, 0, 0, 0.5, 0.5);
  // The same copy is tried twice. The first succeeds because the target has no clip; that success
  // gives it one, so the second is refused.
  for (const bool expected : {true, false}) {
    Change<QyDbBlockReference>(to, [&](QyDbBlockReference* target) {
      QyDbObjectPointer<QyDbBlockReference> source(from, QyDb::kForRead);
      EXPECT_EQ(target->copySpatialFilter(source.object()), expected);
    });
  }
}

// A boundary that could not be stored is no success.
TEST_F(BlockExplode, SettingABoundaryFailsWhenTheFilterDoesNotOpen) {
  const QyDbObjectId block = AddBlock(_T("BOUNDED"));
  const QyDbObjectId id = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  QyArray<QyGePoint2d> corners;
  corners.append(QyGePoint2d(0, 0));
  corners.append(QyGePoint2d(1, 1));
  // The first call succeeds and creates the filter object that the rest of the test needs.
  Change<QyDbBlockReference>(
      id, [&](QyDbBlockReference* r) { EXPECT_TRUE(r->setSpatialFilterBoundary(corners)); });
  QyDbObjectId filterId;
  {
    QyDbObjectPointer<QyDbBlockReference> r(id, QyDb::kForRead);
    filterId = r->referenceImp()->GetSpatialFilterId();
  }
  ASSERT_FALSE(filterId.isNull());
  // Holding the filter open for writing keeps anyone else from opening it. It must stay open until
  // the last call has run, because that is what makes the second setSpatialFilterBoundary fail.
  QyDbObjectPointer<QyDbSpatialFilter> busy(filterId, QyDb::kForWrite);
  ASSERT_EQ(busy.openStatus(), Qycore::eOk);
  Change<QyDbBlockReference>(
      id, [&](QyDbBlockReference* r) { EXPECT_FALSE(r->setSpatialFilterBoundary(corners)); });
}

// A waiting mouse move only matters while a CKvFastIntersectWith object is alive. The plain call
// ignores it and returns eOk; the same call within the guard's scope gives up with eInvalidInput.
TEST_F(BlockExplode, AQuickIntersectionGivesUpWhenTheMouseMoves) {
  const QyDbObjectId block = AddBlock(_T("QUICK"));
  AddTo(block, NewLine(-5, 0, 5, 0));
  QyDbBlockReference reference(QyGePoint3d(0, 0, 0), block);
  std::unique_ptr<QyDbLine> cross(NewLine(1, -1, 1, 1));
  QyArray<QyGePoint3d> points;
  // With a null window the message goes to this thread's own queue, where it waits until something
  // looks for it.
  PostMessage(nullptr, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(reference.intersectWith(cross.get(), QyDb::kOnBothOperands, points), Qycore::eOk);
  {
    CKvFastIntersectWith quick;
    EXPECT_EQ(reference.intersectWith(cross.get(), QyDb::kOnBothOperands, points),
              Qycore::eInvalidInput);
  }
  // Removes the posted message, so that it cannot disturb a test that runs later on the same
  // thread.
  UiResetThreadQueue();
  // The plain call had found the crossing at (1, 0); the abandoned one leaves the array empty, so
  // no earlier result passes for a fresh one.
  EXPECT_TRUE(points.isEmpty());
}
#endif

// A change inside a block reaches the cached extents of every reference that shows it, nested
// ones too.
struct BlockContentsChange {
  const char* name;
  // Gets the inner block and the id of its line from (0, 0) to (2, 0). As a plain function pointer
  // it takes only lambdas without captures, so whatever a row needs must come through these two.
  void (*change)(const QyDbObjectId& block, const QyDbObjectId& line);
  // The right edge expected for the direct insert after the change. The nested one is expected 10
  // further on, so one number serves both.
  double maxX;
};

const BlockContentsChange kBlockContentsChanges[] = {
    {"add",
     [](const QyDbObjectId& block, const QyDbObjectId&) {
       QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
       QyDbLine* longer = NewLine(0, 0, 5, 0);
       record->appendAcDbEntity(longer);
       // The appended line is still open at this point and has to be closed before the extents can
       // read it.
       longer->close();
     },
     5},
    {"move",
     [](const QyDbObjectId&, const QyDbObjectId& line) {
       QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
       // Moves the line from 0..2 to 3..5; the block itself is never opened, so the change must
       // reach the references through the entity.
       entity->transformBy(QyGeMatrix3d::translation(QyGeVector3d(3, 0, 0)));
     },
     5},
    {"erase",
     [](const QyDbObjectId&, const QyDbObjectId& line) {
       QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
       // What remains is the vertical line at x = 0, hence a right edge of 0.
       entity->erase();
     },
     0},
    {"move the origin",
     [](const QyDbObjectId& block, const QyDbObjectId&) {
       QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
       // The insertion point matches the block's origin, so moving the origin to x = -1 shifts the
       // contents by +1 and the edge goes from 2 to 3.
       record->setOrigin(QyGePoint3d(-1, 0, 0));
     },
     3},
};

TEST_F(BlockExplode, CachedExtentsFollowTheBlocksTheyShow) {
  int n = 0;
  for (const BlockContentsChange& row : kBlockContentsChanges) {
    SCOPED_TRACE(row.name);
    CString inner, outer;
    // All rows share one database, so the number gives each row its own pair of blocks (IN0 and
    // OUT0, then IN1 and OUT1) and no change leaks into the next.
    inner.Format(_T("IN%d"), n);
    outer.Format(_T("OUT%d"), n++);
    const QyDbObjectId in = AddBlock(inner);
    const QyDbObjectId line = AddTo(in, NewLine(0, 0, 2, 0));
    // This second line keeps the block from being empty once the erase row has removed the first.
    AddTo(in, NewLine(0, 0, 0, 1));
    const QyDbObjectId out = AddBlock(outer);
    AddTo(out, new QyDbBlockReference(QyGePoint3d(10, 0, 0), in));
    const QyDbObjectId direct = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), in));
    const QyDbObjectId nested = AddToModel(new QyDbBlockReference(QyGePoint3d(0, 0, 0), out));
    const auto maxX = [](const QyDbObjectId& id) {
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      QyDbExtents box;
      EXPECT_EQ(reference->getGeomExtents(box), Qycore::eOk);
      return box.maxPoint().x;
    };
    // Measured once, the second answer comes from the cache.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(maxX(direct), 2);
      EXPECT_EQ(maxX(nested), 12);
    }
    row.change(in, line);
    // The nested check is the harder one: the outer block was not touched, yet the box cached for
    // its reference must go too. For the add row the answers are 5 and 15.
    EXPECT_EQ(maxX(direct), row.maxX);
    EXPECT_EQ(maxX(nested), 10 + row.maxX);
  }
}

// Blocks that hold each other's references are measured once each instead of without end.
TEST_F(BlockExplode, ExtentsEndForBlocksHoldingEachOther) {
  const QyDbObjectId a = AddBlock(_T("A"));
  const QyDbObjectId b = AddBlock(_T("B"));
  AddTo(a, NewLine(0, 0, 1, 0));
  AddTo(a, new QyDbBlockReference(QyGePoint3d(0, 10, 0), b));
  AddTo(b, NewLine(0, 0, 0, 1));
  // Closes the loop: A shows B, and B shows A again.
  AddTo(b, new QyDbBlockReference(QyGePoint3d(10, 0, 0), a));
  QyDbBlockReference reference(QyGePoint3d(0, 0, 0), a);
  QyDbExtents extents;
  ASSERT_EQ(reference.getGeomExtents(extents), Qycore::eOk);
  EXPECT_EQ(extents.minPoint().x, 0);
  // B sits at y = 10 and its line is 1 high, which gives 11. Following A inside B once more would
  // reach a second B at y = 20 and so on upwards, so 11 shows that the walk stopped.
  EXPECT_EQ(extents.maxPoint().y, 11);
  QyDbExtents fit;
  // The best-fit extents walk the same blocks and must end in the same way, as must the limited
  // ones below.
  ASSERT_EQ(reference.geomExtentsBestFit(fit, QyGeMatrix3d::kIdentity), Qycore::eOk);
  EXPECT_EQ(fit.maxPoint().y, 11);
#ifndef KV_SERVER_FAMILY
  QyDbExtents limited;
  ASSERT_EQ(reference.getGeomExtentsLimited(limited), Qycore::eOk);
  EXPECT_EQ(limited.maxPoint().y, 11);
#endif
}

}  // namespace
