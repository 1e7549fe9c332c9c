// The background's two sending roads against a started server drawing system and the real
// WebGL file module: what is sent live, what a WebGL file keeps of it and what an open replays.
// CTest runs every case in a process of its own; each ends with UnInitKvDraw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <list>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KvKernel.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/RqDrawDisplay.h"

namespace {

using Bytes = std::vector<uint8_t>;

class CopyingManager : public KvWebDataTransferManager {
 public:
  mutable std::vector<std::string> texts;
  mutable std::vector<Bytes> packets;
  mutable std::string kinds;
  void Clear() {
    texts.clear();
    packets.clear();
    kinds.clear();
  }

 private:
  Qycore::ErrorStatus OnSendDataPacket(RqWebSocketSendBlob* packet) const override {
    // As a viewer without the column form is sent it: the gzip stream of the packet.
    const bool stored = packet->GetStoredMessage() != nullptr;
    const std::string message = kvwire::MessageFor(
        stored ? kvwire::KvWireForm::kColumns : kvwire::KvWireForm::kPacket,
        stored ? packet->GetStoredMessage() : packet->GetPacket(), packet->GetSize(), false);
    packets.emplace_back(message.begin(), message.end());
    kinds += 'p';
    return Qycore::eOk;
  }
  Qycore::ErrorStatus OnSendDataText(const std::string& text) const override {
    texts.push_back(text);
    kinds += 't';
    return Qycore::eOk;
  }
};

CopyingManager* g_host = nullptr;

// What the background entity's stand-in child draws.
std::vector<unsigned> g_curveSizes;
std::vector<unsigned> g_meshSizes;
stuBlockReferencePropery g_reference{};

void FillBuffers(RqEntityDrawBuffers* buffers) {
  for (size_t i = 0; i < g_curveSizes.size(); ++i) {
    RqEntityDraw2dPointCurveBuffer* buffer = buffers->get2dPointCurveBuffer({i + 1, 0});
    for (unsigned k = 0; k < g_curveSizes[i]; ++k)
      buffer->AddPoint(QyGePoint3d(k, 0, 0), QyGePoint3d(k, 1, 0), 0xFF0000FFu);
  }
  for (size_t i = 0; i < g_meshSizes.size(); ++i) {
    RqEntityDraw2dPointMeshBuffer* buffer = buffers->get2dPointMeshBuffer({i + 1, 0});
    for (unsigned k = 0; k < g_meshSizes[i]; ++k)
      buffer->AddPoint(QyGePoint3d(k, 0, 0), QyGePoint3d(k, 1, 0), QyGePoint3d(k + 1, 0, 0), 7);
  }
  auto* map = new RqEntityDrawBuffers::BlockReferenceMap;
  (*map)[0] = new std::vector<stuBlockReferencePropery*>{&g_reference};
  buffers->addBlockReferenceBuffer(map);
}

class StandInChild : public RqDb3dEntity {
 public:
  bool OnCreate3D(RqEntityDrawBuffers* buffers) override {
    FillBuffers(buffers);
    return true;
  }
};

// The children of the background database's background entity; empty without one.
std::vector<RqDb3dEntity*> Children(QyDbDatabase* database) {
  QyDbObjectPointer<RqBackgroundEntity> entity(database->getBackgroundObjectId());
  if (entity.openStatus() != Qycore::eOk) return {};
  return {entity->children().begin(), entity->children().end()};
}

// Whether the background entity draws the background control again, as an open leaves it.
bool Renewed(QyDbDatabase* database) {
  const std::vector<RqDb3dEntity*> children = Children(database);
  return children.size() == 1 && dynamic_cast<Rq2dBackgroundEntity*>(children[0]) != nullptr;
}

Bytes Inflate(const Bytes& packet) {
  std::string out;
  kvwire::Gunzip(packet.data(), packet.size(), 8 << 20, out);
  return Bytes(out.begin(), out.end());
}

uint32_t WordAt(const Bytes& bytes, size_t at) {
  uint32_t word = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sets a file's change time `seconds` from now.
void Age(const std::string& path, long seconds) {
  struct utimbuf times {};
  times.actime = times.modtime = time(nullptr) + seconds;
  ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

class WebGlBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KvDraw::InitKvDraw());
    server = KvDraw::createServer();
    ASSERT_NE(server, nullptr);
    KvWebDataTransferManager::init(false, [] { return g_host = new CopyingManager(); });
    KvWebDataTransferManager::getInstance();
    // The web entity classes and the background entity's, as the back end's start-up registers
    // them.
    Rq::InitRqEntity();
    RqBackgroundEntity::rxInit(_T(""), 400, nullptr);
    background = KvWebBackground::getInstance();
    ASSERT_EQ(background->backgroundOcx, server->getBackgroundOcx());
    // The background entity draws only the stand-in.
    ASSERT_TRUE(background->reInit());
    {
      QyDbObjectPointer<RqBackgroundEntity> entity(
          background->backgroundDatabase->getBackgroundObjectId());
      ASSERT_EQ(entity.openStatus(), Qycore::eOk);
      entity->clearChildren();
    }
    ASSERT_TRUE(background->addTempEntitys({new StandInChild()}));
    ASSERT_TRUE(KvWebGlFileModuleManager::getInstance()->loadWebGlModule());
    g_reference.transform.setToIdentity();
    g_curveSizes = {20000, 10000, 1, 5};
    g_meshSizes = {2};
  }
  void TearDown() override {
    KvWebGlFileDataManager::destroyInstance();
    KvWebBackground::destroyInstance();
    KvDrawAppDelegate::destroyInstance();
    KvWebDataTransferManager::destroyInstance();
    KvWebDataTransferManager::init(false, nullptr);
    EXPECT_TRUE(KvDraw::UnInitKvDraw());
  }

