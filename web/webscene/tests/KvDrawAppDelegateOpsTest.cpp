// The app delegate's operations as the host calls them after Rq::DoInternal: a drawing converted
// from ezdxf's DXF opened by its ".dwg" name and its display sent in the order the browser
// relies on; names that are refused or of no known kind, and files of a drawing that link out of
// the served folder, each with its reason; the empty drawing; and saving the sketch, which never
// writes over a sketch file that could not be read. CTest runs every case in
// a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/ITeigha.h"
#include "cadapi/entities/QyDbLine.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "web/wire/KvWireColumns.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/KvWebDataTransferManager.h"
#include "web/webscene/KvWebFileReader.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/KvWebSketch.h"
#include "web/webscene/RqDoInternal.h"
#include "web/webscene/RqDrawDisplay.h"
#include "web/webscene/RqWebSocketSendBlob.h"

namespace fs = std::filesystem;

namespace {

// What the host was sent: "t<type>" for a text, "p<order>" for a packet; and the texts.
std::vector<std::string> g_kinds;
std::vector<std::string> g_texts;

// The packet a blob carries: the one built, or the stored message unpacked (from its column
// form when it is in it).
std::string PacketOf(const RqWebSocketSendBlob& blob) {
  if (blob.GetStoredMessage() == nullptr)
    return std::string(reinterpret_cast<const char*>(blob.GetPacket()), blob.GetPacketSize());
  std::string inflated;
  if (!kvwire::Gunzip(blob.GetStoredMessage(), blob.GetStoredSize(), kvwire::kMostPacketBytes,
                      inflated))
    return std::string();
  const auto* bytes = reinterpret_cast<const uint8_t*>(inflated.data());
  std::string packet;
  if (!kvwire::IsColumnPacket(bytes, inflated.size())) return inflated;
  return kvwire::FromColumns(bytes, inflated.size(), packet) ? packet : std::string();
}

class RecordingManager : public KvWebDataTransferManager {
 private:
  Qycore::ErrorStatus OnSendDataPacket(RqWebSocketSendBlob* packet) const override {
    const std::string bytes = PacketOf(*packet);
    uint32_t order = 0xFFFFFFFFu;
    if (bytes.size() >= 4) std::memcpy(&order, bytes.data(), 4);
    g_kinds.push_back("p" + std::to_string(order));
    return Qycore::eOk;
  }
  Qycore::ErrorStatus OnSendDataText(const std::string& text) const override {
    g_kinds.push_back("t" + std::to_string(std::atoi(text.substr(4, 8).c_str())));
    g_texts.push_back(text.substr(12));
    return Qycore::eOk;
  }
};

class AppDelegateOps : public ::testing::Test {
 protected:
  void SetUp() override {
    Rq::DoInternal(true);
    KvWebDataTransferManager::init(true, [] { return new RecordingManager(); });
    KvWebData::getInstance()->setServerPath(folder.Path());
    delegate = KvDrawAppDelegate::getInstance();
    server = KvDraw::getServer();
    g_kinds.clear();
    g_texts.clear();
  }
  void TearDown() override {
    Rq::UnInit();
    KvWebGlFileDataManager::destroyInstance();
    KvWebFileReaderManager::destroyInstance();
    RqSelectManager::destroyInstance();
    KvWebBackground::destroyInstance();
    KvWebSketch::destroyInstance();
    KvDrawAppDelegate::destroyInstance();
    KvWebData::destroyInstance();
    KvWebDataTransferManager::destroyInstance();
    KvWebDataTransferManager::init(false, nullptr);
  }

  // What the host's conversion makes of the project's sample drawing: "plan.dwg.kvb", its WebGL
  // file "plan.dwg.kvb.wg" written from the converted background, and an empty "plan.dwg.kvs".
  bool MakeConvertedDrawing() {
    const std::string dxf = folder / "plan.dxf";
    const std::string make =
        "/usr/bin/python3 '" KV_SOURCE_ROOT "/scripts/make_sample_dxf.py' '" + dxf + "' >/dev/null";
    if (std::system(make.c_str()) != 0) return false;
    if (!server->convertBackgroundFile(dxf.c_str(), (folder / "plan.dwg.kvb").c_str()))
      return false;
    delegate->set2dMode(true);
    if (!Rq::WriteKvWebGlFile((folder / "plan.dwg").c_str(), true, false, nullptr, false))
      return false;
    delegate->set2dMode(false);
    return server->openFile("") && server->saveFile((folder / "plan.dwg.kvs").c_str(), false);
  }
  bool WebGlModule() const { return KvWebGlFileModuleManager::getInstance()->loadWebGlModule(); }
  bool DwgModule() const { return ITeigha::s_hTeighaLib != nullptr; }

