// A save's compression on a thread of its own: the file a save in turn gives, byte for byte; a
// second save of the same target and a read of it wait for it; a compression that fails on its
// thread is told by wait, with the previous file kept and no temporary file left. A program of
// its own, so that the thread sanitizer build of the test command builds and runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/core/tests/KvTestFiles.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "server/fileio/KvFileCompressAhead.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileRead.h"

namespace {

class KvFileCompressAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>(true, true);
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(Qycore::eOk, space.openStatus());
    for (int i = 0; i < 1000; ++i) {
      auto* line = new QyDbLine(QyGePoint3d(i, 0, 0), QyGePoint3d(i, 10 + i % 7, 0));
      QyDbObjectId id;
      ASSERT_EQ(Qycore::eOk, space->appendAcDbEntity(id, line));
      line->close();
    }
    space->close();
  }
  void TearDown() override { db.reset(); }

  // The names in a folder (0 when there is none).
  static size_t Files(const std::string& folder) {
    size_t count = 0;
    if (!std::filesystem::is_directory(folder)) return count;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) (void)entry, ++count;
    return count;
  }

  KvTempFolderScope tmp;  // the per-user temporary folder of the compressed saves
  kvtest::TempFolder folder;
  std::unique_ptr<QyDbDatabase> db;
};

// In every compressed mode, and for a target that takes no rename.
TEST_F(KvFileCompressAheadTest, ACompressionOnAThreadOfItsOwnGivesTheSameFileOrTellsItsFailure) {
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    const std::string inTurn = folder / "in-turn.wvz", ahead = folder / "ahead.wvz";
    ASSERT_EQ(Qycore::eOk, KvFileOpt::saveAs(db.get(), inTurn.c_str(), nullptr, mode, false, 5,
                                             nullptr, false, nullptr));
    {
      KvFileCompressAhead scope(true);
      EXPECT_EQ(&scope, KvFileCompressAhead::Current());
      // The first save's file is not there before its compression ends, which the read waits
      // for; the second save waits for it too.
      for (int save = 0; save < 2; ++save) {
        ASSERT_EQ(Qycore::eOk, KvFileOpt::saveAs(db.get(), ahead.c_str(), nullptr, mode, false, 5,
                                                 nullptr, false, nullptr));
        QyDbDatabase back(false, true);
        EXPECT_EQ(Qycore::eOk, KvFileOpt::readFile(ahead.c_str(), &back, nullptr)) << save;
      }
      EXPECT_EQ(Qycore::eOk, scope.wait());
    }
    EXPECT_EQ(nullptr, KvFileCompressAhead::Current());
    EXPECT_TRUE(kvtest::ReadFile(inTurn) == kvtest::ReadFile(ahead));
    EXPECT_EQ(2u, Files(folder.Path()));
    EXPECT_EQ(0u, Files(tmp.Folder()));
    std::remove(inTurn.c_str());
    std::remove(ahead.c_str());
  }

  // A target that is a folder takes no rename: the save itself goes well, its compression not.
  const std::string previous = folder.Write("drawing.wvz", "previous content");
  const std::string taken = folder / "taken.wvz";
  std::filesystem::create_directory(taken);
  const std::string inside = folder.Write("taken.wvz/kept", "x");
  // On one processor the object leaves the saves in turn: the failure is the save's own.
  for (const bool onThread : {true, false}) {
    SCOPED_TRACE(onThread);
    KvFileCompressAhead scope(onThread);
    EXPECT_EQ(onThread ? &scope : nullptr, KvFileCompressAhead::Current());
    EXPECT_EQ(onThread ? Qycore::eOk : 3232, KvFileOpt::saveAs(db.get(), taken.c_str(), nullptr, 1,
                                                               false, 0, nullptr, false, nullptr));
    ASSERT_EQ(Qycore::eOk, KvFileOpt::saveAs(db.get(), previous.c_str(), nullptr, 1, false, 0,
                                             nullptr, false, nullptr));
    EXPECT_EQ(onThread ? 3232 : Qycore::eOk, scope.wait());
    if (onThread) {
      EXPECT_EQ(taken, scope.failedTarget());
    }
    // A folder that takes no new file fails the save itself, as without the object.
    const std::string missing = folder / "missing/drawing.wvz";
    EXPECT_EQ(3232, KvFileOpt::saveAs(db.get(), missing.c_str(), nullptr, 1, false, 0, nullptr,
                                      false, nullptr));
    EXPECT_EQ(Qycore::eOk, scope.wait());
  }
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ("x", kvtest::ReadFile(inside));
  EXPECT_NE("previous content", kvtest::ReadFile(previous));
  EXPECT_EQ(2u, Files(folder.Path()));
  EXPECT_EQ(0u, Files(tmp.Folder()));
}

}  // namespace