  // A background reset while its database makes no background entity holds none.
  void RemoveBackgroundEntity() {
    background->backgroundDatabase->initCreateBackgroundObject(nullptr);
    ASSERT_TRUE(background->reInit());
    ASSERT_TRUE(background->backgroundDatabase->getBackgroundObjectId().isNull());
  }

  // The orders of the packets the host received, with the block count of orders 12 and 13.
  static std::vector<std::pair<uint32_t, uint32_t>> Orders() {
    std::vector<std::pair<uint32_t, uint32_t>> orders;
    for (const Bytes& packet : g_host->packets) {
      const Bytes p = Inflate(packet);
      const uint32_t order = WordAt(p, 0);
      orders.emplace_back(order, order == 12 || order == 13 ? WordAt(p, 20) : 0);
    }
    return orders;
  }

  KvDrawServer* server = nullptr;
  KvWebBackground* background = nullptr;
  kvtest::TempFolder folder{"webglbackground"};
};

TEST_F(WebGlBackgroundTest, CurvePacketsCloseWhenTheirRecordsPassTheLimit) {
  struct Case {
    std::vector<unsigned> curves;
    std::vector<uint32_t> blocks;
  } cases[] = {
      {{20000, 10000, 1, 5}, {3, 1}}, {{30000}, {1}}, {{30000, 1}, {2}},
      {{30001, 1}, {1, 1}},           {{}, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.curves.size());
    g_curveSizes = row.curves;
    g_host->Clear();
    WinDebugCapture capture;
    ASSERT_EQ(background->sendToRender(), Qycore::eOk);
    ASSERT_EQ(g_host->texts.size(), 1u);
    EXPECT_EQ(g_host->texts[0].substr(0, 12), "000000000013");
    std::vector<std::pair<uint32_t, uint32_t>> expected = {{10, 0}};
    for (uint32_t blocks : row.blocks) expected.emplace_back(12, blocks);
    expected.emplace_back(13, 1);
    EXPECT_EQ(Orders(), expected);
    EXPECT_TRUE(capture.Contains("KvWebBackground::sendToRender:"));
  }
  RemoveBackgroundEntity();
  g_host->Clear();
  EXPECT_EQ(background->sendToRender(), Qycore::eInvalidInput);
  EXPECT_EQ(g_host->kinds, "");
}

