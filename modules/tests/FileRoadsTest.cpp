// The desktop database's read and save roads through real modules in the library folder: the
// DWG module, and the DXF and own-format module stand-ins that go through it. The drawings are
// DXF files that python3-ezdxf writes; without it the tests that need one are skipped.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#include "platform/testing/PythonCheck.h"

namespace {

// The names the database gave its document, newest last.
std::vector<CString> g_names;
class RecordedNames : public KvDocumentNameService {
 public:
  void NameFile(QyApDocument*, LPCTSTR name) override { g_names.emplace_back(name); }
};
int g_documentCell = 0;
QyApDocument* TheDocument() { return reinterpret_cast<QyApDocument*>(&g_documentCell); }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// An R2010 drawing with the layers named, written by ezdxf.
const char kLayersScript[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "for name in sys.argv[2:]:\n"
    "    doc.layers.add(name)\n"
    "doc.saveas(sys.argv[1])\n";

// The refusing module's file, as the loader is handed a module path.
const char kRefusingModule[] = KV_REFUSING_DWG_MODULE_DIR "/dwgbridge52(202105)(2017)x64.dll";

class FileRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
    db->imp()->SetDocument(TheDocument());
    g_names.clear();
    names.emplace(&recorded);
    // The document is a stand-in address: no display code may look into it. A service that
    // answers as none does, installed as a start installs one.
    noDocuments.emplace(&noDocumentService);
    ASSERT_FALSE(folder.Path().empty());
  }
  void TearDown() override {
    noDocuments.reset();
    names.reset();
    db.reset();
  }
  std::wstring Drawing(const std::string& name, const std::string& bytes) {
    return Wide(folder.Write(name, bytes));
  }
  // A DXF drawing with the layers, by ezdxf.
  std::wstring LayerDrawing(const std::string& name, const std::vector<std::string>& layers) {
    if (script.empty()) script = folder.Write("layers.py", kLayersScript);
    const std::string path = folder / name;
    std::string command = "/usr/bin/python3 '" + script + "' '" + path + "'";
    for (const std::string& layer : layers) command += " '" + layer + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return Wide(path);
  }
  bool HasLayer(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    if (db->getLayerTable(table, QyDb::kForRead) != Qycore::eOk) return false;
    const bool has = table->has(name);
    table->close();
    return has;
  }
  void AddLayerByRead(const std::string& name) {
    ASSERT_EQ(db->readDwgFile(LayerDrawing("seed.dxf", {name}).c_str()), Qycore::eOk);
  }
  CString LastName() const { return g_names.empty() ? CString(_T("<none>")) : g_names.back(); }

  std::unique_ptr<QyDbDatabase> db;
  RecordedNames recorded;
  std::optional<KvScopedService<KvDocumentNameService>> names;
  KvDatabaseDocumentService noDocumentService;
  std::optional<KvScopedService<KvDatabaseDocumentService>> noDocuments;
  kvtest::TempFolder folder{"kvfileroads"};
  std::string script;
  WinDebugCapture capture;
};

TEST_F(FileRoads, AReadStartsFromTheDefaultDrawingAndNamesTheDocument) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  AddLayerByRead("BEFORE");
  db->imp()->SetModifyed(true);
  const std::wstring path = LayerDrawing("plan.dxf", {"WALLS"});
  ASSERT_EQ(db->readDwgFile(path.c_str()), Qycore::eOk);
  EXPECT_TRUE(HasLayer(_T("WALLS")));
  EXPECT_TRUE(HasLayer(_T("0")));
  EXPECT_FALSE(HasLayer(_T("BEFORE")));  // a read never merges
  EXPECT_EQ(LastName(), CString(path.c_str()));
  EXPECT_FALSE(db->imp()->IsModifyed());
  EXPECT_FALSE(db->imp()->IsCommandModifyed());
  // The reading mark is off again; the module left the build name with no reason.
  EXPECT_FALSE(ArxData::Get().callReadOpt);
  EXPECT_EQ(Kv::ErrObj().Get(), Kv::GetBulidName() + L"错误:");
}

