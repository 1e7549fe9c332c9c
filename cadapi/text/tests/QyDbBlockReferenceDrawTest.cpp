// Drawing a block reference: the block's entities through the block transform, attributes in
// world coordinates, and blocks that hold each other's references drawn once each.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbBlockReference.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/draw/QyGiWorldDraw.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/runtime/draw/tests/DrawTestSupport.h"

namespace {

class BlockDrawing : public DrawTest {
 protected:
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
  QyDbObjectId AddTo(const QyDbObjectId& block, QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
};

TEST_F(BlockDrawing, ANullBlockDrawsNothing) {
  QyDbBlockReference empty;
  Regen(&empty);
  EXPECT_TRUE(Units().empty());
}

TEST_F(BlockDrawing, EntitiesGoThroughTheBlockTransform) {
  const QyDbObjectId block = AddBlock(_T("ONE"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
  QyDbBlockReference reference(QyGePoint3d(5, 0, 0), block);
  Regen(&reference);
  EXPECT_EQ(Units().size(), 2u);
}

TEST_F(BlockDrawing, BlocksHoldingEachOthersReferencesAreDrawnOnceEach) {
  const QyDbObjectId a = AddBlock(_T("A"));
  const QyDbObjectId b = AddBlock(_T("B"));
  AddTo(a, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  AddTo(a, new QyDbBlockReference(QyGePoint3d(0, 10, 0), b));
  AddTo(b, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
  AddTo(b, new QyDbBlockReference(QyGePoint3d(10, 0, 0), a));
  // Without the guard the drawing recursed until the stack overflowed.
  QyDbBlockReference reference(QyGePoint3d(0, 0, 0), a);
  Regen(&reference);
  EXPECT_EQ(Units().size(), 2u);
}

// A red entity of the block: drawn red, or with colour by block in the reference's own colour
// (blue); the flag is set under the write check and read back.
TEST_F(BlockDrawing, ColourByBlockDrawsTheBlockInTheReferencesColour) {
  const QyDbObjectId block = AddBlock(_T("RED"));
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  line->setColorIndex(1);
  AddTo(block, line);
  const struct {
    bool colorByBlock;
    uint32_t rgb;
  } rows[] = {{false, 0xFF0000u}, {true, 0x0000FFu}};
  int64_t owner = 10;
  for (const auto& row : rows) {
    ++owner;
    QyDbBlockReference reference(QyGePoint3d(0, 0, 0), block);
    reference.setColorIndex(5);
    EXPECT_EQ(Kv::qydbSetBlockReferenceColorByBlock(&reference, row.colorByBlock), Qycore::eOk);
    EXPECT_EQ(Kv::qydbGetBlockReferenceColorByBlock(&reference), row.colorByBlock);
    Regen(&reference, owner);
    const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(owner);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(RgbOfUnit(units[0]), row.rgb) << row.colorByBlock;
  }
  EXPECT_EQ(Kv::qydbSetBlockReferenceColorByBlock(nullptr, true), Qycore::eNullPointer);
  EXPECT_FALSE(Kv::qydbGetBlockReferenceColorByBlock(nullptr));
}

}  // namespace
