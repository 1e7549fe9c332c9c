// The dimension base: the lazily rebuilt block, the private database, drawing, extents,
// explode, the placement transform, cloning and filing.
#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

using Dimension = DimensionTest;

// What the traits said about points while the block's entity drew itself.
int g_seenMode = -1;
double g_seenSize = -1;

// Puts one entity into the block that notes the point display its drawing is given.
class PointProbeBuilder : public KvDimensionBlockFiller {
 public:
  // Filling the block only stores the probe. The lambda runs later, when the dimension draws its
  // block, and copies the traits in force at that moment into the two globals.
  int FillBlock(const QyDbObjectId& block, QyDbDatabase*, QyDbDimension*) override {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    auto* probe = new DrawTestEntity();
    probe->draw = [](QyGiWorldDraw* draw) {
      g_seenMode = draw->subEntityTraits().pointDisplayMode();
      g_seenSize = draw->subEntityTraits().pointSize();
    };
    record->appendAcDbEntity(probe);
    // The appended entity belongs to the block record from here on; it is closed, not deleted.
    probe->close();
    return Qycore::eOk;
  }
};

// Makes a horizontal dimension over the points (0, 0, 0) and (10, 0, 0), its line passing through
// (5, 3, 0). The result is a raw pointer that the callers hand on to AddToModel or AddTo. A null
// style id is accepted too.
QyDbRotatedDimension* NewRotated(const QyDbObjectId& style) {
  return new QyDbRotatedDimension(0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0),
                                  QyGePoint3d(5, 3, 0), _T(""), style);
}

// The dimension is open for read only, and the first draw still gives it a block. The second draw
// yields the same result while builds stays at 1, so it reuses that block.
TEST_F(Dimension, ADimensionMadeByCodeBuildsItsBlockAtItsFirstDrawOnly) {
  const QyDbObjectId id = AddToModel(NewRotated(standard));
  QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
  EXPECT_TRUE(dim->needsRebuild());
  EXPECT_TRUE(dim->dimBlockId().isNull());
  EXPECT_EQ(Drawn(dim.object()), 1u);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(dim->dimBlockId().isNull());
  EXPECT_EQ(Drawn(dim.object()), 1u);
  EXPECT_EQ(builds, 1);
}

TEST_F(Dimension, OneReadFromAFileKeepsTheBlockItWasReadWith) {
  const QyDbObjectId block = AddBlock(_T("*D1"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 4, 0)));
  QyDbObjectId id;
  {
    // The guard has to cover both the construction and the later Change: under it a new dimension
    // starts without the flag, and the close inside Change clears the flag again. It ends before
    // the draw, which then happens as in normal use.
    KvSetCallReadOpt reading;
    auto* dim = NewRotated(standard);
    EXPECT_FALSE(dim->needsRebuild());
    id = AddToModel(dim);
    // The reader's setters raise the flag; the close during the read clears it again.
    Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
      d->setDimBlockId(block);
      d->setTextPosition(QyGePoint3d(1, 1, 0));
      EXPECT_TRUE(d->needsRebuild());
    });
  }
  QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
  EXPECT_FALSE(dim->needsRebuild());
  EXPECT_EQ(Drawn(dim.object()), 1u);
  // No build took place, so the one thing drawn is the line put into *D1 above.
  EXPECT_EQ(builds, 0);
}

TEST_F(Dimension, AnOrdinateDimensionKeepsItsBlockEvenWhenForced) {
  const QyDbObjectId block = AddBlock(_T("*D2"));
  auto* ordinate = new QyDbOrdinateDimension(true, QyGePoint3d(1, 1, 0), QyGePoint3d(5, 5, 0),
                                             nullptr, standard);
  ordinate->setDimBlockId(block);
  const QyDbObjectId id = AddToModel(ordinate);
  Change<QyDbOrdinateDimension>(id, [&](QyDbOrdinateDimension* d) {
    // Forcing reports success, yet no filler runs and the block id stays. A caller therefore
    // cannot take eOk as proof that a block was rebuilt.
    EXPECT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    EXPECT_EQ(d->dimBlockId(), block);
    EXPECT_FALSE(d->needsRebuild());
  });
  EXPECT_EQ(builds, 0);
}

