// The block reference's explode, extents and grip move against a block in a database: what
// comes out of the block, how the box of a turned block is found, and where the attributes go.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "cadapi/text/tests/TextTestStart.h"

namespace {

// Gives each test a fresh database. The helpers hand back object ids, not pointers: whatever they
// create is closed again before they return, so a test reopens a block or a reference through
// QyDbObjectPointer in the mode it needs.
class BlockReferenceOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Text();
    db = std::make_unique<QyDbDatabase>();
  }
  // Makes an empty block without setting a base point, so block coordinates differ from drawing
  // coordinates just by what the reference does to them.
  QyDbObjectId AddBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    table->close();
    return id;
  }
  // Appends to any block record, model space included. The entity must come from new: once
  // appended it belongs to the database, so it is closed here and callers neither delete it nor go
  // on using their pointer.
  QyDbObjectId AddTo(const QyDbObjectId& block, QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
  // A reference in model space, with one attribute per given position.
  QyDbObjectId AddReference(const QyDbObjectId& block, const QyGePoint3d& at,
                            std::initializer_list<QyGePoint3d> attributes = {},
                            bool lastInvisible = false) {
    // AddTo closes this object, so the attributes are appended through a second opening by id
    // instead of through this pointer.
    auto* reference = new QyDbBlockReference(at, block);
    const QyDbObjectId id = AddTo(db->modelSpace(), reference);
    QyDbObjectPointer<QyDbBlockReference> open(id, QyDb::kForWrite);
    size_t n = 0;
    for (const QyGePoint3d& p : attributes) {
      auto* attribute = new QyDbAttribute(p, _T("VALUE"), _T("TAG"));
      // The counter n moves only when lastInvisible is true, because && stops early otherwise.
      // With three positions it reaches 3 at the third, so that one alone is hidden; with
      // lastInvisible false all stay visible.
      attribute->setInvisible(lastInvisible && ++n == attributes.size());
      EXPECT_EQ(open->appendAttribute(attribute), Qycore::eOk);
      attribute->close();
    }
    return id;
  }
  std::unique_ptr<QyDbDatabase> db;
};

struct Corner {
  double x, y;
};

// Compares x and y only; a wrong z in the extents would pass unnoticed.
void ExpectBox(const QyDbExtents& box, Corner low, Corner high) {
  EXPECT_NEAR(box.minPoint().x, low.x, 1e-9);
  EXPECT_NEAR(box.minPoint().y, low.y, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, high.x, 1e-9);
  EXPECT_NEAR(box.maxPoint().y, high.y, 1e-9);
}

