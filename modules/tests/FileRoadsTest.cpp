// The desktop database's read and save roads through real modules in the library folder: the
// DWG module for tests, and the DXF and own-format module stand-ins that go through it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/KvError.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

// The names the database gave its document, newest last.
std::vector<CString> g_names;
void RecordName(QyApDocument*, LPCTSTR name) { g_names.emplace_back(name); }
int g_documentCell = 0;
QyApDocument* TheDocument() { return reinterpret_cast<QyApDocument*>(&g_documentCell); }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class FileRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
    db->imp()->SetDocument(TheDocument());
    g_names.clear();
    previous = QyDbDatabaseImp::SetDocumentFileNameProc(&RecordName);
    ASSERT_FALSE(folder.Path().empty());
  }
  void TearDown() override {
    QyDbDatabaseImp::SetDocumentFileNameProc(previous);
    db.reset();
  }
  std::wstring Drawing(const std::string& name, const std::string& bytes) {
    return Wide(folder.Write(name, bytes));
  }
  bool HasLayer(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    if (db->getLayerTable(table, QyDb::kForRead) != Qycore::eOk) return false;
    const bool has = table->has(name);
    table->close();
    return has;
  }
  void AddLayerByRead(const std::string& name) {
    ASSERT_EQ(db->readDwgFile(Drawing("seed.dwg", "KVTESTDWG\nLAYER " + name + "\n").c_str()),
              Qycore::eOk);
  }
  CString LastName() const { return g_names.empty() ? CString(_T("<none>")) : g_names.back(); }

  std::unique_ptr<QyDbDatabase> db;
  KvDocumentFileNameProc previous = nullptr;
  kvtest::TempFolder folder{"kvfileroads"};
  WinDebugCapture capture;
};

TEST_F(FileRoads, AReadStartsFromTheDefaultDrawingAndNamesTheDocument) {
  AddLayerByRead("BEFORE");
  db->imp()->SetModifyed(true);
  const std::wstring path = Drawing("plan.dwg", "KVTESTDWG\nLAYER WALLS\n");
  ASSERT_EQ(db->readDwgFile(path.c_str()), Qycore::eOk);
  EXPECT_TRUE(HasLayer(_T("WALLS")));
  EXPECT_TRUE(HasLayer(_T("0")));
  EXPECT_FALSE(HasLayer(_T("BEFORE")));  // a read never merges
  EXPECT_EQ(LastName(), CString(path.c_str()));
  EXPECT_FALSE(db->imp()->IsModifyed());
  EXPECT_FALSE(db->imp()->IsCommandModifyed());
  // The module read with the reading mark on; it is off again.
  EXPECT_TRUE(capture.Contains("reading=1"));
  EXPECT_FALSE(ArxData::Get().callReadOpt);
}

TEST_F(FileRoads, AFailedReadLeavesTheDefaultDrawingAndAnEmptyName) {
  AddLayerByRead("BEFORE");
  EXPECT_EQ(db->readDwgFile(Drawing("bad.dwg", "not a drawing").c_str()), Qycore::eInvalidInput);
  EXPECT_EQ(LastName(), CString());
  EXPECT_TRUE(HasLayer(_T("0")));
  EXPECT_FALSE(HasLayer(_T("BEFORE")));
}

TEST_F(FileRoads, TheNewerCallIsTakenBySwitchOrByVersion) {
  struct Case {
    const char* what;
    bool newer;
    const char* bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"older call", false, "KVTESTDWG\n", "partial=1 web=http://host/plan.dwg"},
      {"switched on", true, "KVTESTDWG\n", "partial=0 web=(null)"},
      {"version 32", false, "AC1032......", "partial=0 web=(null)"},
      {"version 24", false, "AC1024......", "partial=1 web=http://host/plan.dwg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    capture.Clear();
    Kv::SetUseNewTeigha(c.newer);
    const std::wstring path = Drawing("call.dwg", c.bytes);
    db->imp()->readDwgFile(path.c_str(), 0x40, false, nullptr, true, Qycore::kReadAll, nullptr, 0,
                           L"http://host/plan.dwg", true, nullptr);
    EXPECT_TRUE(capture.Contains(c.expected)) << capture.Text();
    EXPECT_EQ(db->imp()->GetWebCurPath(), CString(L"http://host/plan.dwg"));
  }
  Kv::SetUseNewTeigha(false);
}

