// The static operations on one drawing and the forwarded numeric helpers, against a started
// server drawing system. CTest runs every case in a process of its own; each ends with
// UnInitKvDraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "base/core/KvError.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "cadapi/database/KvUndo.h"
#include "kernel/core/CInformationFace.h"
#include "platform/testing/TempFolder.h"
#include "kernel/core/KvKernel.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawContainer.h"
#include "server/fileio/KvFileOpt.h"
#include "server/drawcore/KvDrawCallbacks.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"

namespace {

// A DWG module that records what it is asked to do.
class RecordingModule : public ITeigha {
 public:
  // Answers success without touching the database, so a drawing "read" through this module keeps
  // whatever it held before.
  Qycore::ErrorStatus readDwgFile(QyDbDatabase*, const char*, int, bool, const char*,
                                  Qycore::ReadContent,
                                  std::function<KvStringA(const KvStringA&)>) override {
    return Qycore::eOk;
  }
  // Creates no file: a case learns from `saved` which database, path, version and type reached the
  // module. The two unnamed arguments are dropped.
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* fileName, const void*, const char*,
                             QyDb::QyDbDwgVersion version, QyDb::SaveType type) override {
    // The path is copied, so the record stays valid after the caller's buffer is gone. The enums
    // are kept as plain integers to compare with numbers.
    saved.push_back({database, fileName, static_cast<int>(version), static_cast<int>(type)});
    return Qycore::eOk;
  }
  bool ImportDWF(QyDbDatabase*, const char*, unsigned long*) override { return false; }
  // Keeps the page size, one of the texts and the flag, then answers `exportResult`, which lets a
  // case play a failing export.
  bool ExportPdf(QyDbDatabase*, const char*, const char*, const char*, const char*,
                 const char* text4, const char*, double pageWidth, double pageHeight,
                 bool flag) override {
    // `text4` becomes a std::string, which must not be built from null, so the caller has to pass
    // a real string even where its own user gave no text.
    pages.push_back({pageWidth, pageHeight, text4, flag});
    return exportResult;
  }
  void initKvbin() override {}

  struct Save {
    // Borrowed, and only compared by address.
    QyDbDatabase* database;
    std::string path;
    int version;
    int type;
  };
  struct Page {
    double width;
    double height;
    std::string text;
    bool flag;
  };
  std::vector<Save> saved;
  std::vector<Page> pages;
  bool exportResult = true;
};

// A container file module that records its saves.
class RecordingFileModule : public IKvFile {
 public:
  Qycore::ErrorStatus readFile(QyDbDatabase*, const char*, const char*, void*) override {
    return Qycore::eOk;
  }
  // Like the DWG recorder, it notes the request and writes nothing, so a case that needs a real
  // container file has to install another module first.
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* fileName, const char*,
                             long contentHash, QyDbExtents* extents, bool displayData,
                             void* contentOption) override {
    // The extents are reduced to whether any were passed, as the object behind the pointer need
    // not outlive the call. The option is kept as a bare address for comparing.
    saved.push_back(
        {database, fileName, contentHash, extents != nullptr, displayData, contentOption});
    return Qycore::eOk;
  }
  struct Save {
    QyDbDatabase* database;
    std::string path;
    long hash;
    bool hadExtents;
    bool displayData;
    void* option;
  };
  std::vector<Save> saved;
};

// Starts the system with the server and the recording modules; shuts down at the end.
class KvDrawOps : public ::testing::Test {
 protected:
  // The recorders go in last, after the start-up has installed its own modules; in the other order
  // the start-up could replace them.
  void SetUp() override {
    KvDraw::InitKvDraw();
    // A fatal failure here leaves SetUp at once: googletest then skips the test body but still
    // runs TearDown.
    ASSERT_NE(KvDraw::createServer(), nullptr);
    // In place of the module the start-up loaded, if any.
    ITeigha::Init(&module);
    IKvFile::Init(&fileModule);
  }
  void TearDown() override {
    // Puts the library's own file module back before the shutdown, so that the shutdown doesn't
    // work with the recorder.
    IKvFile::Init(KvDrawData::Get().fileModule);
    KvDraw::UnInitKvDraw();
  }
  // Both recorders are registered by address, so they have to live as long as the case uses them.
  // As fixture members they are destroyed only after TearDown.
  RecordingModule module;
  RecordingFileModule fileModule;
};

