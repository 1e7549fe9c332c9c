// External references loaded after a read's entities (no reloading of a drawing further up,
// two references to one file both filled, network and bare paths resolved in the drawing's
// folder, drawings fetched from the web folder) and SHX fonts fetched into the per-user
// temporary folder and reused there. Only bare names ever reach an address or a path.
#ifndef KV_SERVER_FAMILY
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/fastload/KvArxLoadDwg.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"

namespace {

CString Text(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }
std::string Utf8(const CString& text) { return KvOdText::ToUtf8(text.GetString()); }
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A drawing with one line from (0, 0) to (x, 0) in its model space and a reference definition
// per (block name, path) pair, written as DXF.
std::string WriteDrawing(const std::string& path, double x,
                         const std::vector<std::pair<std::string, std::string>>& xrefs,
                         bool write = true) {
  OdDbDatabasePtr db = bridgetest::Services().createDatabase(true);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(true);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(x, 0, 0));
  model->appendOdDbEntity(line.get());
  for (const auto& [name, xrefPath] : xrefs) {
    OdDbXRefManExt::addNewXRefDefBlock(db.get(), OdString(xrefPath), OdString(name), false);
  }
  if (write) db->writeFile(OdString(path), OdDb::kDxf, 31);
  return path;
}

// The DXF text of a drawing with one line to (x, 0).
std::string DrawingText(const kvtest::TempFolder& folder, double x) {
  const std::string path = WriteDrawing(folder / "served.dxf", x, {});
  std::string text = kvtest::ReadFile(path);
  std::filesystem::remove(path);
  return text;
}

// The end x of every line in the model space of each loaded reference, by block name; a block
// whose reference was not loaded is missing.
std::map<std::string, std::vector<double>> LoadedReferences(QyDbDatabase* db) {
  std::map<std::string, std::vector<double>> loaded;
  QyDbSymbolTable* table = nullptr;
  if (db->getBlockTable(table, QyDb::kForRead) != Qycore::eOk) return loaded;
  QyDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; !it->done(); it->step()) {
    QyDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record, QyDb::kForRead) != Qycore::eOk) continue;
    auto* block = QyDbBlockTableRecord::cast(record);
    QyDbBlockTableRecordIterator* entities = nullptr;
    if (block != nullptr && block->isFromExternalReference() &&
        block->blockImp()->NewExternalReferenceIterator(entities, true, true) == Qycore::eOk) {
      const TCHAR* name = nullptr;
      block->getName(name);
      std::vector<double>& ends = loaded[Utf8(name)];
      for (; !entities->done(); entities->step()) {
        QyDbEntity* entity = nullptr;
        if (entities->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
        if (auto* line = QyDbLine::cast(entity)) ends.push_back(line->endPoint().x);
        entity->close();
      }
      delete entities;
    }
    record->close();
  }
  delete it;
  table->close();
  return loaded;
}

// The files this process has fetched into the temporary folder and not yet deleted.
int FetchedFiles() {
  const std::string prefix = "KvDownLoad" + std::to_string(::getpid()) + "-";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(WinTempFolder())) {
    count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
  }
  return count;
}

class XRefs : public bridgetest::BridgeTest {
 protected:
  // Reads the drawing of the path into qyDb through a converter whose messages are kept.
  bool Read(const std::string& path, const CString& webFolder = CString(), bool inFolder = true) {
    kit = bridgetest::Services().readFile(OdString(path));
    if (kit.isNull()) return false;
    const CString folder = inFolder ? Text(path.substr(0, path.rfind('/'))) : CString();
    KvOptDatabase converter(kit.get(), qyDb.get(), nullptr, folder.GetString(), nullptr,
                            webFolder.GetString(), nullptr);
    converter.setMessageSink([this](const CString& text) { printed.push_back(Utf8(text)); });
    lowered = {Lower(path)};
    return converter.Od2Qy(lowered, KvOptDatabase::defaultReadFlags());
  }

  OdDbDatabasePtr kit;
  KvOptDatabase::VisitedDrawings lowered;
  std::vector<std::string> printed;
};