// A refused rebuild leaves the placement where it was; in a drag the dimension takes the
// "DIMSTYLE" of its own database.
TEST_F(Dimension, WithoutAStyleTheRebuildIsRefusedOutsideADragOnly) {
  const QyDbObjectId id = AddToModel(NewRotated(QyDbObjectId()));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
#ifndef KV_SERVER_FAMILY
    // The database gave the new dimension its current style.
    EXPECT_EQ(d->dimensionStyle(), standard);
#endif
    // Adding the dimension may have filled in a style, so the null id has to be set again to reach
    // the case without one.
    d->setDimensionStyle(QyDbObjectId());
    // The position and the rotation get values a rebuild would not leave behind. The refused call
    // must keep (5, 6, 0) and 1.0, while the accepted one puts the position back to the origin.
    d->setDimBlockPosition(QyGePoint3d(5, 6, 0));
    d->setDimBlockRotation(1.0);
    EXPECT_EQ(d->recomputeDimBlock(true), Qycore::eNotApplicable);
    EXPECT_EQ(d->dimBlockPosition(), QyGePoint3d(5, 6, 0));
    EXPECT_EQ(d->dimBlockRotation(), 1.0);
    EXPECT_EQ(builds, 0);
    {
      // The drag lasts as long as this object, so the checks after the brace look at what the
      // rebuild left behind once the drag is over.
      KvSetDraging dragging;
      EXPECT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    }
    // The style found during the drag is stored in the dimension and not just used for that one
    // build.
    EXPECT_EQ(d->dimensionStyle(), standard);
    EXPECT_EQ(d->dimBlockPosition(), QyGePoint3d(0, 0, 0));
    EXPECT_EQ(builds, 1);
  });
}

// A dimension on the stack has no database to hold its block. The first draw makes a private one,
// and the draw that is handed a real database builds the block again there and drops the private
// one. That makes two builds, one for each database.
TEST_F(Dimension, OutsideADatabaseItDrawsFromAPrivateDatabaseUntilDrawnWithOne) {
  QyDbRotatedDimension dim(0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0),
                           _T(""), standard);
  EXPECT_EQ(Drawn(&dim), 1u);
  ASSERT_NE(dim.dimensionImp()->m_privateDatabase, nullptr);
  // The id is read before the second draw, because that draw replaces both the block and the
  // database this id belongs to.
  const QyDbObjectId privateBlock = dim.dimBlockId();
  EXPECT_EQ(privateBlock.database(), dim.dimensionImp()->m_privateDatabase);
#ifndef KV_SERVER_FAMILY
  // The 7 given here is the number UnitsOf is asked about below, which keeps the output of the
  // second draw apart from that of the first.
  writer->ReInitOpt(7);
  EXPECT_TRUE(dim.worldDrawEx(draw.get(), db.get()));
  EXPECT_EQ(dim.dimensionImp()->m_privateDatabase, nullptr);
  EXPECT_EQ(dim.dimBlockId().database(), db.get());
  EXPECT_EQ(UnitsOf(7).size(), 1u);
  EXPECT_EQ(builds, 2);
#endif
}

#ifndef KV_SERVER_FAMILY
TEST_F(Dimension, ALayerChangeNeverMarksTheBlockAColourChangeDoes) {
  const QyDbObjectId id = AddToModel(NewRotated(standard));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    // A dimension made by code starts with the flag raised. It is lowered here, since otherwise
    // the check after the layer changes could not tell whether they had raised it.
    d->SetUpDimBlock(false);
    EXPECT_EQ(d->setLayer(db->zeroLayerId()), Qycore::eOk);
    // The layer can be set by id or by name, and both ways have to leave the flag alone.
    EXPECT_EQ(d->setLayer(_T("0")), Qycore::eOk);
    EXPECT_FALSE(d->needsRebuild());
    EXPECT_EQ(d->setColorIndex(3), Qycore::eOk);
    EXPECT_TRUE(d->needsRebuild());
  });
}
#endif

// Instead of building again, the transform is folded into the block's rotation, scale and
// position, while the definition points are transformed themselves.
TEST_F(Dimension, TheBaseTransformMovesTheBlockWithoutRebuildingIt) {
  QyDb3PointAngularDimension dim(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0),
                                 QyGePoint3d(1, 1, 0), nullptr, standard);
  dim.setDimBlockRotation(5.0);
  dim.setDimBlockPosition(QyGePoint3d(1, 0, 0));
  // The scaling applies first, then the quarter turn, both about the origin. The block position
  // (1, 0, 0) becomes (2, 0, 0) and then (0, 2, 0), hence the 2 in y; the first extension point
  // takes the same path.
  const QyGeMatrix3d m =
      QyGeMatrix3d::rotation(KvBase::kPI / 2, QyGeVector3d(0, 0, 1)) * QyGeMatrix3d::scaling(2.0);
  ASSERT_EQ(dim.transformBy(m), Qycore::eOk);
  EXPECT_FALSE(dim.needsRebuild());
  // The sum is about 6.57, more than a full turn, and is kept as it is: the block rotation is not
  // brought back into one turn.
  EXPECT_NEAR(dim.dimBlockRotation(), 5.0 + KvBase::kPI / 2, 1e-12);
  EXPECT_NEAR(dim.dimBlockScale().sx, 2, 1e-12);
  EXPECT_NEAR(dim.dimBlockScale().sz, 2, 1e-12);
  EXPECT_NEAR(dim.dimBlockPosition().y, 2, 1e-12);
  EXPECT_NEAR(dim.centerPoint().x, 0, 1e-12);
  EXPECT_NEAR(dim.xLine1Point().y, 2, 1e-12);
}

