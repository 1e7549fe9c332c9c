// The display part of the inner stream: the main view and the entities' display units written
// with a drawing and read back into the display of another document, where the entities read
// are shown by them; damaged display blocks are refused with a status and leave the database
// empty.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvArxFileFiler.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/startup/KvKernelStart.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/TempFolder.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileRead.h"
#include "server/fileio/tests/KvFileTestDrawing.h"

namespace {

using Qycore::ErrorStatus;

// A kernel document with one display, current.
struct Shown {
  Shown() {
    document.GetView()->setFramePostion(KvRect{0, 0, 800, 600});
    display = document.DispalyTable()->CreateRecord(document.GetView());
    document.DispalyTable()->SetCurDisplayData(display);
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(800, 600);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(-50, -50, 0), QyGePoint3d(1050, 1050, 0), recomputed);
  }
  KvDocBase document{new KvViewBase()};
  void* display = nullptr;
};

// What a unit keeps of a drawing, in the order of the entity's chain.
using Unit = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>;

std::vector<Unit> UnitsOf(const SpaceData::stuGraphUnit* first) {
  std::vector<Unit> units;
  for (const SpaceData::stuGraphUnit* unit = first; unit != nullptr; unit = unit->next) {
    const uint32_t kind = SpaceData::KindOf(unit->flags);
    if (kind != SpaceData::kKindGraphUnitObject && kind != SpaceData::kKindBlockReference) continue;
    units.emplace_back(kind, unit->color.value, unit->x1, unit->y1, unit->x2, unit->y2);
  }
  return units;
}

// The units each model space entity is shown by in `display`, by handle; an entity shown by
// none, or by units of another display, has an empty list.
std::map<uint64_t, std::vector<Unit>> Shows(QyDbDatabase* database, void* display) {
  std::map<uint64_t, std::vector<Unit>> shows;
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return shows;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  space->newIterator(iterator);
  for (; iterator != nullptr && !iterator->done(); iterator->step()) {
    QyDbEntity* entity = nullptr;
    if (iterator->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
    QyDbHandle handle;
    entity->getAcDbHandle(handle);
    const KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity);
    std::vector<Unit> units;
    if (control != nullptr && control->IsStillShown() && control->GetDisplayHandle() == display)
      units = UnitsOf(SpaceData::getStart(control->GetDisplayData()));
    shows[KvFileTestDrawing::HandleValue(handle)] = units;
    entity->close();
  }
  delete iterator;
  return shows;
}

// The units each entity of a block definition is shown by in the block's display, found by the
// id its units carry, by handle.
std::map<uint64_t, std::vector<Unit>> BlockShows(QyDbDatabase* database, uint64_t block,
                                                 void* display) {
  std::map<uint64_t, std::vector<Unit>> shows;
  std::map<int64_t, SpaceData::stuGraphUnit*> byId;
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData* space = display != nullptr ? KvDisplay::TraitsSearchSpace(display) : nullptr;
  if (space == nullptr || !space->GetAll(chains)) return shows;
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* unit = chain; unit != nullptr; unit = unit->resultNext)
      byId.emplace(unit->id, SpaceData::getStart(unit));
  QyDbObjectPointer<QyDbBlockTableRecord> record(KvFileTestDrawing::IdOf(database, block),
                                                 QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return shows;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  record->newIterator(iterator);
  for (; iterator != nullptr && !iterator->done(); iterator->step()) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbHandle handle;
    entity->getAcDbHandle(handle);
    const auto found = byId.find(KvEntityDisplayDataControl::UnitId(id));
    shows[KvFileTestDrawing::HandleValue(handle)] =
        found != byId.end() ? UnitsOf(found->second) : std::vector<Unit>();
  }
  delete iterator;
  return shows;
}

size_t UnitCount(void* display) {
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData* space = KvDisplay::TraitsSearchSpace(display);
  if (space == nullptr || !space->GetAll(chains)) return 0;
  size_t count = 0;
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* unit = chain; unit != nullptr; unit = unit->resultNext) ++count;
  return count;
}

// Makes `document` the document of `database` while it lives.
class DocumentOf {
 public:
  DocumentOf(QyDbDatabase* database, KvDocBase* document) : m_documents(database, document) {}
  DocumentOf(const DocumentOf&) = delete;
  DocumentOf& operator=(const DocumentOf&) = delete;

 private:
  class Documents : public KvDatabaseDocumentService {
   public:
    Documents(QyDbDatabase* database, KvDocBase* document)
        : m_database(database), m_document(document) {}
    KvDocBase* DocumentOf(QyDbDatabase* database, QyDbObjectId& currentSpace) override {
      if (database != m_database) return nullptr;
      currentSpace = database->modelSpace();
      return m_document;
    }

   private:
    QyDbDatabase* m_database;
    KvDocBase* m_document;
  };
  Documents m_documents;
  KvScopedService<KvDatabaseDocumentService> m_installed{&m_documents};
};

class KvFileDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    // The kinds of display objects and buffers a file's units are read back as.
    Kv::InitKernel(nullptr);
    // Databases are made once the runtime has started.
    source = std::make_unique<QyDbDatabase>();
    built = KvFileTestDrawing::Build(source.get(), 20);
    // The model space drawn into the display, each entity keeping its units.
    QyDbObjectId space = source->modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(shownSource.display, space, nullptr, true, false, 1.0));
    KvViewData* view = KvDisplay::ViewData(shownSource.display);
    QyGeMatrix3d dToL = view->GetMatDToL();
    dToL.entry[0][3] += 125.0;
    view->SetDToL(dToL);
  }

  // The plain save of the source with its display data.
  std::string Save(const char* name, bool displayData = true) {
    KvFileArxContentOption option(shownSource.display);
    const std::string path = folder / name;
    EXPECT_EQ(Qycore::eOk, KvFileOpt::saveAs(source.get(), path.c_str(), "", 0, false, 0, nullptr,
                                             displayData, &option));
    return path;
  }

  kvtest::TempFolder folder{"kvfiledisplay"};
  std::unique_ptr<QyDbDatabase> source;
  KvFileTestDrawing::Built built;
  Shown shownSource;
};

TEST_F(KvFileDisplayTest, EntitiesReadWithAContentOptionAreShownByTheUnitsTheyWereSavedWith) {
  const auto expected = Shows(source.get(), shownSource.display);
  size_t shownEntities = 0;
  for (const auto& [handle, units] : expected) shownEntities += units.empty() ? 0 : 1;
  ASSERT_GE(shownEntities, 20u);

  const std::string path = Save("shown.kvs");
  Shown shownTarget;
  KvFileArxContentOption option(shownTarget.display);
  QyDbDatabase target;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, &option));
  KvFileTestDrawing::ExpectSame(built, &target);
  EXPECT_EQ(Shows(&target, shownTarget.display), expected);
  // The main view came with them.
  EXPECT_EQ(KvDisplay::ViewData(shownTarget.display)->GetMatDToL().entry[0][3],
            KvDisplay::ViewData(shownSource.display)->GetMatDToL().entry[0][3]);

  // Without an option the same file reads whole, its display data stepped over; the view goes
  // to the display of the database's document.
  QyDbDatabase plain;
  Shown shownPlain;
  {
    DocumentOf shows(&plain, &shownPlain.document);
    ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &plain, nullptr));
  }
  KvFileTestDrawing::ExpectSame(built, &plain);
  EXPECT_EQ(0u, UnitCount(shownPlain.display));
  EXPECT_EQ(KvDisplay::ViewData(shownPlain.display)->GetMatDToL().entry[0][3],
            KvDisplay::ViewData(shownSource.display)->GetMatDToL().entry[0][3]);

  // Saved without entity display data, the file holds the view alone and the entities read are
  // shown by nothing yet.
  const std::string bare = Save("bare.kvs", false);
  Shown shownBare;
  KvFileArxContentOption bareOption(shownBare.display);
  QyDbDatabase bareTarget;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(bare.c_str(), &bareTarget, &bareOption));
  for (const auto& [handle, units] : Shows(&bareTarget, shownBare.display))
    EXPECT_TRUE(units.empty()) << handle;
  EXPECT_EQ(KvDisplay::ViewData(shownBare.display)->GetMatDToL().entry[0][3],
            KvDisplay::ViewData(shownSource.display)->GetMatDToL().entry[0][3]);
}

TEST_F(KvFileDisplayTest, BlockDefinitionDisplaysComeBackWithTheUnitsOfTheirEntities) {
  // The block drawn into a display of its own, as a reference to it has it drawn.
  void* sourceBlock =
      shownSource.document.DispalyTable()->CreateBlockRecordDisplayHandle(built.block);
  QyDbObjectId block = KvFileTestDrawing::IdOf(source.get(), built.block);
  ASSERT_TRUE(KvBulidSpaceDataOpt::Do(sourceBlock, block, nullptr, false, false, 1.0));
  KvViewData* sourceView = KvDisplay::ViewData(sourceBlock);
  QyGeMatrix3d dToL = sourceView->GetMatDToL();
  dToL.entry[1][3] -= 40.0;
  sourceView->SetDToL(dToL);
  const auto expected = BlockShows(source.get(), built.block, sourceBlock);
  ASSERT_FALSE(expected.empty());
  for (const auto& [handle, units] : expected) ASSERT_FALSE(units.empty()) << handle;
  std::string path;
  {
    DocumentOf shows(source.get(), &shownSource.document);
    path = Save("blocks.kvs");
  }

  Shown shownTarget;
  KvFileArxContentOption option(shownTarget.display);
  QyDbDatabase target;
  ASSERT_EQ(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, &option));
  void* targetBlock = shownTarget.document.DispalyTable()->GetBlockRecordDisplayHandle(built.block);
  ASSERT_NE(targetBlock, nullptr);
  EXPECT_EQ(BlockShows(&target, built.block, targetBlock), expected);
  EXPECT_EQ(KvDisplay::ViewData(targetBlock)->GetMatDToL().entry[1][3], dToL.entry[1][3]);
  // The layout's entities are shown by their units as well.
  EXPECT_EQ(Shows(&target, shownTarget.display), Shows(source.get(), shownSource.display));

  // A file refused after its blocks were read leaves no display of them behind.
  std::string bytes = kvtest::ReadFile(path);
  bytes.resize(bytes.size() - KvFileFormat::kEndSize - 4);
  const std::string cut = folder.Write("blockscut.kvs", bytes);
  Shown shownCut;
  KvFileArxContentOption cutOption(shownCut.display);
  QyDbDatabase refused;
  EXPECT_NE(Qycore::eOk, KvFileOpt::readFile(cut.c_str(), &refused, &cutOption));
  EXPECT_TRUE(shownCut.document.DispalyTable()->GetBlockRecordDisplayData()->empty());
  EXPECT_EQ(0u, UnitCount(shownCut.display));
}