  kvtest::TempFolder folder{"kvappdelegate"};
  KvDrawAppDelegate* delegate = nullptr;
  KvDrawServer* server = nullptr;
};

TEST_F(AppDelegateOps, AConvertedDrawingOpensByItsDwgNameAndShowsRangeBackgroundThenSketch) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (!DwgModule() || !WebGlModule()) GTEST_SKIP() << "the DWG or WebGL file module is not built";
  ASSERT_TRUE(MakeConvertedDrawing());
  // The WebGL file is hidden under the name it is replayed by.
  EXPECT_EQ(GetFileAttributesA((folder / "plan.dwg.kvb.wg").c_str()) & FILE_ATTRIBUTE_HIDDEN,
            FILE_ATTRIBUTE_HIDDEN);
  g_kinds.clear();
  g_texts.clear();

  ASSERT_TRUE(delegate->openFile("plan.dwg"));
  EXPECT_EQ(delegate->getCurrentFileType(), KvDrawAppDelegate::k2dFile);
  EXPECT_TRUE(delegate->is2dMode());
  EXPECT_EQ(fs::path(delegate->getCurrentFile().c_str()), fs::path(folder / "plan.dwg"));
  EXPECT_EQ(g_kinds, (std::vector<std::string>{"t15", "t16"}));
  EXPECT_EQ(g_texts, (std::vector<std::string>{"Opening file...", "End of file opening"}));

  // A sketch entity, so that the sketch sends a draw packet after its layers.
  ASSERT_FALSE(Rq::AddToSketch(new QyDbLine(QyGePoint3d(1, 1, 0), QyGePoint3d(9, 9, 0))).isNull());
  g_kinds.clear();
  g_texts.clear();
  delegate->sendDisplay();
  ASSERT_GE(g_kinds.size(), 8u) << ::testing::PrintToString(g_kinds);
  EXPECT_EQ(std::vector<std::string>(g_kinds.begin(), g_kinds.begin() + 4),
            (std::vector<std::string>{"t15", "t11", "t13", "p10"}));
  EXPECT_EQ(g_texts.front(), "Showing file...");
  EXPECT_EQ(g_texts.back(), "End of file Showing");
  EXPECT_EQ(g_kinds.back(), "t16");
  // The background's layers, its placements and its 2-D batches, then the sketch's layers and
  // its entity.
  size_t at = 4;
  while (at < g_kinds.size() && (g_kinds[at] == "p12" || g_kinds[at] == "p13")) ++at;
  EXPECT_GT(at, 4u) << "no 2-D batch of the background";
  ASSERT_LT(at + 2, g_kinds.size());
  EXPECT_EQ(g_kinds[at], "t13");
  EXPECT_EQ(g_kinds[at + 1], "p0");
  EXPECT_NE(g_texts[3].find("\"isSketch\":1"), std::string::npos) << g_texts[3];
  EXPECT_NE(g_texts[2].find("\"isSketch\":0"), std::string::npos) << g_texts[2];
}

TEST_F(AppDelegateOps, RefusedNamesAndUnknownKindsOpenNothingAndSayFalse) {
  const char* names[] = {
      "../plan.dwg",   "sub/../../plan.dwg", "/etc/plan.dwg", "plan#../../x#.dwg",
      "plan#a/b#.dwg", "notes.txt",          "noextension",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    g_kinds.clear();
    EXPECT_FALSE(delegate->openFile(name));
    EXPECT_EQ(delegate->getCurrentFileType(), KvDrawAppDelegate::kInvalid);
    EXPECT_FALSE(delegate->is2dMode());
    EXPECT_EQ(g_kinds, (std::vector<std::string>{"t15", "t16"}));
  }
}