TEST_F(WebGlBackgroundTest, OnlyDrawingsAreOpened) {
  for (const char* name : {"plan.dwf", "plan.png", "plan.wg"}) {
    WinDebugCapture capture;
    EXPECT_FALSE(background->openBackgroundFile(KvStringA(folder / name))) << name;
    EXPECT_EQ(capture.Text(), "") << name;
  }
  EXPECT_FALSE(Renewed(background->backgroundDatabase));
  EXPECT_EQ(Children(background->backgroundDatabase).size(), 1u);
}

TEST_F(WebGlBackgroundTest, AWrittenFileIsReplayedAtTheNextOpenByteForByte) {
  g_host->Clear();
  ASSERT_EQ(background->sendToRender(), Qycore::eOk);
  const std::vector<std::string> liveTexts = g_host->texts;
  const std::vector<Bytes> livePackets = g_host->packets;

  const std::string drawing = folder / "a.dwg";
  std::list<KvStringA> parts;
  g_host->Clear();
  ASSERT_TRUE(Rq::WriteKvWebGlFile(drawing.c_str(), true, true, &parts, false));
  EXPECT_EQ(g_host->kinds, "") << "the capture keeps the messages from the host";
  EXPECT_NE(GetFileAttributesA((drawing + ".kvb.wg").c_str()), INVALID_FILE_ATTRIBUTES);

  // The first part file lists the kinds; every binary part is a whole gzip stream.
  ASSERT_EQ(parts.size(), 2 + liveTexts.size() + livePackets.size());
  const std::string index = folder / "buf/$a.dwg.kvb1.wgh";
  ASSERT_EQ(parts.front(), index);
  const std::string script =
      "/usr/bin/python3 -c \"import json,sys; t=open(sys.argv[1]).read(); "
      "d=json.loads(t[12:]); sys.exit(0 if d['count']==" +
      std::to_string(parts.size() - 1) + " else 1)\" '" + index + "'";
  EXPECT_EQ(Shell(script), 0);
  size_t part = 0;
  for (const KvStringA& name : parts) {
    if (++part >= 3 && part - 3 >= liveTexts.size()) {
      EXPECT_EQ(Shell("gunzip -t < '" + std::string(name) + "'"), 0) << name;
    }
  }

  const QyGeMatrix3d dToL = IKvDrawDisplay::getDToLMatrix(background->backgroundOcx);
  ASSERT_TRUE(background->openBackgroundFile(KvStringA(drawing + ".kvb")));
  EXPECT_TRUE(Renewed(background->backgroundDatabase));
  KvWebGlFileContentImp* content = KvWebGlFileDataManager::getInstance()->content;
  ASSERT_NE(content, nullptr);
  // The file keeps the background view it was written from.
  EXPECT_EQ(content->dToLMatrix, dToL);
  g_host->Clear();
  g_curveSizes.clear();
  ASSERT_EQ(background->sendToRender(), Qycore::eOk);
  EXPECT_EQ(g_host->texts, liveTexts);
  EXPECT_EQ(g_host->packets, livePackets);
}

TEST_F(WebGlBackgroundTest, EveryOpenDropsTheContentOfTheDrawingBefore) {
  const std::string drawing = folder / "a.dwg";
  ASSERT_TRUE(Rq::WriteKvWebGlFile(drawing.c_str(), true, false, nullptr, false));
  const std::string kvb = folder.Write("a.dwg.kvb", "not a container");
  const std::string webGl = drawing + ".kvb.wg";
  Age(kvb, -100);
  ASSERT_TRUE(background->openBackgroundFile(KvStringA(kvb)));
  KvWebGlFileDataManager* data = KvWebGlFileDataManager::getInstance();
  ASSERT_NE(data->content, nullptr);

  // Opened for editing, another drawing is read itself, and the earlier file's messages are
  // not replayed for it.
  KvDrawAppDelegate::getInstance()->initSet({{"editbackground", "y"}});
  ASSERT_TRUE(KvDrawAppDelegate::getInstance()->isEdit());
  EXPECT_FALSE(background->openBackgroundFile(KvStringA(folder / "b.dxf")));
  EXPECT_EQ(data->content, nullptr);

  // A WebGL file older than its drawing shows an older drawing: the drawing is read instead.
  KvDrawAppDelegate::getInstance()->initSet({{"editbackground", "n"}});
  Age(webGl, -200);
  EXPECT_FALSE(background->openBackgroundFile(KvStringA(kvb)));
  EXPECT_EQ(data->content, nullptr);
}

}  // namespace