// The extension is matched without regard to case: .dwg and .DXF go to the DWG module, .kvb and
// .WVZ to the container module. A null control object means the main drawing here.
TEST_F(KvDrawOps, WriteFileChoosesTheWriterByExtensionAndRefusesTheRest) {
  QyDbDatabase* main = KvDraw::getServer()->getDatabase();
  int marker = 0;
  EXPECT_TRUE(KvDraw::WriteFile("C:\\out\\a.dwg", nullptr));
  EXPECT_TRUE(KvDraw::WriteFile("out/b.DXF", KvDraw::getBackgroundOcx()));
  // The hash, the display flag and the option's address must arrive unchanged; `marker` serves
  // only as a recognisable address.
  EXPECT_TRUE(KvDraw::WriteFile("out/c.kvb", nullptr, 77, true, &marker));
  EXPECT_TRUE(KvDraw::WriteFile("out/d.WVZ", nullptr));
  // Fatal on a wrong count, because the lines below index both entries.
  ASSERT_EQ(module.saved.size(), 2u);
  EXPECT_EQ(module.saved[0].database, main);
  EXPECT_EQ(module.saved[0].path, "C:\\out\\a.dwg");
  EXPECT_EQ(module.saved[0].version, 23);
  EXPECT_EQ(module.saved[0].type, static_cast<int>(QyDb::kSaveDwg));
  EXPECT_EQ(module.saved[1].database, KvDraw::getServer()->getBackgroundDatabase());
  EXPECT_EQ(module.saved[1].type, static_cast<int>(QyDb::kSaveDxf));
  ASSERT_EQ(fileModule.saved.size(), 2u);
  EXPECT_EQ(fileModule.saved[0].path, "out/c.kvb");
  EXPECT_EQ(fileModule.saved[0].hash, 77);
  // The call above gives no extents, so WriteFile has to supply them itself.
  EXPECT_TRUE(fileModule.saved[0].hadExtents);
  EXPECT_TRUE(fileModule.saved[0].displayData);
  EXPECT_EQ(fileModule.saved[0].option, &marker);
  EXPECT_EQ(fileModule.saved[1].path, "out/d.WVZ");

  // Nothing is written under a name no writer makes.
  for (const char* refused : {"x.txt", "noextension", "x.png", "x.dwf", "x.$tmp", "dir.kvb/x"}) {
    SCOPED_TRACE(refused);
    // The last name, "dir.kvb/x", shows that a dot in a folder name doesn't count as the file's
    // extension.
    EXPECT_FALSE(KvDraw::WriteFile(refused, nullptr));
  }
  EXPECT_FALSE(KvDraw::WriteFile(nullptr, nullptr));
  // Still two saves each: the refused names were turned down before either module was asked.
  EXPECT_EQ(module.saved.size(), 2u);
  EXPECT_EQ(fileModule.saved.size(), 2u);
}

// The head of a container file in its compressed form with the fast settings.
void ExpectCompressedFast(const std::string& bytes) {
  // Guards the fixed offsets read below. A fatal failure in a helper leaves only the helper; the
  // calling test goes on.
  ASSERT_GT(bytes.size(), 176u);
  // The length is given explicitly because the eighth byte is a zero, at which a plain C string
  // would end.
  EXPECT_EQ(bytes.substr(0, 8), std::string("KvWeb10\0", 8));
  // Only the lowest two bits are compared, so the other bits of this byte may have any value: 0x05
  // would pass as well as 0x01.
  EXPECT_EQ(static_cast<unsigned char>(bytes[80]) & 3, 1);
  // The field is 32 bytes wide; going through c_str() cuts it at its first zero byte, so the
  // padding doesn't hide the ending ".1".
  const std::string version = bytes.substr(32, 32).c_str();
  EXPECT_EQ(version.substr(version.size() - 2), ".1") << version;
}

