// The server database's background object: made by the installed factory at every build of
// the default contents (reset, read), kept closed under its id, and out of the way of the
// handles a file brings.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ios>
#include <memory>
#include <vector>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// The handle the first object a file brings may well carry: the one a plain add after the
// build would have taken.
const QyDbHandle kFileHandle(0x6001, 0);

// Reads by adding one entity under kFileHandle, noting the background object it found.
class FileModule : public ITeigha {
 public:
  Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const char*, int, bool, const char*,
                                  Qycore::ReadContent,
                                  std::function<KvStringA(const KvStringA&)>) override {
    seen = database->getBackgroundObjectId();
    auto* entity = new QyDbEntity();
    {
      CSetObjectFixHandle fixed(entity, kFileHandle, database->imp());
      if (database->addQyDbObject(entity) != Qycore::eOk) {
        delete entity;
        return Qycore::eInvalidInput;
      }
    }
    read = entity->objectId();
    entity->close();
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const char*, const void*, const char*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    return Qycore::eOk;
  }
  bool ImportDWF(QyDbDatabase*, const char*, unsigned long*) override { return true; }
  bool ExportPdf(QyDbDatabase*, const char*, const char*, const char*, const char*, const char*,
                 const char*, double, double, bool) override {
    return true;
  }
  void initKvbin() override {}

  QyDbObjectId seen;
  QyDbObjectId read;
};

class BackgroundObject : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    db = std::make_unique<QyDbDatabase>(GetParam(), false);
  }
  void TearDown() override {
    db.reset();
    ITeigha::Uinit();
  }
  // A factory counting its calls and keeping what it made.
  std::function<QyDbEntity*()> Counting() {
    return [this] {
      made.push_back(new QyDbEntity());
      return made.back();
    };
  }
  // The background object, checked to be the factory's last entity, in this database, closed.
  void ExpectBackgroundOfLastCall() {
    const QyDbObjectId id = db->getBackgroundObjectId();
    ASSERT_TRUE(id.isValid());
    ASSERT_FALSE(made.empty());
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    EXPECT_EQ(entity.object(), made.back());
    EXPECT_EQ(entity->database(), db.get());
  }

  std::unique_ptr<QyDbDatabase> db;
  std::vector<QyDbEntity*> made;
};

TEST_P(BackgroundObject, OnlyABuildAfterTheFactoryIsInstalledMakesOne) {
  // Built before any factory: none, and installing one makes none by itself.
  EXPECT_TRUE(db->getBackgroundObjectId().isNull());
  db->initCreateBackgroundObject(Counting());
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(db->getBackgroundObjectId().isNull());

  // Each reset: exactly one call, a fresh object, the drawing unmodified and nothing to undo.
  QyDbObjectId previous;
  for (int reset = 1; reset <= 2; ++reset) {
    SCOPED_TRACE(reset);
    db->imp()->ReInit();
    EXPECT_EQ(made.size(), size_t(reset));
    ExpectBackgroundOfLastCall();
    EXPECT_NE(db->getBackgroundObjectId(), previous);
    previous = db->getBackgroundObjectId();
    EXPECT_FALSE(db->imp()->IsModifyed());
    EXPECT_TRUE(db->imp()->GetLastAddEntityId().isNull());
  }
}

TEST_P(BackgroundObject, ItTakesNoHandleAFileMayBring) {
  db->initCreateBackgroundObject(Counting());
  db->imp()->ReInit();
  ASSERT_TRUE(db->getBackgroundObjectId().isValid());
  QyDbDatabase plain(GetParam(), false);
  plain.imp()->ReInit();
  // The drawing's handles in use are those of a database without one.
  for (uint32_t low = 1; low <= 0x6001; ++low) {
    QyDbObjectId mine;
    QyDbObjectId theirs;
    const QyDbHandle handle(low, 0);
    ASSERT_EQ(db->getAcDbObjectId(mine, false, handle) == Qycore::eOk,
              plain.getAcDbObjectId(theirs, false, handle) == Qycore::eOk)
        << std::hex << low;
  }
  uint32_t low[2] = {};
  uint32_t high[2] = {};
  db->imp()->GetCurrentMaxHandle(low[0], high[0]);
  plain.imp()->GetCurrentMaxHandle(low[1], high[1]);
  EXPECT_EQ(low[0], low[1]);
  EXPECT_EQ(high[0], high[1]);
}

TEST_P(BackgroundObject, TheDatabaseKeepsItsOwnCopyOfTheFactory) {
  int first = 0;
  int second = 0;
  std::function<QyDbEntity*()> factory = [&first] {
    ++first;
    return new QyDbEntity();
  };
  db->initCreateBackgroundObject(factory);
  factory = [&second] {
    ++second;
    return new QyDbEntity();
  };
  db->imp()->ReInit();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(db->getBackgroundObjectId().isValid());

  // Installing another replaces it; installing none stops the objects.
  db->initCreateBackgroundObject(factory);
  db->imp()->ReInit();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  db->initCreateBackgroundObject(nullptr);
  db->imp()->ReInit();
  EXPECT_TRUE(db->getBackgroundObjectId().isNull());
  // A factory that gives no entity leaves none either.
  db->initCreateBackgroundObject([] { return static_cast<QyDbEntity*>(nullptr); });
  db->imp()->ReInit();
  EXPECT_TRUE(db->getBackgroundObjectId().isNull());
}

TEST_P(BackgroundObject, EveryReadStartsFromAFreshOneAndTheFileKeepsItsHandles) {
  FileModule module;
  ITeigha::Init(&module);
  db->initCreateBackgroundObject(Counting());
  const struct {
    const char* file;
    bool read;
  } cases[] = {{"plan.dwg", true}, {"", false}, {"plan.dwg", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const size_t before = made.size();
    const QyDbObjectId old = db->getBackgroundObjectId();
    module.seen = QyDbObjectId();
    module.read = QyDbObjectId();
    ASSERT_EQ(db->readDwgFile(c.file), Qycore::eOk);
    EXPECT_EQ(made.size(), before + 1);
    ExpectBackgroundOfLastCall();
    EXPECT_NE(db->getBackgroundObjectId(), old);
    if (c.read) {
      // The file is read into a database that has its background object already.
      EXPECT_EQ(module.seen, db->getBackgroundObjectId());
      ASSERT_TRUE(module.read.isValid());
      EXPECT_EQ(module.read.handle(), kFileHandle);
      QyDbObjectId found;
      EXPECT_EQ(db->getAcDbObjectId(found, false, kFileHandle), Qycore::eOk);
      EXPECT_EQ(found, module.read);
    }
  }
}

TEST_P(BackgroundObject, WithoutAFactoryNoReadOrResetMakesOne) {
  FileModule module;
  ITeigha::Init(&module);
  ASSERT_EQ(db->readDwgFile("plan.dwg"), Qycore::eOk);
  EXPECT_TRUE(module.seen.isNull());
  EXPECT_TRUE(db->getBackgroundObjectId().isNull());
  db->imp()->ReInit();
  EXPECT_TRUE(db->getBackgroundObjectId().isNull());
}

// With and without the default drawing (layer "0", styles, linetypes).
INSTANTIATE_TEST_SUITE_P(DefaultDrawing, BackgroundObject, ::testing::Bool());

}  // namespace