namespace {

// Adds a paper layout of the name to the drawing.
void AddLayout(QyDbDatabase* database, const char* name, int number) {
  QyDbSymbolTable* blocks = nullptr;
  ASSERT_EQ(database->getBlockTable(blocks, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName(("*Paper_Space" + std::to_string(number)).c_str());
  QyDbObjectId recordId;
  ASSERT_EQ(blocks->add(recordId, record), Qycore::eOk);
  record->close();
  blocks->close();
  auto* layout = new QyDbLayout();
  ASSERT_EQ(layout->setLayoutName(name), Qycore::eOk) << name;
  ASSERT_EQ(layout->addToLayoutDict(database, recordId), Qycore::eOk) << name;
  layout->close();
}

TEST_F(WebGlBackgroundTest, EachPaperLayoutGetsAFileBesideTheDrawing) {
  QyDbDatabase* database = background->backgroundDatabase;
  std::list<KvStringA> before;
  Rq::GetLayoutNames(background->backgroundOcx, before);
  AddLayout(database, "A", 81);
  AddLayout(database, "B", 82);
  // A name that would lead the file out of the drawing's folder.
  AddLayout(database, "x/../../escape", 83);
  folder.MakeFolder("plan#x");
  const std::string escaped =
      std::filesystem::path(folder.Path()).parent_path() / "escape#.dwg.kvb.wg";
  std::remove(escaped.c_str());

  ASSERT_TRUE(Rq::WriteKvWebGlFile((folder / "plan.dwg").c_str(), true, false, nullptr, true));
  for (const char* name : {"plan.dwg.kvb.wg", "plan#A#.dwg.kvb.wg", "plan#B#.dwg.kvb.wg"})
    EXPECT_NE(GetFileAttributesA((folder / name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
  EXPECT_NE(access(escaped.c_str(), F_OK), 0) << "a layout name led a file out of its folder";
  std::remove(escaped.c_str());

  // The file of the drawing lists every paper layout for the browser.
  std::unique_ptr<KvWebGlFileContentImp> content(
      KvWebGlFileDataManager::getInstance()->readWebGlFile((folder / "plan.dwg.kvb.wg").c_str()));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->layoutNames.size(), before.size() + 3);
}

}  // namespace

namespace {

TEST_F(WebGlBackgroundTest, PartFilesAloneAndTheirFailures) {
  std::list<KvStringA> parts;
  ASSERT_TRUE(Rq::WriteKvWebGlFile((folder / "c.dwg").c_str(), false, true, &parts, false));
  EXPECT_NE(access((folder / "c.dwg.kvb.wg").c_str(), F_OK), 0) << "no WebGL file was asked for";
  ASSERT_FALSE(parts.empty());
  for (const KvStringA& name : parts) EXPECT_EQ(access(name.c_str(), F_OK), 0) << name;

  // Where no part file can be made the write reports it, and names none.
  kvtest::TempFolder blocked("webglblocked");
  blocked.Write("buf", "not a folder");
  parts.clear();
  EXPECT_FALSE(Rq::WriteKvWebGlFile((blocked / "c.dwg").c_str(), true, true, &parts, false));
  EXPECT_TRUE(parts.empty());
  // Without a background entity nothing is written.
  RemoveBackgroundEntity();
  EXPECT_FALSE(Rq::WriteKvWebGlFile((folder / "d.dwg").c_str(), true, false, nullptr, false));
  EXPECT_NE(access((folder / "d.dwg.kvb.wg").c_str(), F_OK), 0);
}

}  // namespace

namespace {

// Adds a line from the origin to `end` to the paper layout's block.
void AddLineToLayout(QyDbDatabase* database, const char* layoutName, const QyGePoint3d& end) {
  QyDbObjectId layoutId;
  {
    QyDbDictionary* dictionary = nullptr;
    ASSERT_EQ(database->getLayoutDictionary(dictionary, QyDb::kForRead), Qycore::eOk);
    ASSERT_EQ(dictionary->getAt(layoutName, layoutId), Qycore::eOk);
    dictionary->close();
  }
  QyDbObjectPointer<QyDbLayout> layout(layoutId, QyDb::kForRead);
  ASSERT_EQ(layout.openStatus(), Qycore::eOk);
  QyDbObjectPointer<QyDbBlockTableRecord> block(layout->getBlockTableRecordId(), QyDb::kForWrite);
  ASSERT_EQ(block.openStatus(), Qycore::eOk);
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), end);
  ASSERT_EQ(block->appendAcDbEntity(line), Qycore::eOk);
  line->close();
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each paper layout's file is written with that layout current and shown: the files differ, and
// each one's display range (in drawing units) lies around its own layout's line, a horizontal
// one of 100 on "North" and a vertical one of 300 on "South".
TEST_F(WebGlBackgroundTest, EachLayoutsFileIsWrittenWithThatLayoutShown) {
  QyDbDatabase* database = background->backgroundDatabase;
  AddLayout(database, "North", 81);
  AddLayout(database, "South", 82);
  AddLineToLayout(database, "North", QyGePoint3d(100, 0, 0));
  AddLineToLayout(database, "South", QyGePoint3d(0, 300, 0));
  {
    // The background entity draws the background control, as an open leaves it.
    QyDbObjectPointer<RqBackgroundEntity> entity(database->getBackgroundObjectId(),
                                                 QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    entity->clearChildren();
    entity->appendChild(new Rq2dBackgroundEntity(background->backgroundOcx));
  }
  // As a conversion has it, the background's drawing is the active one.
  Kv::SetActiveDoc(background->backgroundOcx->GetDoc());
  ASSERT_TRUE(Rq::WriteKvWebGlFile((folder / "plan.dwg").c_str(), true, false, nullptr, true));
  const std::string north = FileBytes(folder / "plan#North#.dwg.kvb.wg");
  const std::string south = FileBytes(folder / "plan#South#.dwg.kvb.wg");
  ASSERT_FALSE(north.empty());
  ASSERT_FALSE(south.empty());
  EXPECT_NE(north, south);
  const struct {
    const char* file;
    QyGePoint3d centre;
    double halfWidth, halfHeight;  // of the line
  } rows[] = {{"plan#North#.dwg.kvb.wg", {50, 0, 0}, 50, 0},
              {"plan#South#.dwg.kvb.wg", {0, 150, 0}, 0, 150}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    std::unique_ptr<KvWebGlFileContentImp> content(
        KvWebGlFileDataManager::getInstance()->readWebGlFile((folder / row.file).c_str()));
    ASSERT_NE(content, nullptr);
    const QyGeMatrix3d toDrawing = content->dToLMatrix.inverse();
    QyGePoint3d low = content->rangeMin, high = content->rangeMax;
    low.transformBy(toDrawing);
    high.transformBy(toDrawing);
    EXPECT_NEAR((low.x + high.x) / 2, row.centre.x, 1e-3);
    EXPECT_NEAR((low.y + high.y) / 2, row.centre.y, 1e-3);
    EXPECT_LE(low.x, row.centre.x - row.halfWidth);
    EXPECT_GE(high.x, row.centre.x + row.halfWidth);
    EXPECT_LE(low.y, row.centre.y - row.halfHeight);
    EXPECT_GE(high.y, row.centre.y + row.halfHeight);
    // Not the whole drawing's range: no more than three times the line's length across.
    EXPECT_LT(high.x - low.x, 3 * 300.0);
  }
}

}  // namespace