TEST_F(FileRoads, AFailedReadLeavesTheDefaultDrawingAndAnEmptyName) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  AddLayerByRead("BEFORE");
  const std::wstring path = Drawing("bad.dwg", "not a drawing");
  EXPECT_EQ(db->readDwgFile(path.c_str()), Qycore::eInvalidInput);
  // A .dwg cannot be read here: the module says so behind the build name.
  const CString expected =
      Kv::GetBulidName() + L"错误:读取文件" + CString(path.c_str()) + L"失败,详细信息:";
  EXPECT_EQ(Kv::ErrObj().Get().Left(expected.GetLength()), expected);
  EXPECT_GE(Kv::ErrObj().Get().Find(L"DWG format unavailable"), 0);
  EXPECT_EQ(LastName(), CString());
  EXPECT_TRUE(HasLayer(_T("0")));
  EXPECT_FALSE(HasLayer(_T("BEFORE")));
}

TEST_F(FileRoads, TheNewerCallIsTakenBySwitchOrByVersion) {
  // Either call reaches the module and keeps the web folder of the drawing; a DWG body of
  // either version cannot be read here.
  struct Case {
    const char* what;
    bool newer;
    const char* bytes;
  };
  const Case cases[] = {
      {"older call", false, "AC1015......"},
      {"switched on", true, "AC1015......"},
      {"version 32", false, "AC1032......"},
      {"version 24", false, "AC1024......"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kv::SetUseNewTeigha(c.newer);
    const std::wstring path = Drawing("call.dwg", c.bytes);
    EXPECT_EQ(db->imp()->readDwgFile(path.c_str(), 0x40, false, nullptr, true, Qycore::kReadAll,
                                     nullptr, 0, L"http://host/plan.dwg", true, nullptr),
              Qycore::eInvalidInput);
    EXPECT_GE(Kv::ErrObj().Get().Find(L"DWG format unavailable"), 0);
    EXPECT_EQ(db->imp()->GetWebCurPath(), CString(L"http://host/plan.dwg"));
  }
  Kv::SetUseNewTeigha(false);
}

TEST_F(FileRoads, AModuleWhoseInitRefusesIsFreedAndLaterLoadsAnswerFalse) {
  IOdbdNew2::UnLoadOdbd();
  const CString refusing(kRefusingModule);
  const std::string onDisk =
      std::string(KV_REFUSING_DWG_MODULE_DIR) + "/dwgbridge52(202105)(2017)x64.so";
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_FALSE(IOdbdNew2::LoadOdbdFrom(refusing.GetString()));
    EXPECT_EQ(IOdbdNew2::Get(), nullptr);  // what it bound went with it
    EXPECT_EQ(dlopen(onDisk.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
  }
  // The module of the library folder is found afterwards and serves the roads.
  Kv::SetUseNewTeigha(true);
  const std::wstring path = Drawing("plan.dwg", "AC1027 binary");
  EXPECT_EQ(db->readDwgFile(path.c_str()), Qycore::eInvalidInput);
  EXPECT_TRUE(IOdbdNew2::AtuoLoadOdbd());
  EXPECT_NE(IOdbdNew2::Get(), nullptr);
  EXPECT_EQ(LastName(), CString());
  EXPECT_EQ(db->imp()->FastReadDwgFile(nullptr), Qycore::eInvalidInput);
  Kv::SetUseNewTeigha(false);
}

TEST_F(FileRoads, AFailedDwgReadOfADxfFileIsRetriedThroughTheDxfModule) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_TRUE(IKvDxf::AtuoLoad());
  // A drawing the module reads needs no retry; one it cannot read is tried once more through
  // the DXF module, only for a DXF name with the retry switched on.
  struct Case {
    const char* name;
    bool readable;
    bool retry;
    Qycore::ErrorStatus expected;
    bool retried;
  };
  const Case cases[] = {
      {"plan.DXF", true, true, Qycore::eOk, false},
      {"plan.DXF", false, true, Qycore::eInvalidInput, true},
      {"plan.dwg", false, true, Qycore::eInvalidInput, false},
      {"plan.DXF", false, false, Qycore::eInvalidInput, false},
      {"plan", false, true, Qycore::eInvalidInput, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.readable ? " readable" : " damaged") +
                 (c.retry ? " retry on" : " retry off"));
    Kv::SetUseMyDxfRead(c.retry);
    const std::wstring path = c.readable
                                  ? LayerDrawing(c.name, {"FROMDXF"})
                                  : Drawing(c.name, "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    capture.Clear();
    EXPECT_EQ(db->readDwgFile(path.c_str()), c.expected);
    EXPECT_EQ(capture.Contains("dxfio readDxfFile"), c.retried);
    EXPECT_EQ(HasLayer(_T("FROMDXF")), c.expected == Qycore::eOk);
    EXPECT_EQ(LastName(), c.expected == Qycore::eOk ? CString(path.c_str()) : CString());
  }
  Kv::SetUseMyDxfRead(false);
}

TEST_F(FileRoads, OwnFormatDrawingsGoThroughTheirModule) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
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
}

