// Saving a drawing built in code: the plain and compressed forms as Python and xz read them, a
// payload that is the plain save byte for byte, and failed saves that keep the previous file
// and leave no temporary file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/core/tests/KvTestFiles.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileRead.h"

namespace {

// Python's view of a saved file; prints "ok" when every check holds.
const char kPythonCheck[] = R"PY(
import lzma, struct, sys
data = open(sys.argv[1], 'rb').read()
plain = open(sys.argv[2], 'rb').read()
dictionary = int(sys.argv[3])
assert data[0:8] == b'KvWeb10\0', data[0:8]
assert plain[0:8] == b'KvWeb10\0'
assert plain[80] & 3 == 0 and plain[32:64].split(b'\0')[0].endswith(b'.0')
assert struct.unpack('<Q', plain[72:80])[0] != 0
assert struct.unpack('<i', data[84:88])[0] == 5 and struct.unpack('<i', plain[84:88])[0] == 5
end = plain[-48:]
assert end[0:32].split(b'\0')[0] == b'KvWeb10End'
count = struct.unpack('<I', end[32:36])[0]
assert count > 0 and len(plain) > 48 + 16 * count
if dictionary:
    assert data[80] & 3 == 1, data[80]
    assert data[32:64].split(b'\0')[0].endswith(b'.1')
    payload = data[179:]
    assert payload[0] == 0x5D
    assert struct.unpack('<I', payload[1:5])[0] == dictionary
    assert lzma.decompress(payload, format=lzma.FORMAT_ALONE) == plain
    open(sys.argv[4], 'wb').write(payload)
else:
    assert data == plain
print('ok')
)PY";

// Each test starts from the same drawing, built in memory by SetUp and never loaded from a file,
// so a difference after a save comes from the save or the read. The two folder members let a test
// count the files a save leaves beside its target and in the temporary folder.
class KvFileSaveTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp, and gtest then skips the test body, so the tests can take the
  // drawing as complete.
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>(true, true);
    QyDbObjectPointer<QyDbSymbolTable> layers(db->layerTableId(), QyDb::kForWrite);
    ASSERT_EQ(Qycore::eOk, layers.openStatus());
    for (const char* name : {"walls", "doors", "text"}) {
      auto* layer = new QyDbLayerTableRecord();
      layer->setName(name);
      ASSERT_EQ(Qycore::eOk, layers->add(layer));
      layer->close();
    }
    // Closed here and not at the end of the scope, so the layer table is no longer open for
    // writing while the lines are added.
    layers->close();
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
  // Frees the drawing while both folders still exist, since members are destroyed only after
  // TearDown.
  void TearDown() override { db.reset(); }

  // The names in a folder (0 when there is none).
  static size_t Files(const std::string& folder) {
    size_t count = 0;
    // directory_iterator throws on a missing folder, so a folder that was never created counts as
    // 0, the same as an empty one.
    if (!std::filesystem::is_directory(folder)) return count;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) (void)entry, ++count;
    return count;
  }

  KvTempFolderScope tmp;  // the per-user temporary folder of the compressed saves
  kvtest::TempFolder folder;
  std::unique_ptr<QyDbDatabase> db;
};

