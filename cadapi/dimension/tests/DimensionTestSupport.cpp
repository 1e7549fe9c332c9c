#include "cadapi/dimension/tests/DimensionTestSupport.h"

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiWorldDraw.h"

int DimensionTest::builds = 0;

namespace {
class StandInBuilder : public KvDimensionBlockFiller {
 public:
  int FillBlock(const QyDbObjectId& block, QyDbDatabase*, QyDbDimension*) override {
    // Counted before the block is opened, so a failed fill counts too.
    ++DimensionTest::builds;
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    if (record.openStatus() != Qycore::eOk) return record.openStatus();
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
    if (record->appendAcDbEntity(line) != Qycore::eOk) {
      // A refused append leaves the line with this function, which must free it; an appended one
      // belongs to the database and is just closed.
      delete line;
      return Qycore::eInvalidInput;
    }
    line->close();
    return KvRb::kNormal;
  }
};
}  // namespace

void DimensionTest::SetUp() {
  DrawTest::SetUp();
  static StandInBuilder standIn;
  m_builder.emplace(&standIn);
  builds = 0;
  standard = db->dimstyle();
  ASSERT_FALSE(standard.isNull());
}

void DimensionTest::TearDown() {
  DrawTest::TearDown();
  m_builder.reset();
}

QyDbObjectId DimensionTest::AddTo(const QyDbObjectId& block, QyDbEntity* entity) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
  QyDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
  entity->close();
  return id;
}

QyDbObjectId DimensionTest::AddToModel(QyDbEntity* entity) {
  return AddTo(db->modelSpace(), entity);
}

QyDbObjectId DimensionTest::AddBlock(LPCTSTR name) {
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

int DimensionTest::CountIn(const QyDbObjectId& block) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  // -1 tells a block that can't be opened from an empty one, which gives 0.
  if (record.openStatus() != Qycore::eOk) return -1;
  QyDbBlockTableRecordIterator* walk = nullptr;
  record->newIterator(walk, true, true);
  int count = 0;
  for (; walk != nullptr && !walk->done(); walk->step(true, true)) ++count;
  delete walk;
  return count;
}

size_t DimensionTest::Drawn(QyDbEntity* entity) {
  // A new owner number per call keeps earlier drawings out of the count.
  ++m_owner;
  Regen(entity, m_owner);
  return UnitsOf(m_owner).size();
}

std::unique_ptr<QyDbEntity> DimensionTest::RoundTrip(const QyDbEntity& entity,
                                                     QyDb::FilerType type) {
  QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
  EXPECT_EQ(entity.dwgOutFields(&filer), Qycore::eOk);
  // Reading must begin where writing began, as one filer serves both.
  filer.Rewind();
  std::unique_ptr<QyDbEntity> back(QyDbEntity::cast(entity.isA()->create()));
  EXPECT_NE(back, nullptr);
  if (back) {
    EXPECT_EQ(back->dwgInFields(&filer), Qycore::eOk);
  }
  return back;
}