// A password seals the drawing: no DXF text is left in the file, it reads back only with that
// password, and a missing or wrong one reads nothing and says why.
TEST_F(FileRoads, APasswordSealsTheOwnFormatAndOnlyThatPasswordOpensIt) {
  ASSERT_TRUE(IKvFile::AtuoLoad());
  AddLayerByRead("SEALED");
  const std::wstring path = Wide(folder / "sealed.kvg");
  ASSERT_EQ(db->writeKvFile(path.c_str(), QyDb::kKvgCurrentVersion, L"密码 secret"), Qycore::eOk);
  const std::string bytes = kvtest::ReadFile(folder / "sealed.kvg");
  EXPECT_TRUE(Kv::IsKvgFile(CString(path.c_str())));
  EXPECT_EQ(bytes.find("SEALED"), std::string::npos);
  EXPECT_EQ(bytes.find("SECTION"), std::string::npos);
  EXPECT_TRUE(CKvFileOpt().IsHavePassword(path.c_str()));
  const struct {
    const wchar_t* password;
    const wchar_t* reason;
  } refused[] = {{nullptr, L"图纸已加密"}, {L"", L"图纸已加密"}, {L"secret", L"密码错误"}};
  for (const auto& c : refused) {
    auto other = std::make_unique<QyDbDatabase>();
    other->imp()->SetDocument(TheDocument());
    EXPECT_NE(other->readKvFile(path.c_str(), c.password), Qycore::eOk);
    EXPECT_GE(Kv::ErrObj().Get().Find(c.reason), 0) << CStringA(Kv::ErrObj().Get()).GetString();
    EXPECT_GE(Kv::ErrObj().Get().Find(L"sealed.kvg"), 0);
  }
  auto opened = std::make_unique<QyDbDatabase>();
  opened->imp()->SetDocument(TheDocument());
  ASSERT_EQ(opened->readKvFile(path.c_str(), L"密码 secret"), Qycore::eOk);
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(opened->getLayerTable(table, QyDb::kForRead), Qycore::eOk);
  EXPECT_TRUE(table->has(_T("SEALED")));
  table->close();
  // One changed byte of the cipher text is found out.
  std::string changed = bytes;
  changed[changed.size() / 2] ^= 1;
  kvtest::WriteFile(folder / "changed.kvg", changed);
  auto broken = std::make_unique<QyDbDatabase>();
  broken->imp()->SetDocument(TheDocument());
  EXPECT_NE(broken->readKvFile(Wide(folder / "changed.kvg").c_str(), L"密码 secret"), Qycore::eOk);
  // Without a password the file is the plain head and DXF body it always was.
  ASSERT_EQ(db->writeKvFile(Wide(folder / "plain.kvg").c_str()), Qycore::eOk);
  EXPECT_NE(kvtest::ReadFile(folder / "plain.kvg").find("SEALED"), std::string::npos);
  EXPECT_FALSE(CKvFileOpt().IsHavePassword(Wide(folder / "plain.kvg").c_str()));
}