TEST_F(KvFileDisplayTest, ASaveThatCannotWriteItsDisplayBlocksFailsAndKeepsThePreviousFile) {
  const std::string whole = kvtest::ReadFile(Save("whole.kvs"));
  const size_t tables = whole.find("SymTable");
  ASSERT_NE(tables, std::string::npos);
  const std::string path = folder.Write("drawing.kvs", "previous content");
  struct rlimit saved;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  for (const int mode : {0, 1}) {
    // The disk fills up inside the display blocks.
    struct rlimit small = saved;
    small.rlim_cur = tables - 100;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    KvFileArxContentOption option(shownSource.display);
    const ErrorStatus status =
        KvFileOpt::saveAs(source.get(), path.c_str(), "", mode, false, 0, nullptr, true, &option);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(KvFileFormat::kWriteFailed, status) << mode;
    EXPECT_EQ("previous content", kvtest::ReadFile(path)) << mode;
  }
  signal(SIGXFSZ, oldHandler);
}

TEST_F(KvFileDisplayTest, DamagedDisplayBlocksAreRefusedAndLeaveTheDatabaseEmpty) {
  const std::string bytes = kvtest::ReadFile(Save("whole.kvs"));
  ASSERT_GT(bytes.size(), 400u);
  // The end block gives the blocks' length; they end where the first table's tag starts.
  const uint32_t length = KvFileFormat::GetU32(reinterpret_cast<const uint8_t*>(bytes.data()) +
                                               bytes.size() - KvFileFormat::kEndSize + 36);
  const size_t tables = bytes.find("SymTable");
  ASSERT_NE(tables, std::string::npos);
  ASSERT_GT(length, 14u);
  const size_t blocks = tables - length;
  auto put32 = [](std::string& text, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) text[at + i] = static_cast<char>(value >> (8 * i));
  };
  // Block count, then the current space's mark, handle and view mark, then its entity count.
  const size_t entityCount = blocks + 4 + 1 + 8 + 1;
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
    bool word;
  };
  const Case cases[] = {
      {"a block count beyond the bytes left", blocks, 0x7FFFFFFF, true},
      {"the current space marked with a view", blocks + 4 + 1 + 8, 1, false},
      {"a block marked neither current nor with a view", blocks + 4, 0, false},
      {"an entity count beyond the bytes left", entityCount, 0x10000000, true},
      // The first entity: its id (8 bytes), the block version, then its unit count.
      {"a unit count beyond the bytes left", entityCount + 4 + 8 + 4, 0x01000000, true},
      {"a recorded length the blocks do not fill", bytes.size() - KvFileFormat::kEndSize + 36,
       length - 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = bytes;
    if (c.word)
      put32(damaged, c.at, c.value);
    else
      damaged[c.at] = static_cast<char>(c.value);
    const std::string path = folder.Write("damaged.kvs", damaged);
    Shown shown;
    KvFileArxContentOption option(shown.display);
    QyDbDatabase target;
    EXPECT_NE(Qycore::eOk, KvFileOpt::readFile(path.c_str(), &target, &option));
    EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&target));
    // Nor does the display show any part of the refused file.
    EXPECT_EQ(0u, UnitCount(shown.display));
    EXPECT_TRUE(shown.document.DispalyTable()->GetBlockRecordDisplayData()->empty());
  }

  // Bytes flipped and streams cut anywhere in the display part end with a status: the read
  // never runs past the file, and a failed one leaves nothing behind.
  for (size_t at = blocks; at < tables; at += 13) {
    for (const bool cut : {false, true}) {
      std::string damaged = cut ? bytes.substr(0, at) : bytes;
      if (!cut) damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
      const std::string path = folder.Write("flipped.kvs", damaged);
      Shown shown;
      KvFileArxContentOption option(shown.display);
      QyDbDatabase target;
      if (KvFileOpt::readFile(path.c_str(), &target, &option) != Qycore::eOk) {
        EXPECT_EQ(0, KvFileTestDrawing::ModelSpaceCount(&target)) << at;
        EXPECT_EQ(0u, UnitCount(shown.display)) << at;
      }
    }
  }
}

}  // namespace