TEST_F(AppDelegateOps, AnOpenThatFailsLeavesItsReasonInTheErrorObject) {
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"../plan.dwg", "the name leads outside the served folder"},
      {"/etc/plan.dwg", "the name leads outside the served folder"},
      {"plan#a/b#.dwg", "the name leads outside the served folder"},
      {"notes.txt", "no reader opens files of its kind"},
      {"none.dwg", "there is no such drawing in the served folder"},
      {"none.wvz", "there is no such drawing in the served folder"},
  };
  for (const auto& c : cases) {
    Kv::ErrObj().Set2("left from before");
    EXPECT_FALSE(delegate->openFile(c.name)) << c.name;
    EXPECT_EQ(std::string(Kv::ErrObj().Get().c_str()), c.reason) << c.name;
  }
  EXPECT_TRUE(delegate->openFile("empty"));
  EXPECT_TRUE(Kv::ErrObj().Get().empty());
}

TEST_F(AppDelegateOps, AFileOfTheDrawingThatLinksOutOfTheServedFolderIsRefused) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (!DwgModule() || !WebGlModule()) GTEST_SKIP() << "the DWG or WebGL file module is not built";
  ASSERT_TRUE(MakeConvertedDrawing());
  kvtest::TempFolder outside{"kvappdelegate-outside"};
  const std::string inside = folder.MakeFolder("inside");
  const char* suffixes[] = {".kvb", ".kvb.wg", ".kvs"};
  for (const char* suffix : suffixes) {
    const std::string file = std::string("plan.dwg") + suffix;
    fs::copy_file(folder / file, outside / file);
    fs::copy_file(folder / file, inside + "/" + file);
  }
  // Each file of a drawing a link of its own: to the drawing's files inside the folder, or,
  // for the one file named, to the copy outside.
  auto linkedDrawing = [&](const std::string& name, const std::string& outward) {
    for (const char* suffix : suffixes) {
      const std::string file = std::string("plan.dwg") + suffix;
      fs::create_symlink(suffix == outward || outward == "all" ? outside / file : folder / file,
                         folder / (name + ".dwg" + suffix));
    }
  };
  linkedDrawing("away", "all");
  linkedDrawing("background", ".kvb");
  linkedDrawing("webgl", ".kvb.wg");
  linkedDrawing("sketch", ".kvs");
  linkedDrawing("linked", "none");
  fs::create_symlink(outside.Path(), folder / "outfolder");
  fs::create_symlink(inside, folder / "infolder");

  const struct {
    const char* name;
    bool opens;
  } cases[] = {
      {"away.dwg", false},
      {"background.dwg", false},
      {"webgl.dwg", false},
      {"sketch.dwg", false},
      {"outfolder/plan.dwg", false},
      // Links that stay inside the folder are followed.
      {"linked.dwg", true},
      {"infolder/plan.dwg", true},
      {"plan.dwg", true},
  };
  for (const auto& c : cases) {
    g_kinds.clear();
    EXPECT_EQ(delegate->openFile(c.name), c.opens) << c.name;
    EXPECT_EQ(g_kinds, (std::vector<std::string>{"t15", "t16"})) << c.name;
    if (c.opens) {
      EXPECT_EQ(delegate->getCurrentFileType(), KvDrawAppDelegate::k2dFile) << c.name;
      continue;
    }
    EXPECT_EQ(delegate->getCurrentFileType(), KvDrawAppDelegate::kInvalid) << c.name;
    EXPECT_NE(std::string(Kv::ErrObj().Get().c_str()).find("outside the served folder"),
              std::string::npos)
        << c.name << ": " << Kv::ErrObj().Get().c_str();
  }
  // Nothing outside was read into the sketch and saved back.
  for (const char* suffix : suffixes) {
    const std::string file = std::string("plan.dwg") + suffix;
    EXPECT_EQ(kvtest::ReadFile(outside / file), kvtest::ReadFile(inside + "/" + file)) << file;
  }

  // A drawing that is there but cannot be read says so.
  kvtest::WriteFile(folder / "broken.dwg.kvb", "not a drawing");
  Kv::ErrObj().Clear();
  EXPECT_FALSE(delegate->openFile("broken.dwg"));
  const std::string reason = Kv::ErrObj().Get().c_str();
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(reason.find("no such drawing"), std::string::npos) << reason;
}

