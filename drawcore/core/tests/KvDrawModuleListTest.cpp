// The module-list step of the start-up: the rows of "QYCORE.RX" in a folder, loaded from that
// folder only, with the start-up's texts, and never in server mode.
#include "drawcore/core/KvDrawStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

const std::string kPluginFile = "KvDrawTestPlugin52(2017)x64.kpl";

std::string Success(const std::string& name) { return "加载 " + name + "模块成功... ..."; }
std::string Failure(const std::string& name) { return "加载 " + name + "模块失败... ..."; }

class ModuleList : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    linker = Kv::qyedDynamicLinker();
    ASSERT_NE(linker, nullptr);
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_TRUE(Kv::qyrxLoadModule(_T("promptkit")));
    plugin = kvtest::ReadFile(std::string(KV_TEST_PLUGIN_DIR) + "/" + kPluginFile);
    ASSERT_FALSE(plugin.empty());
  }
  void TearDown() override {
    Kv::qyrxUnloadModule(_T("KvDrawTestPlugin"));
    Kv::qyrxUnloadModule(_T("promptkit"));
    Kv::setServerMode(false);
  }

  void List(const std::string& rows) const { folder.Write("QYCORE.RX", rows); }
  void Load() { KvDrawStart::LoadModuleListFile(CString(folder.Path().c_str())); }
  // The start-up's texts of the capture, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const std::string& line : capture.Lines())
      if (line.rfind("加载 ", 0) == 0) texts.push_back(line);
    return texts;
  }
  bool PluginLoaded() const { return linker->isModuleLoaded(_T("KvDrawTestPlugin")); }

  kvtest::TempFolder folder{"KvModuleList"};
  QyRxDynamicLinker* linker = nullptr;
  std::string plugin;
  WinDebugCapture capture;
};

// Comment and empty rows are skipped; the prompt library, loaded already, and a plug-in of the
// folder both load, in file order, and the plug-in hears its load message.
TEST_F(ModuleList, LoadsEachRowInOrderWithItsText) {
  folder.Write(kPluginFile, plugin);
  List("// the control's plug-ins\r\n\r\n  promptkit  \r\n; none\nKvDrawTestPlugin\r\n");
  Load();
  EXPECT_EQ(Texts(), (std::vector<std::string>{Success("promptkit"), Success("KvDrawTestPlugin")}));
  EXPECT_TRUE(capture.Contains("KvDrawTestPlugin message 1"));
  EXPECT_TRUE(PluginLoaded());
}

// A row names a module only: one that reaches into another folder, by either separator, a
// drive or "..", is refused without the loader looking for it, although the file is there.
TEST_F(ModuleList, RowsThatNameAFolderAreRefused) {
  folder.MakeFolder("sub");
  folder.Write("sub/" + kPluginFile, plugin);
  kvtest::TempFolder beside("KvModuleListBeside");
  ASSERT_FALSE(beside.Write(kPluginFile, plugin).empty());
  const std::string besideName = beside.Path().substr(beside.Path().rfind('/') + 1);
  const std::vector<std::string> rows = {
      "sub/KvDrawTestPlugin",
      "sub\\KvDrawTestPlugin",
      "../" + besideName + "/KvDrawTestPlugin",
      "..\\" + besideName + "\\KvDrawTestPlugin",
      beside.Path() + "/KvDrawTestPlugin",
      "C:KvDrawTestPlugin",
  };
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    capture.Clear();
    List(row + "\r\n");
    Load();
    EXPECT_EQ(Texts(), std::vector<std::string>{Failure(row)});
    EXPECT_FALSE(PluginLoaded());
    EXPECT_FALSE(capture.Contains("KvDrawTestPlugin message 1"));
  }
}

// A bare name is looked for in the list's folder only, not on the program's search path, where
// the plug-in lies.
TEST_F(ModuleList, ABareNameIsNotTakenFromTheSearchPath) {
  List("KvDrawTestPlugin\r\n");
  Load();
  EXPECT_EQ(Texts(), std::vector<std::string>{Failure("KvDrawTestPlugin")});
  EXPECT_FALSE(PluginLoaded());
  // The plug-in is on the search path all the same.
  ASSERT_TRUE(Kv::qyrxLoadModule(_T("KvDrawTestPlugin")));
}

TEST_F(ModuleList, NothingIsReadInServerModeOrWithoutAFile) {
  Load();
  EXPECT_TRUE(Texts().empty());
  folder.Write(kPluginFile, plugin);
  List("KvDrawTestPlugin\r\n");
  Kv::setServerMode(true);
  Load();
  EXPECT_TRUE(Texts().empty());
  EXPECT_FALSE(PluginLoaded());
}

}  // namespace
