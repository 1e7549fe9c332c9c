// The block definition of an external drawing, made without any drawing module: the block, its
// flags and its path; the origin stays at zero when nothing can be read.
#include "cadapi/global/KvXRefDefBlock.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "platform/testing/FreshProcess.h"

namespace {

struct XRefCase {
  const TCHAR* name;
  const TCHAR* path;
  const TCHAR* stored;  // null: no block is made
};

class XRefDefBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
  }

  std::unique_ptr<QyDbDatabase> db;

  int BlockCount() {
    QyDbSymbolTable* table = nullptr;
    if (db->getBlockTable(table, QyDb::kForRead) != Qycore::eOk) return -1;
    QyDbSymbolTableIterator* iterator = nullptr;
    int count = 0;
    if (table->newIterator(iterator) == Qycore::eOk) {
      for (; !iterator->done(); iterator->step()) ++count;
      delete iterator;
    }
    table->close();
    return count;
  }
};

TEST_F(XRefDefBlock, MakesAMarkedBlockThatKeepsItsPath) {
  KV_IN_FRESH_PROCESS();
  const XRefCase cases[] = {
      {_T(""), _T("part.dwg"), nullptr},
      {_T("Bare"), _T("part.dwg"), _T("part.dwg")},
      {_T("Slash"), _T("xref/part.dwg"), _T("xref/part.dwg")},
      {_T("Back"), _T("xref\\sub\\part.dwg"), _T("xref/sub/part.dwg")},
      {_T("Empty"), _T(""), _T("")},
  };
  for (const XRefCase& c : cases) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    const int before = BlockCount();
    const QyDbObjectId id = Kv::addNewXRefDefBlock(db.get(), c.path, c.name);
    if (c.stored == nullptr) {
      EXPECT_TRUE(id.isNull());
      EXPECT_EQ(BlockCount(), before);
      continue;
    }
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(BlockCount(), before + 1);
    QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForRead);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    const TCHAR* name = nullptr;
    record->getName(name);
    EXPECT_STREQ(name, c.name);
    const TCHAR* path = nullptr;
    ASSERT_EQ(record->pathName(path), Qycore::eOk);
    EXPECT_STREQ(path, c.stored);
    EXPECT_TRUE(record->isFromExternalReference());
    EXPECT_TRUE(record->isFromOverlayReference());
    // No module reads the drawing here: the origin is not taken.
    EXPECT_EQ(record->origin(), QyGePoint3d(0, 0, 0));
  }
}

TEST_F(XRefDefBlock, ASecondCallWithTheNameGivesTheFirstBlockUnchanged) {
  KV_IN_FRESH_PROCESS();
  const QyDbObjectId first = Kv::addNewXRefDefBlock(db.get(), _T("a.dwg"), _T("Part"));
  ASSERT_FALSE(first.isNull());
  const int count = BlockCount();
  EXPECT_EQ(Kv::addNewXRefDefBlock(db.get(), _T("other/b.dwg"), _T("Part")), first);
  EXPECT_EQ(BlockCount(), count);
  QyDbObjectPointer<QyDbBlockTableRecord> record(first, QyDb::kForRead);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  const TCHAR* path = nullptr;
  record->pathName(path);
  EXPECT_STREQ(path, _T("a.dwg"));
}

TEST_F(XRefDefBlock, AnOrdinaryBlockOfTheNameIsReturnedUnmarked) {
  KV_IN_FRESH_PROCESS();
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* block = new QyDbBlockTableRecord();
  block->setName(_T("Plain"));
  QyDbObjectId plain;
  ASSERT_EQ(table->add(plain, block), Qycore::eOk);
  block->close();
  table->close();
  EXPECT_EQ(Kv::addNewXRefDefBlock(db.get(), _T("p.dwg"), _T("Plain")), plain);
  QyDbObjectPointer<QyDbBlockTableRecord> record(plain, QyDb::kForRead);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  EXPECT_FALSE(record->isFromExternalReference());
}

}  // namespace