TEST_F(KvDrawOps, ContainerFilesAreWrittenCompressedWhateverTheSecondText) {
  // The fixture's recorder writes no bytes, so the library's own module is put back to get real
  // files.
  IKvFile::Init(KvDrawData::Get().fileModule);
  kvtest::TempFolder folder("drawcore-write");
  ASSERT_FALSE(folder.Path().empty());
  QyDbDatabase* main = KvDraw::getServer()->getDatabase();
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 5, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, main), Qycore::eOk);

  const std::string written = folder.File("main.kvb");
  ASSERT_TRUE(KvDraw::WriteFile(written.c_str(), nullptr));
  ExpectCompressedFast(kvtest::ReadFile(written));
  // Adding the line changed the drawing, yet after the save it no longer counts as modified.
  EXPECT_FALSE(KvDraw::IsModifyed(nullptr));

  // What was written reads back through the file module into the other drawing.
  QyDbDatabase* background = KvDraw::getServer()->getBackgroundDatabase();
  // Reading into the background drawing makes sure that the line found there comes from the file
  // and not from the drawing that was saved.
  ASSERT_EQ(background->imp()->readKvFile(written.c_str(), nullptr, true, nullptr), Qycore::eOk);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  ASSERT_TRUE(Kv::GetQyDbDatabaseBound(background, minX, minY, maxX, maxY, QyDbObjectId()));
  EXPECT_EQ(maxX, 10.0);
  EXPECT_EQ(maxY, 5.0);
  // A file that is no container fails with the reader's status and names the document all the
  // same.
  const std::string junk = folder.Write("junk.kvb", "not a container");
  EXPECT_NE(background->imp()->readKvFile(junk.c_str(), nullptr, true, nullptr), Qycore::eOk);
  // No bound is left, so the line read from main.kvb is gone: a failed read doesn't keep the
  // earlier content.
  EXPECT_FALSE(Kv::GetQyDbDatabaseBound(background, minX, minY, maxX, maxY, QyDbObjectId()));

  const std::string withText = folder.File("text.wvz");
  // Hides the fixture's recorder of the same name. The file module is called directly here because
  // WriteFile is not given the second text.
  KvFileImp module;
  ASSERT_EQ(module.saveAs(main, withText.c_str(), "second", 0, nullptr, false, nullptr),
            Qycore::eOk);
  ExpectCompressedFast(kvtest::ReadFile(withText));
}

// A drawing the container cannot carry fails with the reason in the error object, where the
// conversion's output shows it, and the file before it stays.
TEST_F(KvDrawOps, AContainerSaveThatFailsSaysWhy) {
  kvtest::TempFolder folder("drawcore-refused");
  QyDbDatabase source;
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(Qycore::eOk, source.getLayerTable(table, QyDb::kForWrite));
  // Adds L0 to L65535, 65536 layers beside any the new database already has, which is enough to
  // bring the failure checked below.
  for (int i = 0; i < 65536; ++i) {
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(("L" + std::to_string(i)).c_str());
    ASSERT_EQ(Qycore::eOk, table->add(layer));
    // Each record is closed once it is added, and the table after the loop, so that the save
    // doesn't meet objects still open for writing.
    layer->close();
  }
  table->close();
  // Known content under the target name, so that a save that truncated or replaced the file before
  // failing would show.
  const std::string path = folder.Write("kept.kvb", "previous");
  // Must come before the save: a reason already in the error object is kept, so an old one would
  // hide the text expected here.
  Kv::ErrObj().Clear();
  EXPECT_NE(Kv::DrawSaveContainer(&source, path.c_str(), 0, nullptr, false, nullptr), Qycore::eOk);
  EXPECT_NE(
      std::string(KvDraw::GetLastError().c_str()).find("more than the container file can count"),
      std::string::npos)
      << KvDraw::GetLastError().c_str();
  EXPECT_EQ(kvtest::ReadFile(path), "previous");
  // A reason the writer left is not replaced.
  Kv::ErrObj().Set2("the writer's own reason");
  EXPECT_NE(Kv::DrawSaveContainer(&source, path.c_str(), 0, nullptr, false, nullptr), Qycore::eOk);
  EXPECT_EQ(std::string(KvDraw::GetLastError().c_str()), "the writer's own reason");
  // The error object is reached through a global accessor and isn't part of the fixture, so the
  // planted reason is removed by hand.
  Kv::ErrObj().Clear();
}

