// The block reference: the block transform, its decomposition, accessors, grips, snap and
// filing of the block id.
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/tests/TextTestStart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Most references here are plain local objects that never join the database. They reach their
// block through its id alone, so the block must exist in db before blockTransform can read its
// base point.
class BlockReference : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Text();
    db = std::make_unique<QyDbDatabase>();
  }
  // A new named block with a base point.
  QyDbObjectId AddBlock(LPCTSTR name, const QyGePoint3d& base) {
    // The table and the new block are both closed again before the id is returned, because
    // blockTransform later opens the block by that id.
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    block->setOrigin(base);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    table->close();
    return id;
  }
  std::unique_ptr<QyDbDatabase> db;
};

// Meant for computed coordinates: each axis may be off by 1e-9, so this does not prove that a
// value was kept to the last bit.
void ExpectPoint(const QyGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// Where block point (1, 0, 0) lands for a reference at (5, 6, 0).
struct TransformCase {
  const char* name;
  QyGeVector3d normal;
  QyGeScale3d scale;
  // In radians, as the pi / 2 of the turned case shows.
  double rotation;
  QyGePoint3d base;
  QyGePoint3d expected;
};

TEST_F(BlockReference, TheBlockTransformPlacesBlockPoints) {
  // Two rows traced: "scaled and turned" takes (1, 0) to (2, 0), turns it to (0, 2) and adds (5,
  // 6), giving (5, 8); the y scale of 3 has nothing to act on. "Base point subtracted" starts with
  // 1 - 1 = 0, so the point lands on the insertion point itself.
  const TransformCase cases[] = {
      {"plain", {0, 0, 1}, {1, 1, 1}, 0, {0, 0, 0}, {6, 6, 0}},
      {"normal down mirrors X", {0, 0, -1}, {1, 1, 1}, 0, {0, 0, 0}, {4, 6, 0}},
      {"Z scale takes no part", {0, 0, 1}, {1, 1, 5}, 0, {0, 0, 0}, {6, 6, 0}},
      {"scaled and turned", {0, 0, 1}, {2, 3, 1}, std::numbers::pi / 2, {0, 0, 0}, {5, 8, 0}},
      {"base point subtracted", {0, 0, 1}, {1, 1, 1}, 0, {1, 0, 0}, {5, 6, 0}},
  };
  int n = 0;
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    CString name;
    // A fresh name per case, B0 to B4, keeps the blocks apart in the one table; each has its own
    // base point.
    name.Format(_T("B%d"), n++);
    const QyDbObjectId block = AddBlock(name, c.base);
    QyDbBlockReference reference(QyGePoint3d(5, 6, 0), block);
    reference.setNormal(c.normal);
    reference.setScaleFactors(c.scale);
    reference.setRotation(c.rotation);
    QyGePoint3d p(1, 0, 0);
    p.transformBy(reference.blockTransform());
    ExpectPoint(p, c.expected.x, c.expected.y, c.expected.z);
  }
  // A block that cannot be opened gives the identity.
  QyDbBlockReference loose(QyGePoint3d(5, 6, 0), QyDbObjectId());
  // Even the insertion point (5, 6) is dropped with a null block id, so the point stays where it
  // was.
  QyGePoint3d p(1, 0, 0);
  p.transformBy(loose.blockTransform());
  ExpectPoint(p, 1, 0, 0);
}

TEST_F(BlockReference, SetBlockTransformDecomposesUniformScalesAndRefusesShears) {
  QyDbBlockReference reference;
  // The product acts from right to left: scale by 2, turn by 90 degrees, then move by (3, 4).
  // Since the move comes last, it is neither scaled nor turned and must come back as the position.
  const QyGeMatrix3d m =
      QyGeMatrix3d::translation(QyGeVector3d(3, 4, 0)) *
      QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d(0, 0, 1), QyGePoint3d(0, 0, 0)) *
      QyGeMatrix3d::scaling(2.0, QyGePoint3d(0, 0, 0));
  ASSERT_EQ(reference.setBlockTransform(m), Qycore::eOk);
  EXPECT_NEAR(reference.scaleFactors().sx, 2, 1e-12);
  EXPECT_NEAR(reference.scaleFactors().sy, 2, 1e-12);
  // The matrix scales z by 2 as well, but the decomposition reports 1, in line with the block
  // transform, where the z scale takes no part.
  EXPECT_DOUBLE_EQ(reference.scaleFactors().sz, 1);
  EXPECT_NEAR(reference.rotation(), std::numbers::pi / 2, 1e-12);
  ExpectPoint(reference.position(), 3, 4, 0);

  // The x axis (1, 0, 0) and the y axis (1, 1, 0) are not perpendicular, and no rotation with
  // scale factors can express that.
  QyGeMatrix3d shear;
  shear.setCoordSystem(QyGePoint3d(9, 9, 9), QyGeVector3d(1, 0, 0), QyGeVector3d(1, 1, 0),
                       QyGeVector3d(0, 0, 1));
  EXPECT_EQ(reference.setBlockTransform(shear), Qycore::eInvalidInput);
  // The shear's origin is (9, 9, 9). Finding (3, 4, 0) here shows that a refused matrix leaves the
  // position from the earlier call alone.
  ExpectPoint(reference.position(), 3, 4, 0);
}