TEST_F(FileRoads, SavesUseTheDefaultVersionAndKeepOrTakeTheName) {
  const std::wstring first = Wide(folder / "first.dxf");
  db->imp()->SetModifyed(true);
  ASSERT_EQ(db->saveAs(first.c_str(), nullptr, nullptr, QyDb::kDefaultDwgVersion, QyDb::kSaveDxf),
            Qycore::eOk);
  EXPECT_NE(kvtest::ReadFile(folder / "first.dxf").find("AC1015"), std::string::npos);
  EXPECT_EQ(LastName(), CString(first.c_str()));
  EXPECT_FALSE(db->imp()->IsModifyed());
  // keepName: no new name, still modified.
  g_names.clear();
  db->imp()->SetModifyed(true);
  Kv::setDefaultDwgVersion(27);
  ASSERT_EQ(db->saveAs(Wide(folder / "copy.dxf").c_str(), nullptr, nullptr,
                       QyDb::kDefaultDwgVersion, QyDb::kSaveDxf, nullptr, nullptr, true),
            Qycore::eOk);
  EXPECT_NE(kvtest::ReadFile(folder / "copy.dxf").find("AC1021"), std::string::npos);
  Kv::setDefaultDwgVersion(23);
  EXPECT_TRUE(g_names.empty());
  EXPECT_TRUE(db->imp()->IsModifyed());
  // Into memory: unmodified, the name kept; a buffer with a null length goes to the file.
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  ASSERT_EQ(db->saveAs(Wide(folder / "mem.dxf").c_str(), nullptr, nullptr, QyDb::kDefaultDwgVersion,
                       QyDb::kSaveDxf, &buffer, &length),
            Qycore::eOk);
  ASSERT_NE(buffer, nullptr);
  const std::string memory(reinterpret_cast<char*>(buffer), static_cast<size_t>(length));
  EXPECT_NE(memory.find("AC1015"), std::string::npos);
  std::free(buffer);
  EXPECT_TRUE(g_names.empty());
  EXPECT_FALSE(db->imp()->IsModifyed());
  buffer = nullptr;
  ASSERT_EQ(db->saveAs(Wide(folder / "file.dxf").c_str(), nullptr, nullptr,
                       QyDb::kDefaultDwgVersion, QyDb::kSaveDxf, &buffer, nullptr),
            Qycore::eOk);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_FALSE(kvtest::ReadFile(folder / "file.dxf").empty());
  // A DWG cannot be written here: 3 with the module's reason, and an existing file stays.
  const std::string kept = folder.Write("kept.dwg", "before");
  EXPECT_EQ(db->saveAs(Wide(kept).c_str()), Qycore::eInvalidInput);
  EXPECT_GE(Kv::ErrObj().Get().Find(L"保存文件"), 0);
  EXPECT_EQ(kvtest::ReadFile(kept), "before");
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
  EXPECT_NE(kvtest::ReadFile(folder / "out.dxf").find("SECTION"), std::string::npos);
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
    const std::wstring path = Drawing("handles.dxf",
                                      "0\nSECTION\n2\nENTITIES\n"
                                      "0\nPOINT\n5\n20\n8\n0\n10\n0\n20\n0\n30\n0\n"
                                      "0\nPOINT\n5\n1A0\n8\n0\n10\n1\n20\n1\n30\n0\n"
                                      "0\nENDSEC\n0\nEOF\n");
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
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  AddLayerByRead("KEPT");
  db->imp()->SetModifyed(true);
  g_names.clear();
  // The module has no fast loader: it answers 3 and the drawing stays as it was.
  EXPECT_EQ(db->imp()->FastReadDwgFile(nullptr), Qycore::eInvalidInput);
  EXPECT_TRUE(HasLayer(_T("KEPT")));
  EXPECT_TRUE(g_names.empty());
}

TEST_F(FileRoads, ImportsThatFailGiveTheirStatusesAndAnEmptyName) {
  uint32_t result = 0;
  EXPECT_EQ(db->imp()->readDwfFile(Wide(folder / "a.dwf").c_str(), false, &result),
            Qycore::eNotApplicable);
  EXPECT_EQ(LastName(), CString());
  g_names.clear();
  EXPECT_EQ(db->imp()->readPdfFile(Wide(folder / "a.pdf").c_str(), 2), Qycore::eInvalidInput);
  EXPECT_GE(Kv::ErrObj().Get().Find(L"pdf"), 0);
  EXPECT_EQ(LastName(), CString());
}

}  // namespace

namespace {

// An R2018 drawing by ezdxf and the dump of what a drawing file holds.
const char kDrawingScript[] = R"(
import sys
import ezdxf

def make(path):
    doc = ezdxf.new("R2018")
    doc.layers.add("WALLS", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "WALLS"})
    msp.add_circle((3, 3), 1.5, dxfattribs={"layer": "WALLS"})
    msp.add_arc((5, 5), 2, 0, 90)
    doc.saveas(path)