// A copy carries no block: it keeps its needs-rebuild flag, so it draws after all.
TEST_F(Dimension, ACloneStartsWithoutABlockAndBuildsOneWhenDrawn) {
  QyDbRotatedDimension dim(0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0),
                           _T("<>"), standard);
  // The original has to own a block first, or the null block id of the copy would prove nothing.
  Drawn(&dim);
  ASSERT_FALSE(dim.dimBlockId().isNull());
  // The clone is in no database, so the test owns it and the unique_ptr deletes it.
  std::unique_ptr<QyDbRotatedDimension> copy(QyDbRotatedDimension::cast(dim.clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->dimBlockId().isNull());
  EXPECT_TRUE(copy->needsRebuild());
  EXPECT_EQ(Drawn(copy.get()), 1u);
}

// Undo keeps the block id, so that an undone dimension finds its block again; a copy loses it.
TEST_F(Dimension, FilingKeepsTheBlockIdForFilesAndUndoButNotForCopies) {
  const QyDbObjectId block = AddBlock(_T("*D3"));
  QyDbRotatedDimension dim(0.5, QyGePoint3d(1, 2, 3), QyGePoint3d(4, 5, 6), QyGePoint3d(7, 8, 9),
                           _T("text"), standard);
  // The values from here on differ from what a new dimension holds, so a field lost in filing
  // shows up as its default. For example, the scale in y would come back as 1 and not 3.
  dim.setDimBlockId(block);
  dim.setDimBlockPosition(QyGePoint3d(1, 1, 0));
  dim.setDimBlockScale(QyGeScale3d(2, 3, 4));
  dim.setTextAttachment(QyDbMText::kTopLeft);
  dim.setTextLineSpacingFactor(1.5);
  dim.setElevation(2.5);
  dim.useSetTextPosition();
  const struct {
    QyDb::FilerType type;
    bool keepsBlock;
  } rows[] = {{QyDb::kFileFiler, true}, {QyDb::kUndoFiler, true}, {QyDb::kCopyFiler, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    // RoundTrip hands back a separate entity that the test owns. The filer type passed in is the
    // one thing that changes between rows, so a different outcome can come from nothing else.
    std::unique_ptr<QyDbEntity> back = RoundTrip(dim, row.type);
    auto* read = QyDbRotatedDimension::cast(back.get());
    ASSERT_NE(read, nullptr);
    // The block id alone depends on the kind of filer. The placement fields checked next come back
    // in every row, even in the copy that has lost its block.
    EXPECT_EQ(read->dimBlockId() == block, row.keepsBlock);
    EXPECT_EQ(read->dimBlockScale().sy, 3);
    EXPECT_EQ(read->dimBlockPosition(), QyGePoint3d(1, 1, 0));
    EXPECT_EQ(read->textAttachment(), QyDbMText::kTopLeft);
    EXPECT_EQ(read->textLineSpacingFactor(), 1.5);
    // The elevation is a field of its own: it returns as 2.5 although the definition points have z
    // values of 3, 6 and 9.
    EXPECT_EQ(read->elevation(), 2.5);
    EXPECT_FALSE(read->isUsingDefaultTextPosition());
    EXPECT_EQ(read->dimensionText(), CString(_T("text")));
    EXPECT_EQ(read->dimensionStyle(), standard);
    EXPECT_EQ(read->rotation(), 0.5);
    EXPECT_EQ(read->dimLinePoint(), QyGePoint3d(7, 8, 9));
  }
}

TEST_F(Dimension, ADeepCloneThatFailsSaysSo) {
  const QyDbObjectId id = AddToModel(NewRotated(standard));
  QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
  QyDbIdMapping mapping;
  // Starting from null lets the last check show that the failed call left no half-made object for
  // the caller to release.
  QyDbObject* clone = nullptr;
  // The null owner takes no clone.
  EXPECT_NE(dim->deepClone(nullptr, clone, mapping), Qycore::eOk);
  EXPECT_EQ(clone, nullptr);
}

TEST_F(Dimension, ExtentsAndExplodeGoThroughThePlacedBlock) {
  auto* made = NewRotated(standard);
  const QyDbObjectId id = AddToModel(made);
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    // The rebuild has to come before the placement is set, because a rebuild puts the block
    // position back to the origin.
    ASSERT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    d->setDimBlockPosition(QyGePoint3d(0, 5, 0));
    d->setDimBlockRotation(KvBase::kPI / 2);
  });
  QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
  QyDbExtents extents;
  ASSERT_EQ(dim->getGeomExtents(extents), Qycore::eOk);
  // The block holds a line from (0, 0, 0) to (10, 0, 0). The quarter turn stands it upright and
  // the position lifts it by 5, so a point (x, 0) lands on (0, 5 + x) and y runs from 5 to 15.
  EXPECT_NEAR(extents.minPoint().y, 5, 1e-9);
  EXPECT_NEAR(extents.maxPoint().y, 15, 1e-9);
  EXPECT_NEAR(extents.maxPoint().x, 0, 1e-9);
  QyArray<void*> pieces;
  ASSERT_EQ(dim->explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  // The array holds untyped pointers, so each goes back to QyDbEntity before cast checks its
  // class. The pieces belong to the caller, and the unique_ptr takes this one over.
  std::unique_ptr<QyDbLine> line(QyDbLine::cast(static_cast<QyDbEntity*>(pieces[0])));
  ASSERT_NE(line, nullptr);
  ExpectPoint(line->startPoint(), 0, 5, 0);
  ExpectPoint(line->endPoint(), 0, 15, 0);

  // Without a block the two calls differ: the extents report eInvalidInput, whereas explode
  // succeeds and adds no pieces.
  QyDbRotatedDimension loose;
  EXPECT_EQ(loose.getGeomExtents(extents), Qycore::eInvalidInput);
  QyArray<void*> none;
  EXPECT_EQ(loose.explode(none), Qycore::eOk);
  EXPECT_TRUE(none.isEmpty());
}

