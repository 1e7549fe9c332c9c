// What the server records for the display-change collector when entities of the main drawing
// close after a tracked change, and the rebuilding of one entity's display data.
#include <gtest/gtest.h>

#include "cadapi/database/KvMainDatabase.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvDisplayChange.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "kernel/display/KvDocBase.h"

namespace {

class DisplayChanges : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    RqDisplayManager::destroyInstance();
    manager = RqDisplayManager::getInstance();
  }
  void TearDown() override {
    RqDisplayManager::destroyInstance();
    RegenTest::TearDown();
  }
  void Recolour(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    entity->setColorIndex(3);
  }
  void Erase(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    entity->erase(true);
  }
  RqDisplayManager* manager = nullptr;
};

TEST_F(DisplayChanges, TheMainDrawingsChangesAndErasuresAreRecordedDuringACommand) {
  const QyDbObjectId changed = Add(new RegenLine({10, 10}, {90, 10}));
  const QyDbObjectId erased = Add(new RegenLine({10, 20}, {90, 20}));
  ASSERT_TRUE(RegenModelSpace());
  struct Case {
    const char* name;
    bool main;
    bool tracked;
    size_t modified, deleted;
  };
  const Case cases[] = {
      {"main drawing, tracked", true, true, 1, 1},
      {"main drawing, no command", true, false, 0, 0},
      {"another drawing", false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kv::SetMainDatabase(db.get(), c.main);
    if (c.tracked) manager->commandWillStart();
    Recolour(changed);
    Erase(erased);
    EXPECT_EQ(manager->modified().size(), c.modified);
    EXPECT_EQ(manager->deleted().size(), c.deleted);
    if (c.modified > 0) {
      EXPECT_EQ(*manager->modified().begin(), changed);
    }
    if (c.deleted > 0) {
      EXPECT_EQ(*manager->deleted().begin(), erased);
    }
    // The display data is rebuilt whichever drawing it is.
    EXPECT_FALSE(UnitsOf(changed).empty());
    manager->clear();
    {
      QyDbObjectPointer<QyDbEntity> entity(erased, QyDb::kForWrite, true);
      entity->erase(false);
    }
  }
  Kv::SetMainDatabase(db.get(), false);
}

TEST_F(DisplayChanges, RebuildingOneEntitysDisplayData) {
  EXPECT_FALSE(Kv::addEntityToSearchSpace(nullptr, nullptr, 1));
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  QyDbObjectId space;
  KvDocBase* document = FindDocument(db.get(), space);
  ASSERT_NE(document, nullptr);
  QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForRead);
  ASSERT_EQ(entity.openStatus(), Qycore::eOk);
  EXPECT_TRUE(Kv::addEntityToSearchSpace(entity.object(), document->DisplayHandle(), 1));
  EXPECT_TRUE(Kv::addEntityToSearchSpace(entity.object(), nullptr, 1));
}

}  // namespace