TEST_F(BlockReference, GripsSnapAndTheInnerId) {
  const QyDbObjectId block = AddBlock(_T("B"), QyGePoint3d(0, 0, 0));
  QyDbBlockReference reference(QyGePoint3d(1, 2, 0), block);
  EXPECT_EQ(reference.GetInnerId(), block);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  reference.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 1);
  ExpectPoint(grips[0], 1, 2, 0);
  QyArray<int> zero;
  // The single grip has index 0, and moving it by (1, 1) carries the insertion point from (1, 2)
  // to (2, 3).
  zero.append(0);
  reference.moveGripPointsAt(zero, QyGeVector3d(1, 1, 0));
  ExpectPoint(reference.position(), 2, 3, 0);
#ifndef KV_SERVER_FAMILY
  QyArray<QyGePoint3d> snaps;
  // The insertion snap has to report the moved point, not the one the reference was built with.
  reference.getOsnapPoints(QyDb::kOsModeIns, 0, QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), snaps,
                           ids);
  ASSERT_EQ(snaps.length(), 1);
  ExpectPoint(snaps[0], 2, 3, 0);
#endif
}

TEST_F(BlockReference, FilingKeepsTheFieldsAndTheBlock) {
  const QyDbObjectId block = AddBlock(_T("B"), QyGePoint3d(0, 0, 0));
  QyDbBlockReference out(QyGePoint3d(1, 2, 3), block);
  out.setScaleFactors(QyGeScale3d(2, 3, 4));
  // 7.5 is more than a full turn of about 6.283. It has to come back as 7.5 and not reduced to
  // about 1.217.
  out.setRotation(7.5);
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(out.dwgOutFields(&filer), Qycore::eOk);
  // Writing and reading share one filer, so it has to go back to its first item before the read.
  filer.Rewind();
  QyDbBlockReference back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  ExpectPoint(back.position(), 1, 2, 3);
  // The z scale is filed although the block transform makes no use of it.
  EXPECT_DOUBLE_EQ(back.scaleFactors().sz, 4);
  EXPECT_DOUBLE_EQ(back.rotation(), 7.5);
  EXPECT_EQ(back.blockTableRecord(), block);
}

// The attribute count of the deep-clone road comes from the data: on a chain whose next items
// are of another kind a read did not move, and a count of two thousand million ran for as
// long as it said.
TEST_F(BlockReference, ADeepCloneAttributeCountBeyondTheItemsLeftEndsTheRead) {
  const QyDbObjectId block = AddBlock(_T("B"), QyGePoint3d(0, 0, 0));
  const QyDbBlockReference out(QyGePoint3d(1, 2, 3), block);
  QyDbDwgFiler filer(QyDb::kDeepCloneFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(out.dwgOutFields(&filer), Qycore::eOk);
  resbuf* last = filer.firstItem();
  while (last->rbnext != nullptr) last = last->rbnext;
  // The reference has no attributes, so the count is the last item written. This check guards the
  // next line: if the filing order changed, the test would otherwise overwrite some other field.
  ASSERT_EQ(last->restype, 1071);  // the attribute count
  // 2147483647, the largest signed 32-bit value.
  last->resval.rlong = 0x7FFFFFFF;
  // Keeps the chain from simply ending after the count. The read then meets an item that is there
  // but is of the wrong kind, which is the case where it would not move forward.
  filer.writeDouble(1);  // an item of another kind
  filer.Rewind();
  QyDbBlockReference back;
  EXPECT_EQ(back.dwgInFields(&filer), Qycore::eInvalidInput);
}

}  // namespace