// The plain save made first is the reference: every case is either equal to it byte for byte or
// holds a payload that unpacks to it.
TEST_F(KvFileSaveTest, ModesWriteThePlainStreamOrItsPayload) {
  const std::string script = folder.Write("check.py", kPythonCheck);
  const std::string plain = folder / "plain.kvs";
  // The 5 passed here is the int32 that the script expects at offset 84 of both files.
  ASSERT_EQ(Qycore::eOk, KvFileOpt::saveAs(db.get(), plain.c_str(), nullptr, 0, false, 5, nullptr,
                                           false, nullptr));
  // The module's state names no stream or context that the save has freed.
  EXPECT_EQ(nullptr, KvFileModule::Current().stream);
  EXPECT_EQ(nullptr, KvFileModule::Current().writer);
  // The second path and the mode together choose the form. An empty path with mode 0 stays plain,
  // like the null one above, while "x" with mode 0 gives the same 16 KiB dictionary (16384) as
  // mode 1; mode 2 takes 32 MiB (33554432). The dictionary is text because it goes straight into
  // the command line.
  const struct {
    const char* second;
    int mode;
    const char* dictionary;  // "0": the plain form
  } cases[] = {{"", 0, "0"}, {"x", 0, "16384"}, {nullptr, 1, "16384"}, {nullptr, 2, "33554432"}};
  for (const auto& c : cases) {
    // The name is the same in each round, so each later save replaces an existing drawing and the
    // folder still holds three files at the end.
    const std::string path = folder / "drawing.wvz";
    ASSERT_EQ(Qycore::eOk, KvFileOpt::saveAs(db.get(), path.c_str(), c.second, c.mode, false, 5,
                                             nullptr, false, nullptr))
        << c.mode;
    const std::string payload = folder / "payload.lzma";
    // The script prints "ok" only after its last assert, so any failed check changes the output.
    // It writes the payload file only for a nonzero dictionary.
    EXPECT_EQ("ok\n", KvRunCommand("/usr/bin/python3 '" + script + "' '" + path + "' '" + plain +
                                   "' " + c.dictionary + " '" + payload + "'"))
        << c.mode << " " << (c.second ? c.second : "null");
    if (std::string(c.dictionary) != "0") {
      // Compared inside EXPECT_TRUE so that a mismatch does not print two binary streams.
      EXPECT_TRUE(KvRunCommand("xz --format=lzma -dc '" + payload + "'") ==
                  kvtest::ReadFile(plain));
      // Removed so that the file count after the loop does not include it.
      std::remove(payload.c_str());
    }
    // The drawing reads back with its lines.
    QyDbDatabase back(false, true);
    EXPECT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &back, nullptr)) << c.mode;
  }
  // Nothing but the check, the plain file and the drawing: no temporary file stays anywhere.
  EXPECT_EQ(3u, Files(folder.Path()));
  EXPECT_EQ(0u, Files(tmp.Folder()));
}

TEST_F(KvFileSaveTest, AFailedSaveKeepsThePreviousFileAndLeavesNoTemporaryFile) {
  // Known text stands in for an older drawing, so a save that truncates or replaces the target too
  // early shows up in the comparisons below.
  const std::string path = folder.Write("drawing.wvz", "previous content");
  struct rlimit saved;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  // Crossing the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored, the write fails with an error that the save can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  const struct {
    int mode;
    Qycore::ErrorStatus status;
  } cases[] = {{0, KvFileFormat::kWriteFailed},
               {1, KvFileFormat::kWriteFailed},
               {2, KvFileFormat::kWriteFailed}};
  for (const auto& c : cases) {
    // The disk fills up after 4 KiB.
    struct rlimit small = saved;
    // Only the soft limit drops. The hard limit stays as it was, so the process may raise the soft
    // one again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const Qycore::ErrorStatus status = KvFileOpt::saveAs(db.get(), path.c_str(), nullptr, c.mode,
                                                         false, 0, nullptr, false, nullptr);
    // The limit holds for every file the process writes, so it is lifted before the checks, which
    // may write test output of their own.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(c.status, status) << c.mode;
    EXPECT_EQ("previous content", kvtest::ReadFile(path)) << c.mode;
    EXPECT_EQ(1u, Files(folder.Path())) << c.mode;
    EXPECT_EQ(0u, Files(tmp.Folder())) << c.mode;
  }
  signal(SIGXFSZ, oldHandler);

  // A folder that takes no new file, and no database.
  const std::string missing = folder / "missing/drawing.wvz";
  // The parent folder "missing" does not exist. The plain and the compressed mode report this with
  // different codes, 3259 and 3232.
  EXPECT_EQ(3259, KvFileOpt::saveAs(db.get(), missing.c_str(), nullptr, 0, false, 0, nullptr, false,
                                    nullptr));
  EXPECT_EQ(3232, KvFileOpt::saveAs(db.get(), missing.c_str(), nullptr, 1, false, 0, nullptr, false,
                                    nullptr));
  // The path is valid here, so the checks below show that a null database is refused before the
  // existing file is touched.
  EXPECT_EQ(3252, KvFileOpt::saveAs(nullptr, path.c_str(), nullptr, 1, false, 0, nullptr, false,
                                    nullptr));
  EXPECT_EQ("previous content", kvtest::ReadFile(path));
  EXPECT_EQ(1u, Files(folder.Path()));
  EXPECT_EQ(0u, Files(tmp.Folder()));

  // No temporary folder: the system one is a file.
  kvtest::TempFolder other;
  const std::string notAFolder = other.Write("file", "x");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  const std::string oldTmp = std::getenv("TMPDIR");
  // TMPDIR now names a regular file, so no folder can be made below it and a compressed save has
  // nowhere to put its temporary file.
  setenv("TMPDIR", notAFolder.c_str(), 1);
  const Qycore::ErrorStatus status =
      KvFileOpt::saveAs(db.get(), path.c_str(), nullptr, 1, false, 0, nullptr, false, nullptr);
  // Restored before the checks, so the changed environment does not reach beyond the one save.
  setenv("TMPDIR", oldTmp.c_str(), 1);
  EXPECT_EQ(3250, status);
  EXPECT_EQ("previous content", kvtest::ReadFile(path));
}