TEST_F(BlockReferenceOperations, AReferenceWithTheNormalDownMirrorsXAndKeepsZ) {
  const QyDbObjectId block = AddBlock(_T("M"));
  QyDbBlockReference reference(QyGePoint3d(10, 0, 0), block);
  reference.setNormal(QyGeVector3d(0, 0, -1));
  reference.setScaleFactors(QyGeScale3d(2, 1, 5));
  QyGePoint3d p(1, 1, 1);
  p.transformBy(reference.blockTransform());
  // The normal (0, 0, -1) turns the object x axis to the world's -x: block x 1 is scaled to 2 and
  // lands at 10 - 2 = 8. Neither the z scale of 5 nor the downward normal touches z, which stays
  // 1.
  EXPECT_NEAR(p.x, 8, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  EXPECT_NEAR(p.z, 1, 1e-12);
}

// Only the visible drawing entities of the block come out, placed; every visible attribute
// becomes one text where it stands, its position kept to the last bit far from the origin.
TEST_F(BlockReferenceOperations, ExplodeGivesThePlacedLineAndOneTextPerVisibleAttribute) {
  const QyDbObjectId block = AddBlock(_T("E"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  auto* hidden = new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 1);
  // Passing 1 hides the circle; explode has to leave it out, as it does the attribute definition
  // added next.
  hidden->setVisibility(1);
  AddTo(block, hidden);
  AddTo(block, new QyDbAttributeDefinition());
  // 1e6 + 0.1 has no exact binary form, so a trip through a transform and back could change its
  // last bits. That is why the text position is compared with EXPECT_EQ further down.
  const QyGePoint3d far(1e6 + 0.1, 0.1, 0);
  const QyDbObjectId id = AddReference(block, QyGePoint3d(5, 5, 0),
                                       {far, QyGePoint3d(2, 2, 0), QyGePoint3d(3, 3, 0)}, true);
  QyArray<void*> pieces;
  {
    // Opening for read is enough, as explode puts its results into the array and not into the
    // block or the reference.
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    ASSERT_EQ(reference->explode(pieces), Qycore::eOk);
  }
  // One line plus two texts. The hidden circle, the attribute definition and the third attribute,
  // which AddReference made invisible, add nothing.
  ASSERT_EQ(pieces.length(), 3);
  // The pieces arrive as untyped pointers to new entities that no database owns. Taking all three
  // into unique_ptr before the first cast check frees them even when an assertion ends the test
  // early.
  std::unique_ptr<QyDbEntity> first(static_cast<QyDbEntity*>(pieces[0]));
  std::unique_ptr<QyDbEntity> second(static_cast<QyDbEntity*>(pieces[1]));
  std::unique_ptr<QyDbEntity> third(static_cast<QyDbEntity*>(pieces[2]));
  // The order is part of the expectation: the block's own entities come first, then the attribute
  // texts in the order they were appended.
  const QyDbLine* line = QyDbLine::cast(first.get());
  ASSERT_NE(line, nullptr);
  // The line (0, 0)-(1, 0) moves by the insertion point (5, 5) to (5, 5)-(6, 5). The attributes
  // are not shifted this way, since they already stand in drawing coordinates.
  EXPECT_NEAR(line->startPoint().x, 5, 1e-12);
  EXPECT_NEAR(line->endPoint().x, 6, 1e-12);
  EXPECT_NEAR(line->endPoint().y, 5, 1e-12);
  const QyDbText* text = QyDbText::cast(second.get());
  ASSERT_NE(text, nullptr);
  EXPECT_NE(QyDbText::cast(third.get()), nullptr);
  EXPECT_EQ(text->position().x, far.x);
  EXPECT_EQ(text->position().y, far.y);
  EXPECT_EQ(text->alignmentPoint().x, far.x);
  EXPECT_EQ(CString(text->textStringConst()), CString(_T("VALUE")));
}

// The box of a block turned by 45 degrees spans all corners of the block's own box.
TEST_F(BlockReferenceOperations, TheExtentsOfATurnedBlockHoldEveryCornerOfItsBox) {
  const QyDbObjectId block = AddBlock(_T("T"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(2, 1, 0)));
  const QyDbObjectId id = AddReference(block, QyGePoint3d(0, 0, 0));
  {
    QyDbObjectPointer<QyDbBlockReference> open(id, QyDb::kForWrite);
    open->setRotation(std::numbers::pi / 4);
  }
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  // h is both sine and cosine of 45 degrees. The box corners (2, 0), (0, 1) and (2, 1) turn to
  // (2h, 2h), (-h, h) and (h, 3h), which gives the box (-h, 0)-(2h, 3h). Turning just the line's
  // two ends would give the smaller (0, 0)-(h, 3h).
  const double h = std::sqrt(0.5);
  for (const bool limited : {false, true}) {
    SCOPED_TRACE(limited);
    QyDbExtents box;
    ASSERT_EQ(limited ? reference->getGeomExtentsLimited(box) : reference->getGeomExtents(box),
              Qycore::eOk);
    ExpectBox(box, {-h, 0}, {2 * h, 3 * h});
  }
}

// Checks both sides of the limit: 300 entities are still measured, 301 are answered with
// eNotApplicable.
TEST_F(BlockReferenceOperations, TheLimitedExtentsMeasureBlocksOfUpTo300Entities) {
  const struct {
    int entities;
    Qycore::ErrorStatus status;
  } rows[] = {{300, Qycore::eOk}, {301, Qycore::eNotApplicable}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.entities);
    CString name;
    name.Format(_T("L%d"), row.entities);
    const QyDbObjectId block = AddBlock(name);
    for (int i = 0; i < row.entities; ++i)
      AddTo(block, new QyDbLine(QyGePoint3d(i, 0, 0), QyGePoint3d(i, 1, 0)));
    const QyDbObjectId id = AddReference(block, QyGePoint3d(0, 0, 0));
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    QyDbExtents box;
    ASSERT_EQ(reference->getGeomExtentsLimited(box), row.status);
    // The lines stand at x = 0 to entities - 1, so 300 of them span 0 to 299. After a refusal the
    // box is not looked at.
    if (row.status == Qycore::eOk) ExpectBox(box, {0, 0}, {row.entities - 1.0, 1});
    // The unlimited call must still measure the block that the limited one refuses: with 301 lines
    // the box ends at x = 300.
    QyDbExtents whole;
    ASSERT_EQ(reference->getGeomExtents(whole), Qycore::eOk);
    ExpectBox(whole, {0, 0}, {row.entities - 1.0, 1});
  }
}

TEST_F(BlockReferenceOperations, OnlyTheInsertionGripMovesTheReference) {
  const QyDbObjectId block = AddBlock(_T("G"));
  const QyGePoint3d far(1e6 + 0.1, 0.1, 2);
  const QyDbObjectId id = AddReference(block, QyGePoint3d(1, 2, 3), {far});
  QyDbObjectId attributeId;
  {
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForWrite);
    attributeId = reference->attributeIds().front();
    QyArray<int> other;
    other.append(1);
    // Index 1 is not a grip of the reference. The call still reports eOk, so the unchanged
    // position is what shows that nothing moved.
    EXPECT_EQ(reference->moveGripPointsAt(other, QyGeVector3d(5, 5, 5)), Qycore::eOk);
    EXPECT_EQ(reference->position().x, 1);
    QyArray<int> insertion;
    insertion.append(0);
    EXPECT_EQ(reference->moveGripPointsAt(insertion, QyGeVector3d(1, 1, 7)), Qycore::eOk);
    EXPECT_EQ(reference->position().x, 2);
    EXPECT_EQ(reference->position().y, 3);
    // The reference itself follows in all three axes, 3 + 7 = 10, unlike its attributes, which
    // keep their z.
    EXPECT_EQ(reference->position().z, 10);
  }
#ifdef KV_SERVER_FAMILY
  // The attributes follow in the plane, to the last bit.
  QyDbObjectPointer<QyDbAttribute> attribute(attributeId, QyDb::kForRead);
  EXPECT_EQ(attribute->position().x, far.x + 1);
  EXPECT_EQ(attribute->position().y, far.y + 1);
  // The offset had a z of 7, yet the attribute stays at its own z of 2.
  EXPECT_EQ(attribute->position().z, far.z);
  EXPECT_EQ(attribute->alignmentPoint().x, far.x + 1);
  EXPECT_EQ(attribute->alignmentPoint().y, far.y + 1);
#endif
}

}  // namespace