// A dimension caches the extents of its block: a change to the block made them stale, and
// zooms to the extents went to the old box.
TEST_F(Dimension, CachedExtentsFollowAChangeOfTheBlock) {
  auto* made = NewRotated(standard);
  const QyDbObjectId id = AddToModel(made);
  Change<QyDbRotatedDimension>(
      id, [&](QyDbRotatedDimension* d) { ASSERT_EQ(d->recomputeDimBlock(true), Qycore::eOk); });
  QyDbObjectId block;
  double before = 0;
  {
    QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
    QyDbExtents extents;
    // This first request fills the cache. Without it there would be no old box to go stale, and
    // the test would pass for the wrong reason.
    ASSERT_EQ(dim->getGeomExtents(extents), Qycore::eOk);
    before = extents.maxPoint().x;
    block = dim->dimBlockId();
  }
  {
    // The block is changed directly and the dimension is not touched, so the cache has to notice
    // the change through the block. The record closes at the end of this scope, before the extents
    // are asked for again.
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    auto* far = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(before + 50, 0, 0));
    ASSERT_EQ(record->appendAcDbEntity(far), Qycore::eOk);
    far->close();
  }
  QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
  QyDbExtents extents;
  ASSERT_EQ(dim->getGeomExtents(extents), Qycore::eOk);
  // The new line reaches before + 50. With a box that ended at 10 it ends at 60, clearly past the
  // limit of 50, while the stale box would fail.
  EXPECT_GT(extents.maxPoint().x, before + 40);
}

TEST_F(Dimension, PointsInTheBlockAreDrawnWithMode0AndSize0) {
  PointProbeBuilder builder;
  // Declared after the builder it points to, so it is destroyed first and never outlives it.
  KvScopedDimensionBlockFiller probing(&builder);
  // These values stand for the display settings outside the block. They must be hidden while the
  // block draws and be back in place afterwards, so they differ from 0 and 0.0.
  traits->SetPointDisplay(3, 5.0);
  const QyDbObjectId id = AddToModel(NewRotated(standard));
  QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
  Drawn(dim.object());
  EXPECT_EQ(g_seenMode, 0);
  EXPECT_EQ(g_seenSize, 0.0);
  EXPECT_EQ(traits->pointDisplayMode(), 3);
  EXPECT_EQ(traits->pointSize(), 5.0);
}