TEST(KvFileSaveStatus, EveryStatusOfASaveHasWords) {
  // Empty text stands for success, so a caller can tell a failure by the text alone.
  EXPECT_TRUE(KvFileOpt::SaveStatusText(Qycore::eOk).empty());
  for (int code : {3250, 3232, 3259, 3252, 3255, 3258, 3205, 3290, 3291, 12345}) {
    SCOPED_TRACE(code);
    const std::string text = KvFileOpt::SaveStatusText(static_cast<Qycore::ErrorStatus>(code));
    EXPECT_FALSE(text.empty());
    // A code without words of its own must still show its number, or the message would not tell
    // which status it was.
    if (code == 12345) {
      EXPECT_NE(text.find("12345"), std::string::npos) << text;
    }
  }
}

// Each side is replaced on its own when it is too small: 500 x 9.9 becomes 500 x 297, while 10 x
// 10 stays as it is. The limit therefore lies above 9.9 and no higher than 10.
TEST_F(KvDrawOps, ExportedPdfPagesDefaultToA4) {
  const struct {
    double width, height;
    double expectedWidth, expectedHeight;
  } cases[] = {{0, 0, 210, 297}, {0, 400, 210, 400}, {500, 9.9, 500, 297}, {10, 10, 10, 10}};
  for (const auto& c : cases) EXPECT_EQ(KvDraw::ExprotPdf("a.pdf", nullptr, c.width, c.height), 1);
  ASSERT_EQ(module.pages.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(module.pages[i].width, cases[i].expectedWidth);
    EXPECT_EQ(module.pages[i].height, cases[i].expectedHeight);
  }
  // From here the module reports failure, which ExprotPdf passes on as 0. The page is recorded all
  // the same, with the null text turned into an empty one.
  module.exportResult = false;
  EXPECT_EQ(KvDraw::ExprotPdf("a.pdf", nullptr, 0, 0, nullptr, 1), 0);
  EXPECT_EQ(module.pages.back().text, "");
  EXPECT_TRUE(module.pages.back().flag);
}

// Globals, because a command is registered as a plain function pointer and can't carry state of
// its own.
int g_runs = 0;
std::string g_argument;

void ArgumentCommand() {
  ++g_runs;
  // Read while the command runs, since the next call replaces the argument.
  g_argument = KvDraw::GetCommandParamString();
}

TEST_F(KvDrawOps, CommandsRunOnTheMainDrawingAndUnknownNamesFail) {
  ASSERT_EQ(Kv::qyedRegCmds()->addCommand("KvDrawTests", "KvArgs", "KvArgs", 0x1, &ArgumentCommand),
            Qycore::eOk);
  // Makes the background drawing current first; otherwise the later check could not show that the
  // call switches to the main one.
  KvDraw::SetCurOcxHandle(KvDraw::getBackgroundOcx());
  resbuf* arguments = Kv::qyutNewRb(5005);
  Kv::qyutNewString("drawing.dwg", &arguments->resval.rstring);
  // The name is registered as "KvArgs"; finding it in lower case shows that the lookup ignores
  // case.
  EXPECT_TRUE(KvDraw::SendStringToExecute("kvargs", arguments));
  EXPECT_EQ(g_runs, 1);
  EXPECT_EQ(g_argument, "drawing.dwg");
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), KvDraw::getOcx());

  // A first argument that is no text gives the empty text.
  resbuf* number = Kv::qyutNewRb(5003);
  number->resval.rlong = 4;
  EXPECT_TRUE(KvDraw::SendStringToExecute("KvArgs", number));
  EXPECT_EQ(g_runs, 2);
  EXPECT_EQ(g_argument, "");
  EXPECT_TRUE(KvDraw::SendStringToExecute("KvArgs", nullptr));
  // A call without arguments clears those of the call before instead of leaving them readable.
  EXPECT_EQ(KvDraw::GetCommandParam(), nullptr);
  EXPECT_EQ(KvDraw::GetCommandParamString(), KvStringA(""));

  EXPECT_FALSE(KvDraw::SendStringToExecute("NoSuchCommand", nullptr));
  EXPECT_FALSE(KvDraw::SendStringToExecute(nullptr, nullptr));
  // Three runs: with the text, with the number and with no arguments. The unknown and the null
  // name ran nothing.
  EXPECT_EQ(g_runs, 3);
}