TEST_F(AppDelegateOps, TheEmptyDrawingGivesAnEmptySketchAndSendsNothing) {
  QyDbDatabase* sketch = server->getDatabase();
  Rq::AddToSketch(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  for (const char* other : {"EMPTY", "empty "}) {
    EXPECT_FALSE(delegate->openFile(other)) << other;  // an ordinary name of no known kind
  }
  g_kinds.clear();
  EXPECT_TRUE(delegate->openFile("empty"));
  EXPECT_EQ(delegate->getCurrentFileType(), KvDrawAppDelegate::k3dFile);
  EXPECT_TRUE(delegate->getCurrentFile().empty());
  EXPECT_TRUE(g_kinds.empty());
  EXPECT_EQ(server->getDatabase(), sketch);
  g_kinds.clear();
  KvWebSketch::getInstance()->sendToRender();
  EXPECT_EQ(g_kinds, (std::vector<std::string>{"t13"}));
}

TEST_F(AppDelegateOps, SavingWritesTheChangedSketchBesideItsDrawingOnly) {
  // Nothing changed: nothing to save. Changed, with no name and nothing opened: no target.
  EXPECT_TRUE(delegate->saveFile(nullptr));
  Rq::AddToSketch(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  EXPECT_FALSE(delegate->saveFile(nullptr));
  EXPECT_FALSE(delegate->saveFile(""));
  // A name is kept inside the served folder, as an opened one is.
  EXPECT_FALSE(delegate->saveFile("../escape.dwg"));
  EXPECT_FALSE(delegate->saveFile("/tmp/escape.dwg"));
  EXPECT_FALSE(fs::exists(fs::path(folder.Path()).parent_path() / "escape.dwg.kvs"));
  // A model file is the sketch itself; any other drawing keeps its sketch beside it.
  EXPECT_TRUE(delegate->saveFile("x.wvz"));
  EXPECT_TRUE(fs::exists(folder / "x.wvz"));
  // A save leaves the sketch unchanged until it changes again.
  EXPECT_TRUE(delegate->saveFile("y.dwg"));
  EXPECT_FALSE(fs::exists(folder / "y.dwg.kvs"));
  Rq::AddToSketch(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(2, 0, 0)));
  EXPECT_TRUE(delegate->saveFile("x.dwg"));
  EXPECT_TRUE(fs::exists(folder / "x.dwg.kvs"));
  EXPECT_FALSE(fs::exists(folder / "x.dwg"));
}

TEST_F(AppDelegateOps, ASketchFileThatCannotBeReadIsReportedAndNeverSavedOver) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (!DwgModule() || !WebGlModule()) GTEST_SKIP() << "the DWG or WebGL file module is not built";
  ASSERT_TRUE(MakeConvertedDrawing());
  const std::string sketchFile = folder / "plan.dwg.kvs";
  const std::string damaged = "KvWeb10 but nothing a reader can use";
  kvtest::WriteFile(sketchFile, damaged);

  EXPECT_FALSE(delegate->openFile("plan.dwg"));
  EXPECT_EQ(delegate->getCurrentFileType(), KvDrawAppDelegate::k2dFile);
  Rq::AddToSketch(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  EXPECT_FALSE(delegate->saveFile(nullptr));
  EXPECT_FALSE(delegate->saveFile("plan.dwg"));
  EXPECT_EQ(kvtest::ReadFile(sketchFile), damaged);
  // Another drawing's sketch may still be saved.
  EXPECT_TRUE(delegate->saveFile("other.dwg"));
  EXPECT_TRUE(fs::exists(folder / "other.dwg.kvs"));

  // Once the sketch file reads again, opening reports success and saving writes it.
  fs::remove(sketchFile);
  EXPECT_TRUE(delegate->openFile("plan.dwg"));
  Rq::AddToSketch(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(2, 0, 0)));
  EXPECT_TRUE(delegate->saveFile(nullptr));
  EXPECT_TRUE(fs::exists(sketchFile));
}

}  // namespace