TEST_F(FileRoads, AModuleThatBindsNothingGivesThree) {
  IOdbdNew2::UnLoadOdbd();  // the next load meets the refusal
  setenv("KV_TEST_DWG_MODULE_REFUSE", "1", 1);
  Kv::SetUseNewTeigha(true);
  const std::wstring path = Drawing("plan.dwg", "KVTESTDWG\nLAYER WALLS\n");
  EXPECT_EQ(db->readDwgFile(path.c_str()), Qycore::eInvalidInput);
  EXPECT_TRUE(IOdbdNew2::AtuoLoadOdbd());  // loaded, but it refused to bind
  EXPECT_EQ(IOdbdNew2::Get(), nullptr);
  EXPECT_EQ(LastName(), CString());
  EXPECT_EQ(db->saveAs(Wide(folder / "out.dwg").c_str()), Qycore::eInvalidInput);
  EXPECT_EQ(db->imp()->FastReadDwgFile(nullptr), Qycore::eNotSupported);
  Kv::SetUseNewTeigha(false);
  unsetenv("KV_TEST_DWG_MODULE_REFUSE");
  IOdbdNew2::UnLoadOdbd();
}

TEST_F(FileRoads, AFailedDwgReadOfADxfFileIsRetriedThroughTheDxfModule) {
  ASSERT_TRUE(IKvDxf::AtuoLoad());
  struct Case {
    const char* name;
    bool retry;
    Qycore::ErrorStatus expected;
  };
  const Case cases[] = {
      {"plan.DXF", true, Qycore::eOk},
      {"plan.dwg", true, Qycore::eInvalidInput},
      {"plan.DXF", false, Qycore::eInvalidInput},
      {"plan", true, Qycore::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.retry ? " retry on" : " retry off"));
    capture.Clear();
    Kv::SetUseMyDxfRead(c.retry);
    const std::wstring path = Drawing(c.name, "KVTESTDXF\nLAYER FROMDXF\n");
    EXPECT_EQ(db->readDwgFile(path.c_str()), c.expected);
    const bool retried = capture.Contains("dxfio readDxfFile");
    EXPECT_EQ(retried, c.expected == Qycore::eOk);
    EXPECT_EQ(HasLayer(_T("FROMDXF")), c.expected == Qycore::eOk);
    EXPECT_EQ(LastName(), c.expected == Qycore::eOk ? CString(path.c_str()) : CString());
  }
  Kv::SetUseMyDxfRead(false);
}

TEST_F(FileRoads, OwnFormatDrawingsGoThroughTheirModule) {
  // Without the module: 3268 and the message, and the document has no name.
  IKvFile::UnLoad();
  const std::wstring path = Wide(folder / "plan.kvg");
  EXPECT_EQ(db->writeKvFile(path.c_str()), Qycore::eFileModuleNotLoaded);
  EXPECT_EQ(db->readKvFile(path.c_str()), Qycore::eFileModuleNotLoaded);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"fileio.dll 没有加载,不能执行打开操作"));
  ASSERT_TRUE(IKvFile::AtuoLoad());
  AddLayerByRead("KEPT");
  db->imp()->SetModifyed(true);
  ASSERT_EQ(db->writeKvFile(path.c_str()), Qycore::eOk);
  EXPECT_EQ(LastName(), CString(path.c_str()));
  EXPECT_FALSE(db->imp()->IsModifyed());
  EXPECT_TRUE(Kv::IsKvgFile(CString(path.c_str())));
  // The DWG read hands a drawing of the own format to its module, which re-initialises.
  auto second = std::make_unique<QyDbDatabase>();
  second->imp()->SetDocument(TheDocument());
  g_names.clear();
  ASSERT_EQ(second->readDwgFile(path.c_str()), Qycore::eOk);
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(second->getLayerTable(table, QyDb::kForRead), Qycore::eOk);
  EXPECT_TRUE(table->has(_T("KEPT")));
  table->close();
  EXPECT_EQ(LastName(), CString(path.c_str()));
  // A password cannot be honoured by this module: it is refused, not ignored.
  EXPECT_NE(
      second->writeKvFile(Wide(folder / "sealed.kvg").c_str(), QyDb::kKvgCurrentVersion, L"secret"),
      Qycore::eOk);
  EXPECT_TRUE(Kv::ErrObj().Get().Find(L"sealed.kvg") >= 0);
}