TEST_F(KvDrawOps, NewFileEmptiesTheDrawingAndStillAnswersFalse) {
  QyDbDatabase* main = KvDraw::getServer()->getDatabase();
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 5, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, main), Qycore::eOk);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  EXPECT_TRUE(Kv::GetQyDbDatabaseBound(main, minX, minY, maxX, maxY, QyDbObjectId()));
  EXPECT_EQ(maxX, 10.0);
  // The answer is false although the drawing is emptied, so callers can't take it as a sign of
  // failure.
  EXPECT_FALSE(KvDraw::NewFile(nullptr));
  // The same database object, now an empty drawing.
  EXPECT_EQ(KvDraw::getServer()->getDatabase(), main);
  EXPECT_FALSE(Kv::GetQyDbDatabaseBound(main, minX, minY, maxX, maxY, QyDbObjectId()));
  EXPECT_FALSE(KvDraw::IsModifyed(nullptr));
  // With a null control object the flag is set on the main drawing; the background drawing keeps
  // its own.
  KvDraw::SetIsModifyed(true, nullptr);
  EXPECT_TRUE(KvDraw::IsModifyed(KvDraw::getOcx()));
  EXPECT_FALSE(KvDraw::IsModifyed(KvDraw::getBackgroundOcx()));
}

TEST_F(KvDrawOps, UndoIsSwitchedOnlyForAGivenControlObject) {
  QyDbDatabase* main = KvDraw::getServer()->getDatabase();
  const bool before = main->imp()->IsEnableUndo();
  // Without a control object the call answers true but changes nothing, so true doesn't prove that
  // undo was switched. Asking for the opposite of `before` makes the check work whichever way undo
  // starts.
  EXPECT_TRUE(KvDraw::EnableUndo(!before, nullptr));
  EXPECT_EQ(main->imp()->IsEnableUndo(), before);
  EXPECT_TRUE(KvDraw::EnableUndo(!before, KvDraw::getOcx()));
  EXPECT_EQ(main->imp()->IsEnableUndo(), !before);
  EXPECT_TRUE(KvDraw::EnableUndo(true, KvDraw::getOcx()));
  EXPECT_TRUE(main->imp()->IsEnableUndo());
}

// Checks that each pair of conversions undoes the other, not what the view values are, so the case
// doesn't depend on the view's scale or position.
TEST_F(KvDrawOps, CoordinatesGoThroughTheCurrentView) {
  const QyGePoint3d drawing(12.5, -3.0, 0);
  const QyGePoint3d view = KvDraw::DocToView(drawing);
  const QyGePoint3d back = KvDraw::ViewToDoc(view);
  EXPECT_NEAR(back.x, drawing.x, 1e-9);
  EXPECT_NEAR(back.y, drawing.y, 1e-9);
  // The 2d form converts at z = 0.
  const QyGePoint2d flat = KvDraw::ViewToDoc2d(Kv2dPoint(view.x, view.y));
  EXPECT_NEAR(flat.x, drawing.x, 1e-9);
  EXPECT_NEAR(flat.y, drawing.y, 1e-9);
  const QyGePoint3d logic = KvDraw::DocToLogic(drawing);
  EXPECT_NEAR(KvDraw::LogicToDoc(logic).x, drawing.x, 1e-6);
  const double length = KvDraw::DocLongToViewCoord(100.0);
  EXPECT_NEAR(KvDraw::ViewLongToDocCoord(length), 100.0, 1e-9);
  EXPECT_NEAR(KvDraw::LogicLongToDoc(KvDraw::DocLongToLogic(100.0)), 100.0, 1e-6);
  const KvPoint point(3, 4);
  // Both calls hand the point back unchanged, with a null control object and with a given one.
  EXPECT_EQ(KvDraw::ScreenToClient(nullptr, point).x, 3);
  EXPECT_EQ(KvDraw::ClientToScreen(KvDraw::getOcx(), point).y, 4);

  // Without an active drawing every conversion gives zero.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(KvDraw::DocToView(drawing).x, 0.0);
  EXPECT_EQ(KvDraw::DocLongToViewCoord(100.0), 0.0);
  EXPECT_FALSE(KvDraw::IsModifyed(nullptr));
  EXPECT_FALSE(KvDraw::WriteFile("a.dwg", nullptr));
}

