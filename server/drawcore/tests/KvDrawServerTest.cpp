// The drawing server over a started system: which reader each kind of path reaches, what the
// document's file name says afterwards, and the roads of the background drawing. The DWG module
// and the container file module are recording stand-ins. CTest runs every case in a process of
// its own; each ends with UnInitKvDraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvFileContentOption.h"
#include "kernel/view/KvViewData.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawCallbacks.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawRead.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"

namespace {

// A DWG module that records the reads it is asked for and fails those it is told to.
class RecordingModule : public ITeigha {
 public:
  struct Read {
    QyDbDatabase* database;
    std::string path;
    int flags;
  };
  Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const char* fileName, int, bool,
                                  const char*, Qycore::ReadContent content,
                                  std::function<KvStringA(const KvStringA&)>) override {
    reads.push_back({database, fileName != nullptr ? fileName : "", static_cast<int>(content)});
    return fail ? Qycore::eInvalidInput : Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const char* fileName, const void*, const char*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    saves.push_back(fileName);
    return Qycore::eOk;
  }
  bool ImportDWF(QyDbDatabase*, const char*, unsigned long*) override { return false; }
  bool ExportPdf(QyDbDatabase*, const char*, const char*, const char*, const char*, const char*,
                 const char*, double, double, bool) override {
    return false;
  }
  void initKvbin() override {}

  std::vector<Read> reads;
  std::vector<std::string> saves;
  bool fail = false;
};

// A container module that records reads and saves with the display their option stands for.
class RecordingFileModule : public IKvFile {
 public:
  struct Call {
    QyDbDatabase* database;
    std::string path;
    void* display;  // of the content option; null without one
    bool displayData;
  };
  Qycore::ErrorStatus readFile(QyDbDatabase* database, const char* fileName, const char*,
                               void* option) override {
    reads.push_back({database, fileName, DisplayOf(option), false});
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* fileName, const char*, long,
                             QyDbExtents*, bool displayData, void* option) override {
    saves.push_back({database, fileName, DisplayOf(option), displayData});
    return Qycore::eOk;
  }
  std::vector<Call> reads;
  std::vector<Call> saves;

 private:
  static void* DisplayOf(void* option) {
    return option != nullptr ? static_cast<KvFileContentOption*>(option)->getDisplayHandle()
                             : nullptr;
  }
};

class KvDrawServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvDraw::InitKvDraw();
    server = KvDraw::createServer();
    ASSERT_NE(server, nullptr);
    // In place of whatever module the start-up loaded.
    ITeigha::Init(&module);
    IKvFile::Init(&fileModule);
  }
  void TearDown() override {
    IKvFile::Init(KvDrawData::Get().fileModule);
    KvDraw::UnInitKvDraw();
  }

  static std::string FileNameOf(KvOcxObject* ocx) {
    QyApDocument* doc = ocx->GetDoc()->DataBase()->imp()->GetDocument();
    const char* name = doc != nullptr ? doc->fileName() : nullptr;
    return name != nullptr ? name : "<none>";
  }
  static bool HasEntities(QyDbDatabase* database) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    return Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, QyDbObjectId());
  }
  static void ExpectShown(KvOcxObject* ocx) {
    void* display = ocx->GetDoc()->DisplayHandle();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(KvDisplay::ViewData(display)->GetVxlong(), 2000.0);
    EXPECT_EQ(KvDisplay::ViewData(display)->GetVylong(), 2000.0);
  }
  static void AddLine(QyDbDatabase* database) {
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 5, 0));
    ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, database), Qycore::eOk);
  }

  KvDrawServer* server = nullptr;
  RecordingModule module;
  RecordingFileModule fileModule;
};