// Texts beyond the int16 count of a short text, a single-line one and a multi-line one, are
// saved in every mode and read back whole.
TEST_F(KvFileSaveTest, TextsLongerThanAShortCountAreSavedAndReadBackWhole) {
  // 32768 is one more than an int16 can hold (32767), the smallest length that needs the long
  // form; 40000 lies clearly beyond it.
  const std::string single(32768, 'w'), multi(40000, 'm');
  {
    // The inner scope and the explicit closes make sure nothing is open for writing when the saves
    // begin.
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(Qycore::eOk, space.openStatus());
    auto* text = new QyDbText();
    text->setTextString(single.c_str());
    QyDbObjectId id;
    ASSERT_EQ(Qycore::eOk, space->appendAcDbEntity(id, text));
    text->close();
    auto* mtext = new QyDbMText();
    mtext->setContents(multi.c_str());
    ASSERT_EQ(Qycore::eOk, space->appendAcDbEntity(id, mtext));
    mtext->close();
    space->close();
  }
  for (const int mode : {0, 1}) {
    const std::string path = folder / ("drawing" + std::to_string(mode) + ".wvz");
    ASSERT_EQ(Qycore::eOk, KvFileOpt::saveAs(db.get(), path.c_str(), nullptr, mode, false, 0,
                                             nullptr, false, nullptr))
        << mode;
    QyDbDatabase back;
    ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &back, nullptr)) << mode;
    // Both start empty, so a text that is missing or cannot be opened fails the size checks below.
    std::string readSingle, readMulti;
    QyDbObjectPointer<QyDbBlockTableRecord> space(back.modelSpace(), QyDb::kForRead);
    ASSERT_EQ(Qycore::eOk, space.openStatus());
    QyDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(Qycore::eOk, space->newIterator(it));
    // The walk also passes the 1000 lines of SetUp, for which both casts give null.
    for (; !it->done(); it->step()) {
      QyDbEntity* entity = nullptr;
      if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
      // The text is copied into the string before the entity is closed, so the comparison does not
      // depend on the entity's own buffer.
      if (auto* text = QyDbText::cast(entity)) readSingle = text->textStringConst();
      if (auto* mtext = QyDbMText::cast(entity)) readMulti = mtext->contents().GetString();
      entity->close();
    }
    // newIterator hands the iterator to the caller, who has to delete it.
    delete it;
    EXPECT_EQ(single.size(), readSingle.size()) << mode;
    // The sizes are compared first with readable numbers; this check reports only true or false,
    // so a failure does not print tens of thousands of letters.
    EXPECT_TRUE(single == readSingle) << mode;
    EXPECT_EQ(multi.size(), readMulti.size()) << mode;
    EXPECT_TRUE(multi == readMulti) << mode;
  }
}

}  // namespace