// A display-change collector that notes how often it was asked to send.
class CountingCollector : public RqDisplayManager {
 public:
  // Replaces the sending by a count.
  void upDisplay() override { ++sent; }
  // Static, so that the count can be read without reaching the instance, which the manager creates
  // through the factory.
  static inline int sent = 0;
};

TEST_F(KvDrawOps, UndoCommandUndoesTheLastEditAsATrackedCommand) {
  // The existing collector is dropped before init is given the factory, so that the counting one
  // takes its place.
  RqDisplayManager::destroyInstance();
  RqDisplayManager::init(true, [] { return new CountingCollector(); });
  QyDbDatabase* main = KvDraw::getServer()->getDatabase();
  ASSERT_TRUE(KvDraw::EnableUndo(true, KvDraw::getOcx()));
  KvUndo* undo = main->imp()->UndoController();
  ASSERT_NE(undo, nullptr);

  // Marks the start of a command. Line and move get a mark each, so one undo takes back the move
  // alone; under a single mark both edits would go together.
  undo->InCmdFlag(KvStringA("LINE"), 0);
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, main), Qycore::eOk);
  const QyDbObjectId id = line->objectId();
  undo->InCmdFlag(KvStringA("MOVE"), 0);
  {
    // The scope closes the line again at its end, before the undo command has to change it.
    QyDbObjectPointer<QyDbLine> moved(id, QyDb::kForWrite);
    ASSERT_EQ(moved.openStatus(), Qycore::eOk);
    ASSERT_EQ(moved->setStartPoint(QyGePoint3d(5, 5, 0)), Qycore::eOk);
  }
  const int sentBefore = CountingCollector::sent;

  EXPECT_TRUE(KvDraw::SendStringToExecute("Kv_Undo", nullptr));
  {
    QyDbObjectPointer<QyDbLine> undone(id, QyDb::kForRead);
    ASSERT_EQ(undone.openStatus(), Qycore::eOk);
    // The move is undone; the line itself, the first edit, stays.
    EXPECT_EQ(undone->startPoint().x, 0.0);
    EXPECT_EQ(undone->startPoint().y, 0.0);
  }
  RqDisplayManager* collector = RqDisplayManager::getInstance();
  // One undo sends exactly once, recording is over afterwards, and the line it moved back is
  // listed as modified.
  EXPECT_EQ(CountingCollector::sent, sentBefore + 1);
  EXPECT_FALSE(collector->isRecording());
  EXPECT_EQ(collector->modified().count(id), 1u);

  // Takes the counting collector out and sets the manager up again without a factory.
  RqDisplayManager::destroyInstance();
  RqDisplayManager::init(false, nullptr);
}

// A host observer that records what it hears and its own destruction.
struct Heard {
  std::vector<std::string> tips;
  int destroyed = 0;
};

class HostObserver : public IKvInformationFaceObserver {
 public:
  // `heard` is not owned and has to outlive the observer, whose destructor still writes to it.
  explicit HostObserver(Heard* heard) : m_heard(heard) {}
  ~HostObserver() override { ++m_heard->destroyed; }
  void OnNotify(const stuInformationFaceInfo* info) override {
    // The text is copied, as the info belongs to the notifier.
    m_heard->tips.emplace_back(info->tipText);
  }

 private:
  Heard* m_heard;
};