TEST_F(KvDrawServerTest, OpeningChoosesTheReaderByExtensionInAnyCase) {
  struct Case {
    const char* path;
    bool result;
    int dwgReads;   // reads the DWG module saw
    int fileReads;  // reads the container module saw
    const char* fileName;
  };
  const Case cases[] = {
      {"d:/x/plan.DWG", true, 1, 0, "d:/x/plan.DWG"},
      {"plan.dxf", true, 1, 0, "plan.dxf"},
      {"copy.$tmp", true, 1, 0, "copy.$tmp"},
      {"model.kvb", true, 0, 1, "model.kvb"},
      // The DWF import of the recording module fails.
      {"plan.dwf", false, 0, 0, "plan.dwf"},
      {"model.WVZ", true, 0, 1, "model.WVZ"},
      {"model.kvs", true, 0, 1, "model.kvs"},
      {"model.kvbuf", true, 0, 1, "model.kvbuf"},
      // A picture is no drawing; a bitmap is refused before anything changes.
      {"photo.png", false, 0, 0, "photo.png"},
      {"photo.jpg", false, 0, 0, "photo.jpg"},
      {"photo.bmp", false, 0, 0, "photo.jpg"},
      // Nothing reads these: the drawing is not the file, so the open fails.
      {"notes.txt", false, 0, 0, "notes.txt"},
      {"noextension", false, 0, 0, "noextension"},
      // The empty path makes a new empty drawing.
      {"", true, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    module.reads.clear();
    fileModule.reads.clear();
    EXPECT_EQ(server->openFile(c.path), c.result);
    ASSERT_EQ(static_cast<int>(module.reads.size()), c.dwgReads);
    ASSERT_EQ(static_cast<int>(fileModule.reads.size()), c.fileReads);
    if (c.dwgReads == 1) {
      EXPECT_EQ(module.reads[0].path, c.path);
      EXPECT_EQ(module.reads[0].database, server->getDatabase());
      EXPECT_EQ(module.reads[0].flags, 0x10140);
    }
    if (c.fileReads == 1) {
      EXPECT_EQ(fileModule.reads[0].database, server->getDatabase());
      // The main drawing is read afresh and regenerated, not filled from stored display data.
      EXPECT_EQ(fileModule.reads[0].display, nullptr);
    }
    EXPECT_EQ(FileNameOf(server->getOcx()), c.fileName);
    ExpectShown(server->getOcx());
  }
}

TEST_F(KvDrawServerTest, AFailedReadLeavesWhatTheReaderLeftAndTheRequestedName) {
  AddLine(server->getDatabase());
  module.fail = true;
  EXPECT_FALSE(server->openFile("broken.dwg"));
  EXPECT_FALSE(HasEntities(server->getDatabase()));
  EXPECT_EQ(FileNameOf(server->getOcx()), "broken.dwg");
  // Without a container module the container types fail as well.
  IKvFile::Init(nullptr);
  EXPECT_FALSE(server->openFile("model.kvb"));
  EXPECT_EQ(FileNameOf(server->getOcx()), "model.kvb");
  // A bitmap path is refused before the drawing or its name change.
  AddLine(server->getDatabase());
  EXPECT_FALSE(server->openFile("photo.bmp"));
  EXPECT_TRUE(HasEntities(server->getDatabase()));
  EXPECT_EQ(FileNameOf(server->getOcx()), "model.kvb");
}

TEST_F(KvDrawServerTest, TheBackgroundIsResetAndContainersBringTheirDisplayData) {
  QyDbDatabase* background = server->getBackgroundDatabase();
  AddLine(background);
  EXPECT_TRUE(server->openBackgroundFile(""));
  // The reset drawing is shown again, in a view of the size the server made.
  ExpectShown(server->getBackgroundOcx());
  EXPECT_FALSE(HasEntities(background));
  EXPECT_TRUE(module.reads.empty());
  EXPECT_TRUE(fileModule.reads.empty());

  ASSERT_TRUE(server->openBackgroundFile("site.kvb"));
  ASSERT_EQ(fileModule.reads.size(), 1u);
  EXPECT_EQ(fileModule.reads[0].database, background);
  EXPECT_EQ(fileModule.reads[0].display, server->getBackgroundOcx()->GetDoc()->DisplayHandle());
  EXPECT_NE(fileModule.reads[0].display, nullptr);
  EXPECT_FALSE(server->openBackgroundFile("site.txt"));
  EXPECT_EQ(server->getBackgroundDatabase(), background);

  ASSERT_TRUE(server->saveKvBackgroundFile("site2.kvb"));
  ASSERT_EQ(fileModule.saves.size(), 1u);
  EXPECT_EQ(fileModule.saves[0].database, background);
  EXPECT_TRUE(fileModule.saves[0].displayData);
  EXPECT_EQ(fileModule.saves[0].display, server->getBackgroundOcx()->GetDoc()->DisplayHandle());
}

TEST_F(KvDrawServerTest, SavingTheMainDrawingWritesDisplayDataOnlyWhenAsked) {
  ASSERT_TRUE(server->saveFile("sketch.kvb", true));
  ASSERT_TRUE(server->saveFile("sketch2.kvb", false));
  ASSERT_EQ(fileModule.saves.size(), 2u);
  EXPECT_EQ(fileModule.saves[0].database, server->getDatabase());
  EXPECT_TRUE(fileModule.saves[0].displayData);
  EXPECT_EQ(fileModule.saves[0].display, server->getOcx()->GetDoc()->DisplayHandle());
  EXPECT_FALSE(fileModule.saves[1].displayData);
  EXPECT_EQ(fileModule.saves[1].display, nullptr);
  ASSERT_TRUE(server->saveFile("sketch.dwg", false));
  EXPECT_EQ(module.saves, std::vector<std::string>{"sketch.dwg"});
}

TEST_F(KvDrawServerTest, ConversionReadsWithItsOwnFlagsAndWritesOnlyWhatItRead) {
  ASSERT_TRUE(server->convertBackgroundFile("site.dxf", "site.kvb"));
  ASSERT_EQ(module.reads.size(), 1u);
  EXPECT_EQ(module.reads[0].flags, 0x140);
  EXPECT_EQ(module.reads[0].database, server->getBackgroundDatabase());
  ASSERT_EQ(fileModule.saves.size(), 1u);
  EXPECT_EQ(fileModule.saves[0].path, "site.kvb");
  EXPECT_TRUE(fileModule.saves[0].displayData);
  EXPECT_EQ(Kv::ActiveDoc(), server->getBackgroundOcx()->GetDoc());

  module.fail = true;
  EXPECT_FALSE(server->convertBackgroundFile("broken.dxf", "broken.kvb"));
  EXPECT_FALSE(server->convertBackgroundFile("notes.txt", "notes.kvb"));
  EXPECT_EQ(fileModule.saves.size(), 1u);
  EXPECT_EQ(Kv::ActiveDoc(), server->getBackgroundOcx()->GetDoc());
}

TEST_F(KvDrawServerTest, TheMainDrawingIsShownInTheBackgroundsViewEvenAfterAFailedRead) {
  KvViewData* background =
      KvDisplay::ViewData(server->getBackgroundOcx()->GetDoc()->DisplayHandle());
  QyGeMatrix3d dToL = background->GetMatDToL();
  dToL.entry[0][3] += 25.0;
  background->SetDToL(dToL);
  EXPECT_FALSE(server->openFile("photo.png"));
  const KvViewData* main = KvDisplay::ViewData(server->getOcx()->GetDoc()->DisplayHandle());
  EXPECT_EQ(main->GetMatDToL().entry[0][3], dToL.entry[0][3]);
}

TEST_F(KvDrawServerTest, UndoInTheMainDrawingTakesBackTheLastEditAsATrackedCommand) {
  QyDbDatabase* main = server->getDatabase();
  ASSERT_TRUE(KvDraw::EnableUndo(true, server->getOcx()));
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, main), Qycore::eOk);
  const QyDbObjectId id = line->objectId();
  // Two edits, each a step of its own as an editing client marks them.
  for (const double x : {20.0, 30.0}) {
    main->imp()->UndoController()->InCmdFlag("MOVE", 0);
    QyDbObjectPointer<QyDbLine> edit(id, QyDb::kForWrite);
    ASSERT_EQ(edit.openStatus(), Qycore::eOk);
    EXPECT_EQ(edit->setEndPoint(QyGePoint3d(x, 0, 0)), Qycore::eOk);
  }
  RqDisplayManager::getInstance()->clear();
  EXPECT_TRUE(KvDraw::SendStringToExecute("Kv_Undo", nullptr));
  {
    QyDbObjectPointer<QyDbLine> undone(id, QyDb::kForRead);
    ASSERT_EQ(undone.openStatus(), Qycore::eOk);
    EXPECT_EQ(undone->endPoint().x, 20.0);
  }
  EXPECT_EQ(RqDisplayManager::getInstance()->modified().count(id), 1u);
  EXPECT_FALSE(RqDisplayManager::getInstance()->isRecording());
}