TEST_F(XRefs, ADrawingFurtherUpIsNotReloadedAndTwoReferencesToOneFileAreBothFilled) {
  kvtest::TempFolder folder("KvOptXRefs");
  const std::string host = folder / "Host.dxf";
  // The part refers back to the host: loading it inside the host must not load the host again.
  WriteDrawing(folder / "part.dxf", 7, {{"BACK", host}});
  WriteDrawing(host, 1,
               {{"SELF", host},
                {"BARE", "part.dxf"},
                {"FULL", folder / "part.dxf"},
                {"ELSEWHERE", "C:\\drawings\\part.dxf"}});
  ASSERT_TRUE(Read(host));
  const auto loaded = LoadedReferences(qyDb.get());
  EXPECT_EQ(loaded.count("SELF"), 0u);
  // A missing folder falls back to the drawing's folder by file name.
  for (const char* name : {"BARE", "FULL", "ELSEWHERE"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(loaded.count(name), 1u);
    EXPECT_EQ(loaded.at(name), std::vector<double>{7});
  }
  EXPECT_TRUE(printed.empty()) << printed.front();
  EXPECT_EQ(lowered.count(Lower(folder / "part.dxf")), 1u);
}

TEST_F(XRefs, NetworkPathsAndMissingFilesArePrintedAndPassedOver) {
  kvtest::TempFolder folder("KvOptXRefs");
  WriteDrawing(folder / "part.dxf", 5, {});
  const std::string host = WriteDrawing(folder / "host.dxf", 1,
                                        {{"NET", "\\\\server\\share\\part.dxf"},
                                         {"NETGONE", "\\\\server\\share\\gone.dxf"},
                                         {"GONE", "gone.dxf"},
                                         {"DOTS", "a\\.."}});
  ASSERT_TRUE(Read(host));
  const auto loaded = LoadedReferences(qyDb.get());
  ASSERT_EQ(loaded.count("NET"), 1u);
  EXPECT_EQ(loaded.at("NET"), std::vector<double>{5});
  for (const char* name : {"NETGONE", "GONE", "DOTS"}) EXPECT_EQ(loaded.count(name), 0u) << name;
  const std::vector<std::string> expected = {
      "\n 忽然加载外部块引用文件:\\\\server\\share\\gone.dxf",
      "\n 加载外部块引用文件失败:" + folder.Path() + "/gone.dxf,详细原因:文件" + folder.Path() +
          "/gone.dxf不存在",
      "\n 加载外部块引用文件失败:a\\..,详细原因:文件路径为空",
  };
  EXPECT_EQ(printed, expected);
}

// A drawing without a folder (read from memory) resolves no relative name: nothing is looked
// for in the folder the process runs in.
TEST_F(XRefs, ADrawingWithoutAFolderLoadsNoRelativeReference) {
  kvtest::TempFolder folder("KvOptXRefs");
  WriteDrawing(folder / "part.dxf", 5, {});
  const std::string host = WriteDrawing(folder / "host.dxf", 1, {{"BARE", "part.dxf"}});
  const std::string previous = std::filesystem::current_path().string();
  std::filesystem::current_path(folder.Path());
  const bool read = Read(host, CString(), false);
  std::filesystem::current_path(previous);
  ASSERT_TRUE(read);
  EXPECT_TRUE(LoadedReferences(qyDb.get()).empty());
  EXPECT_EQ(printed,
            std::vector<std::string>{"\n 加载外部块引用文件失败:part.dxf,详细原因:文件路径为空"});
}

TEST_F(XRefs, AMissingDrawingIsFetchedFromTheWebFolderByItsEncodedName) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  kvtest::TempFolder folder("KvOptXRefs");
  server.Serve("/web/my%20part.dxf", DrawingText(folder, 9));
  const std::string host =
      WriteDrawing(folder / "host.dxf", 1, {{"WEB", "C:\\x\\my part.dxf"}, {"NONE", "none.dxf"}});
  const int before = FetchedFiles();
  ASSERT_TRUE(Read(host, Text(server.Url("/web"))));
  const auto loaded = LoadedReferences(qyDb.get());
  ASSERT_EQ(loaded.count("WEB"), 1u);
  EXPECT_EQ(loaded.at("WEB"), std::vector<double>{9});
  EXPECT_EQ(loaded.count("NONE"), 0u);
  EXPECT_EQ(server.Requests("/web/my%20part.dxf"), 1);
  EXPECT_EQ(server.Requests("/web/none.dxf"), 1);
  // The fetched drawing is gone once it has been read.
  EXPECT_EQ(FetchedFiles(), before);
}