TEST_F(FileRoads, SavesUseTheDefaultVersionAndKeepOrTakeTheName) {
  const std::wstring first = Wide(folder / "first.dwg");
  db->imp()->SetModifyed(true);
  ASSERT_EQ(db->saveAs(first.c_str()), Qycore::eOk);
  EXPECT_TRUE(capture.Contains("version=23"));
  EXPECT_EQ(LastName(), CString(first.c_str()));
  EXPECT_FALSE(db->imp()->IsModifyed());
  // keepName: no new name, still modified.
  g_names.clear();
  db->imp()->SetModifyed(true);
  Kv::setDefaultDwgVersion(27);
  ASSERT_EQ(db->saveAs(Wide(folder / "copy.dwg").c_str(), nullptr, nullptr,
                       QyDb::kDefaultDwgVersion, QyDb::kSaveDwg, nullptr, nullptr, true),
            Qycore::eOk);
  EXPECT_TRUE(capture.Contains("version=27"));
  Kv::setDefaultDwgVersion(23);
  EXPECT_TRUE(g_names.empty());
  EXPECT_TRUE(db->imp()->IsModifyed());
  // Into memory: unmodified, the name kept; a buffer with a null length goes to the file.
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  ASSERT_EQ(db->saveAs(Wide(folder / "mem.dwg").c_str(), nullptr, nullptr, QyDb::kDefaultDwgVersion,
                       QyDb::kSaveDwg, &buffer, &length),
            Qycore::eOk);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 9), "KVTESTDWG");
  std::free(buffer);
  EXPECT_TRUE(g_names.empty());
  EXPECT_FALSE(db->imp()->IsModifyed());
  buffer = nullptr;
  ASSERT_EQ(db->saveAs(Wide(folder / "file.dwg").c_str(), nullptr, nullptr,
                       QyDb::kDefaultDwgVersion, QyDb::kSaveDwg, &buffer, nullptr),
            Qycore::eOk);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_FALSE(kvtest::ReadFile(folder / "file.dwg").empty());
}

TEST_F(FileRoads, DxfWritesNameTheDocumentAndLeaveTheModifiedFlags) {
  const std::wstring path = Wide(folder / "out.dxf");
  IKvDxf::UnLoad();
  EXPECT_EQ(db->imp()->MyWriteDxfFile(path.c_str()), Qycore::eInvalidInput);
  ASSERT_TRUE(IKvDxf::AtuoLoad());
  db->imp()->SetModifyed(true);
  ASSERT_EQ(db->imp()->MyWriteDxfFile(path.c_str()), Qycore::eOk);
  EXPECT_EQ(LastName(), CString(path.c_str()));
  EXPECT_TRUE(db->imp()->IsModifyed());
  EXPECT_EQ(kvtest::ReadFile(folder / "out.dxf").substr(0, 9), "KVTESTDXF");
  // Read back through the DXF module: re-initialised, named, unmodified.
  ASSERT_EQ(db->imp()->MyReadDxfFile(path.c_str()), Qycore::eOk);
  EXPECT_FALSE(db->imp()->IsModifyed());
}

TEST_F(FileRoads, SmallEntityHandlesAreMovedWhenTheReadKeepsHandles) {
  struct Case {
    bool repair;
    int content;
    bool smallHandleLeft;
  };
  const Case cases[] = {
      {true, Qycore::kReadKeepHandles, false},
      {false, Qycore::kReadKeepHandles, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repair ? "repair on" : "repair off");
    Kv::SetCorrectSamllHandle(c.repair);
    const std::wstring path = Drawing("handles.dwg", "KVTESTDWG\nENTITY 20\nENTITY 1A0\n");
    ASSERT_EQ(db->readDwgFile(path.c_str(), 0x40, false, nullptr, c.content), Qycore::eOk);
    for (uint32_t handle : {0x20u, 0x1A0u}) {
      QyDbObjectId id;
      const bool found =
          db->getAcDbObjectId(id, false, QyDbHandle(handle, 0)) == Qycore::eOk && !id.isNull();
      EXPECT_EQ(found, c.smallHandleLeft) << std::hex << handle;
    }
  }
  Kv::SetCorrectSamllHandle(true);
}

TEST_F(FileRoads, TheFastReadNeitherReinitialisesNorNames) {
  AddLayerByRead("KEPT");
  db->imp()->SetModifyed(true);
  g_names.clear();
  EXPECT_EQ(db->imp()->FastReadDwgFile(nullptr), Qycore::eOk);
  EXPECT_TRUE(HasLayer(_T("KEPT")));
  EXPECT_TRUE(g_names.empty());
  EXPECT_FALSE(db->imp()->IsModifyed());
}

TEST_F(FileRoads, ImportsThatFailGiveTheirStatusesAndAnEmptyName) {
  uint32_t result = 0;
  EXPECT_EQ(db->imp()->readDwfFile(Wide(folder / "a.dwf").c_str(), false, &result),
            Qycore::eNotApplicable);
  EXPECT_EQ(LastName(), CString());
  g_names.clear();
  EXPECT_EQ(db->imp()->readPdfFile(Wide(folder / "a.pdf").c_str(), 2), Qycore::eInvalidInput);
  EXPECT_TRUE(capture.Contains("page=2"));
  EXPECT_EQ(LastName(), CString());
}

}  // namespace