TEST_F(Dimension, MirroringThroughOnePointIsRefused) {
  QyDbRotatedDimension dim;
  // Two equal points give no direction for a mirror line, so the call is refused with an error.
  EXPECT_EQ(dim.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
}

#ifndef KV_SERVER_FAMILY
TEST_F(Dimension, MoveTextIsAskedOfTheStyleNotOfTheOverride) {
  QyDbRotatedDimension dim;
  EXPECT_FALSE(dim.IsMoveText());
  dim.setDimensionStyle(standard);
  // The dimension refers to its style by id, so a change to the record counts at once, without
  // setting the style again.
  Change<QyDbDimStyleTableRecord>(standard,
                                  [](QyDbDimStyleTableRecord* s) { s->SetDimVarInt(279, 1); });
  EXPECT_TRUE(dim.IsMoveText());
  // The override 0 wins in dimtmove(), but IsMoveText still follows the 1 in the style. The two
  // answers differ on purpose here.
  dim.setDimtmove(0);
  EXPECT_EQ(dim.dimtmove(), 0);
  EXPECT_TRUE(dim.IsMoveText());
}

// The dimension in the block definition keeps drawing its block after the exploded copy is
// edited and rebuilt: the copy's first rebuild makes a block of its own.
TEST_F(Dimension, AnExplodedDimensionRebuildsIntoABlockOfItsOwn) {
  const QyDbObjectId definition = AddBlock(_T("HOLDER"));
  const QyDbObjectId inner = AddTo(definition, NewRotated(standard));
  QyDbObjectId innerBlock;
  Change<QyDbRotatedDimension>(inner, [&](QyDbRotatedDimension* d) {
    ASSERT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    innerBlock = d->dimBlockId();
  });
  ASSERT_EQ(CountIn(innerBlock), 1);
  // The reference sits at x = 100, so the exploded copy has its block position there and its
  // second extension point moves from 10 to 110. Until it is edited, the copy shares the block of
  // the original.
  QyDbBlockReference reference(QyGePoint3d(100, 0, 0), definition);
  QyArray<void*> pieces;
  ASSERT_EQ(reference.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  const QyDbObjectId copyId = AddToModel(static_cast<QyDbEntity*>(pieces[0]));
  Change<QyDbRotatedDimension>(copyId, [&](QyDbRotatedDimension* d) {
    EXPECT_EQ(d->dimBlockId(), innerBlock);
    EXPECT_NEAR(d->dimBlockPosition().x, 100, 1e-12);
    EXPECT_NEAR(d->xLine2Point().x, 110, 1e-12);
    EXPECT_FALSE(d->needsRebuild());
    d->setDimensionText(_T("edited"));
    // The rebuild is not forced: the new text has raised the flag, and that alone makes it run.
    ASSERT_EQ(d->recomputeDimBlock(false), Qycore::eOk);
    EXPECT_NE(d->dimBlockId(), innerBlock);
    EXPECT_FALSE(d->dimBlockId().isNull());
  });
  // The shared block still holds its one entity, so the rebuild neither emptied it nor added to
  // it.
  EXPECT_EQ(CountIn(innerBlock), 1);
}
#endif

TEST_F(Dimension, TheSharedFieldsAreStoredAsGiven) {
  QyDbRotatedDimension dim;
  EXPECT_TRUE(dim.isUsingDefaultTextPosition());
  EXPECT_EQ(dim.textAttachment(), QyDbMText::kBottomCenter);
  EXPECT_EQ(dim.textLineSpacingStyle(), QyDb::kAtLeast);
  EXPECT_EQ(dim.textLineSpacingFactor(), 1.0);
  EXPECT_EQ(dim.dimBlockScale().sx, 1.0);
  // Storing a text position does not make the dimension use it. The switch is separate and changes
  // only through useSetTextPosition and useDefaultTextPosition.
  dim.setTextPosition(QyGePoint3d(1, 2, 0));
  EXPECT_TRUE(dim.isUsingDefaultTextPosition());
  dim.useSetTextPosition();
  EXPECT_FALSE(dim.isUsingDefaultTextPosition());
  dim.useDefaultTextPosition();
  EXPECT_TRUE(dim.isUsingDefaultTextPosition());
  dim.setTextRotation(0.25);
  dim.setHorizontalRotation(0.5);
  EXPECT_EQ(dim.textRotation(), 0.25);
  EXPECT_EQ(dim.horizontalRotation(), 0.5);
#ifndef KV_SERVER_FAMILY
  // The text is handed over as 16-bit units, so the terminating 0 has to be part of the array.
  const unsigned short wide[] = {'a', 'b', 0};
  dim._setDimensionText(wide);
  EXPECT_EQ(dim.dimensionText(), CString(_T("ab")));
  EXPECT_TRUE(dim.isDimension());
#endif
}

}  // namespace