def dump(path):
    doc = ezdxf.readfile(path)
    print(doc.dxfversion, "audit", len(doc.audit().errors))
    print(sorted(l.dxf.name.upper() for l in doc.layers))
    for e in doc.modelspace():
        print(e.dxftype(), e.dxf.layer)

{"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
)";

TEST_F(FileRoads, AnEzdxfDrawingTravelsThroughTheModuleToFilesAndMemoryAtBothVersions) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string script = folder.Write("drawing.py", kDrawingScript);
  const std::string source = folder / "source.dxf";
  ASSERT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' make '" + source + "'"), "");
  const std::string original =
      kvtest::CommandOutput("/usr/bin/python3 '" + script + "' dump '" + source + "'");
  ASSERT_EQ(original.rfind("AC1032 audit 0\n", 0), 0u) << original;
  const std::string body = original.substr(original.find('\n') + 1);
  ASSERT_EQ(db->readDwgFile(Wide(source).c_str()), Qycore::eOk) << Kv::ErrObj().Get();
  struct Case {
    int version;
    const char* name;
  };
  for (const Case c : {Case{23, "AC1015"}, Case{31, "AC1027"}}) {
    SCOPED_TRACE(c.version);
    const std::string file = folder / ("file" + std::to_string(c.version) + ".dxf");
    ASSERT_EQ(db->saveAs(Wide(file).c_str(), nullptr, nullptr,
                         static_cast<QyDb::QyDbDwgVersion>(c.version), QyDb::kSaveDxf, nullptr,
                         nullptr, true),
              Qycore::eOk);
    unsigned char* buffer = nullptr;
    int32_t length = 0;
    ASSERT_EQ(
        db->saveAs(Wide(file).c_str(), nullptr, nullptr,
                   static_cast<QyDb::QyDbDwgVersion>(c.version), QyDb::kSaveDxf, &buffer, &length),
        Qycore::eOk);
    ASSERT_NE(buffer, nullptr);
    const std::string memory = folder.Write(
        "memory" + std::to_string(c.version) + ".dxf",
        std::string_view(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length)));
    std::free(buffer);
    for (const std::string& path : {file, memory}) {
      EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' dump '" + path + "'"),
                std::string(c.name) + " audit 0\n" + body);
    }
  }
}

}  // namespace

namespace {

TEST_F(FileRoads, ThePreviewOfADrawingFileComesThroughTheModule) {
  ASSERT_TRUE(IOdbdNew2::AtuoLoadOdbd());
  IOdbdNew2* module = IOdbdNew2::Get();
  ASSERT_NE(module, nullptr);
  // A 1 x 1 bitmap at 24 bits per pixel: the header, then one blue pixel and its padding.
  std::string block(40, '\0');
  const uint32_t fields[] = {40, 1, 1};
  std::memcpy(&block[0], fields, sizeof fields);
  block[12] = 1;   // planes
  block[14] = 24;  // bits per pixel
  block += std::string("\xFF\x00\x00\x00", 4);
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : block) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  const std::string text = "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n" + std::to_string(block.size()) +
                           "\n310\n" + hex + "\n0\nENDSEC\n0\nEOF\n";
  struct Case {
    const char* name;
    bool bitmap;
  };
  const Case cases[] = {
      {"plan.DXF", true}, {"plan.dwg", true}, {"plan.dwt", false}, {"dxf", false}, {"a.dx", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = Drawing(c.name, text);
    HBITMAP bitmap = module->GetPreviewBmp(path.c_str());
    EXPECT_EQ(bitmap != nullptr, c.bitmap);
    if (bitmap == nullptr) continue;
    BITMAP info{};
    ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    DeleteObject(bitmap);
  }
  EXPECT_EQ(module->GetPreviewBmp(L"dxf"), nullptr);
  EXPECT_EQ(module->GetPreviewBmp(Wide(folder / "missing.dxf").c_str()), nullptr);
  EXPECT_EQ(module->GetPreviewBmp(Drawing("none.dxf", "0\nEOF\n").c_str()), nullptr);
}

}  // namespace