TEST_F(KvDrawServerTest, APlacedReadTakesBothMatricesOrNeither) {
  KvOcxObject* main = server->getOcx();
  auto view = [main] { return KvDisplay::ViewData(main->GetDoc()->DisplayHandle()); };
  QyGeMatrix3d dToL = view()->GetMatDToL();
  QyGeMatrix3d lToW = view()->GetMatLToW();
  dToL.entry[0][3] += 40.0;
  lToW.entry[1][3] += 60.0;
  ASSERT_TRUE(
      Kv::ReadDrawFileToOcx("plan.dwg", main, true, 0x10140, nullptr, nullptr, true, &dToL, &lToW));
  EXPECT_EQ(view()->GetMatDToL().entry[0][3], dToL.entry[0][3]);
  EXPECT_EQ(view()->GetMatLToW().entry[1][3], lToW.entry[1][3]);

  // One matrix alone is not a placement: the view is zoomed instead and keeps neither.
  QyGeMatrix3d other = dToL;
  other.entry[0][3] += 100.0;
  ASSERT_TRUE(Kv::ReadDrawFileToOcx("plan.dwg", main, true, 0x10140, nullptr, nullptr, true, &other,
                                    nullptr));
  EXPECT_NE(view()->GetMatDToL().entry[0][3], other.entry[0][3]);
  // A failed read places nothing.
  module.fail = true;
  EXPECT_FALSE(Kv::ReadDrawFileToOcx("plan.dwg", main, true, 0x10140, nullptr, nullptr, true,
                                     &other, &lToW));
  EXPECT_NE(view()->GetMatDToL().entry[0][3], other.entry[0][3]);
  // A null control object means the active drawing's.
  module.fail = false;
  KvDraw::SetCurOcxHandle(server->getBackgroundOcx());
  module.reads.clear();
  ASSERT_TRUE(Kv::ReadDrawFileToOcx("site.dwg", nullptr, false, 0x140, nullptr, nullptr, false,
                                    nullptr, nullptr));
  ASSERT_EQ(module.reads.size(), 1u);
  EXPECT_EQ(module.reads[0].database, server->getBackgroundDatabase());
}