TEST_F(XRefs, FontsAreFetchedOnceIntoTheTemporaryFolderAndOnlyByBareNames) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  const std::string name = "kvxref" + std::to_string(::getpid()) + " font.shx";
  const std::string encoded = "/web/kvxref" + std::to_string(::getpid()) + "%20font.shx";
  server.Serve(encoded, "shape bytes");
  const std::string local = WinTempFolder() + name;
  std::filesystem::remove(local);
  KvOptDatabase converter(odDb.get(), qyDb.get(), nullptr, nullptr, nullptr,
                          Text(server.Url("/web")).GetString(), nullptr);
  // Font download off: nothing is asked for.
  EXPECT_TRUE(converter.downloadShxFont(Text(name)).IsEmpty());
  EXPECT_EQ(server.Requests(encoded), 0);
  Kv::SetDownLoadFont(true);
  const CString first = converter.downloadShxFont(Text(name));
  EXPECT_EQ(Utf8(first), local);
  EXPECT_EQ(kvtest::ReadFile(local), "shape bytes");
  // The copy in the temporary folder is used again without a transfer.
  EXPECT_EQ(converter.downloadShxFont(Text(name)), first);
  EXPECT_EQ(server.Requests(encoded), 1);
  for (const char* unsafe : {"../x.shx", "a/b.shx", "a\\b.shx", "..", "c:x.shx"}) {
    EXPECT_TRUE(converter.downloadShxFont(Text(unsafe)).IsEmpty()) << unsafe;
  }
  // The kernel's font address comes before the web folder.
  const std::string atSite = "/site" + encoded.substr(4);
  server.Serve(atSite, "site bytes");
  Kv::SetShxWebsiteAddress2(Text(server.Url("/site")));
  std::filesystem::remove(local);
  EXPECT_EQ(Utf8(converter.downloadShxFont(Text(name))), local);
  EXPECT_EQ(kvtest::ReadFile(local), "site bytes");
  EXPECT_EQ(server.Requests(atSite), 1);
  Kv::SetShxWebsiteAddress2(CString());
  Kv::SetDownLoadFont(false);
  const std::vector<std::string> lines = server.RequestLines();
  for (const std::string& line : lines) EXPECT_EQ(line.find(".."), std::string::npos) << line;
  EXPECT_EQ(lines.size(), 2u);
  std::filesystem::remove(local);
}

TEST(XRefFiles, TemporaryFilesAreDeletedWhenThere) {
  kvtest::TempFolder folder("KvOptXRefs");
  const std::string path = folder.Write("t.dxf", "x");
  EXPECT_EQ(deleteTempFile(CString()), 0);
  EXPECT_EQ(deleteTempFile(Text(path)), 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(deleteTempFile(Text(path)), 1);
}

// A load that is never started: its status data is all a converter uses of it.
class IdleLoad : public KvArxLoadDwg {
 public:
  using KvArxLoadDwg::KvArxLoadDwg;
  void loadDwg() override {}
  void onReadThread() override {}
  void onRegenThread() override {}
  void onUiTimer() override {}
};

// Without a sink of its own a converter's messages go to the fast loader when it has one (the
// reader thread keeps off the user interface), else to its document's command line.
TEST_F(XRefs, MessagesGoToTheLoaderElseToTheDocumentsCommandLine) {
  kvtest::TempFolder folder("KvOptXRefs");
  const std::string host = WriteDrawing(folder / "host.dxf", 1, {{"GONE", "gone.dxf"}});
  ASSERT_TRUE(Read(host));
  ASSERT_EQ(printed.size(), 1u);
  const CString message = Text(printed.front());
  ASSERT_NE(message.Find(Text("加载外部块引用文件失败")), -1);

  struct Route {
    const char* name;
    bool document;
    bool loader;
  };
  for (const Route& route : {Route{"document", true, false}, Route{"loader", true, true},
                             Route{"loader only", false, true}, Route{"neither", false, false}}) {
    SCOPED_TRACE(route.name);
    KvDocArx document;
    IdleLoad load(&document);
    auto target = std::make_unique<QyDbDatabase>();
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(host));
    ASSERT_FALSE(read.isNull());
    const CString drawingFolder = Text(folder.Path());
    KvOptDatabase converter(read.get(), target.get(), route.document ? &document : nullptr,
                            drawingFolder.GetString(), nullptr, nullptr,
                            route.loader ? &load : nullptr);
    KvOptDatabase::VisitedDrawings visited = {Lower(host)};
    ASSERT_TRUE(converter.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    EXPECT_EQ(load.synchronizeData()->getPrintString(), route.loader ? message : CString());
    EXPECT_EQ(document.GetCmdFace()->GetOutput(),
              route.document && !route.loader ? message : CString());
  }
}

}  // namespace
#endif