TEST_F(KvDrawOps, SetObserverHandsTheObserverToTheFaceAndRefusesACopy) {
  CInformationFace* face = KvDraw::getOcx()->GetDoc()->GetInformationFace();
  ASSERT_NE(face, nullptr);
  // These are locals of the test body, so the installed observers must be destroyed before it
  // ends. That is why the case shuts the system down itself instead of leaving it to TearDown,
  // which then calls UnInitKvDraw a second time.
  Heard first, second, copied;
  // Never installed: the host's object frees its implementation itself.
  { HostObserver unused(&copied); }
  EXPECT_EQ(copied.destroyed, 1);

  IKvInformationFaceObserver* observer = new HostObserver(&first);
  IKvInformationFaceObserver* held = observer;
  EXPECT_TRUE(KvDraw::SetKvInformationFaceObserver(nullptr, observer));
  // The pointer is taken by reference and set to null on success: the face owns the observer now,
  // and the host can't delete it by mistake.
  EXPECT_EQ(observer, nullptr);
  face->SetTipInfo("two");
  face->Notify();
  EXPECT_EQ(first.tips, (std::vector<std::string>{"two"}));
  static_cast<void>(held);

  // A copy cannot hand over what it does not own.
  HostObserver original(&copied);
  HostObserver copy(original);
  IKvInformationFaceObserver* copyPointer = &copy;
  EXPECT_FALSE(KvDraw::SetKvInformationFaceObserver(nullptr, copyPointer));
  // A refusal leaves the pointer alone, so the caller still owns the object. Here it lives on the
  // stack and must never be freed by the face.
  EXPECT_EQ(copyPointer, &copy);

  // Replacing it destroys the first host observer once, through its virtual destructor.
  IKvInformationFaceObserver* next = new HostObserver(&second);
  EXPECT_TRUE(KvDraw::SetKvInformationFaceObserver(KvDraw::getOcx(), next));
  EXPECT_EQ(first.destroyed, 1);
  face->Notify();
  // The tip was set before this observer came, so the face keeps it across the replacement and
  // delivers it again.
  EXPECT_EQ(second.tips, (std::vector<std::string>{"two"}));

  // The drawing goes: the face frees the second one with it.
  KvDraw::UnInitKvDraw();
  EXPECT_EQ(second.destroyed, 1);
  EXPECT_EQ(first.destroyed, 1);
}

TEST(KvDrawNumbers, ForwardedTestsKeepTheirBounds) {
  // A value exactly at the tolerance counts as zero, the sign is ignored, and a negative tolerance
  // accepts nothing, not even 0.
  EXPECT_TRUE(KvDraw::IsZero(1e-10, 1e-10));
  EXPECT_FALSE(KvDraw::IsZero(-2e-10, 1e-10));
  EXPECT_TRUE(KvDraw::IsZero(0.5f, 0.5f));
  EXPECT_FALSE(KvDraw::IsZero(0.0f, -1.0f));
  // The difference is exactly 0.25, a number binary floating point holds without rounding, so this
  // tests the bound itself.
  EXPECT_TRUE(KvDraw::IsEqual(1.0, 1.25, 0.25));
  EXPECT_FALSE(KvDraw::IsEqual(1.0f, 1.5f, 0.25f));
  EXPECT_TRUE(KvDraw::IsNumerical(" -12.5 "));
  EXPECT_FALSE(KvDraw::IsNumerical("12a"));
  EXPECT_FALSE(KvDraw::IsNumerical(nullptr));

  const std::vector<QyGePoint2d> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(KvDraw::PointInPolygon(square, 5, 5), 1);
  EXPECT_EQ(KvDraw::PointInPolygon(square, 15, 5), 0);
  // Two points enclose no area, so the answer is 0 although (5, 0) lies on the segment between
  // them.
  EXPECT_EQ(KvDraw::PointInPolygon(std::vector<QyGePoint2d>{{0, 0}, {10, 0}}, 5, 0), 0);
  QyArray<QyGePoint3d> raised;
  // The corners lie at z = 99 and the tested point at z = -7, yet it counts as inside: only x and
  // y matter.
  for (const QyGePoint2d& p : square) raised.append(QyGePoint3d(p.x, p.y, 99));
  EXPECT_EQ(KvDraw::PointInPolygon(raised, QyGePoint3d(5, 5, -7)), 1);
  EXPECT_EQ(KvDraw::PointInPolygon(raised, QyGePoint3d(-1, 5, 0)), 0);
}

}  // namespace