TEST_F(KvDrawServerTest, TheLibrarysOpenReadsWithItsFlagsAndPlacesTheViewWhenAsked) {
  KvOcxObject* background = server->getBackgroundOcx();
  auto view = [background] { return KvDisplay::ViewData(background->GetDoc()->DisplayHandle()); };
  QyGeMatrix3d dToL = view()->GetMatDToL();
  QyGeMatrix3d lToW = view()->GetMatLToW();
  dToL.entry[0][3] += 40.0;
  lToW.entry[1][3] += 60.0;
  ASSERT_TRUE(KvDraw::DoInternal2("plan.dwg", background, true, &dToL, &lToW));
  ASSERT_EQ(module.reads.size(), 1u);
  EXPECT_EQ(module.reads[0].database, server->getBackgroundDatabase());
  EXPECT_EQ(module.reads[0].flags, 0x10140);
  EXPECT_EQ(view()->GetMatDToL().entry[0][3], dToL.entry[0][3]);
  EXPECT_EQ(view()->GetMatLToW().entry[1][3], lToW.entry[1][3]);
  ExpectShown(background);

  // A failed read is reported; without a control object the active drawing is read.
  module.fail = true;
  EXPECT_FALSE(KvDraw::DoInternal2("plan.dwg", background));
  module.fail = false;
  module.reads.clear();
  EXPECT_TRUE(KvDraw::DoInternal2("site.dwg"));
  ASSERT_EQ(module.reads.size(), 1u);
  EXPECT_EQ(module.reads[0].database, server->getDatabase());
}

TEST(KvDrawServerAlone, WithoutControlObjectsNothingOpens) {
  KvDrawServer server;
  EXPECT_FALSE(server.openFile("plan.dwg"));
  EXPECT_FALSE(server.openFile(""));
  EXPECT_FALSE(server.openBackgroundFile(""));
  EXPECT_EQ(server.getOcx(), nullptr);
  EXPECT_EQ(server.getDatabase(), nullptr);
  EXPECT_EQ(server.getBackgroundOcx(), nullptr);
  EXPECT_EQ(server.getBackgroundDatabase(), nullptr);
}

}  // namespace
