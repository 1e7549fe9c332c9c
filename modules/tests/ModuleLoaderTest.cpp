// The module loader with real plug-in modules: load by base name, the second load, unload by
// the same text, refusals, and the unload at system shut-down.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

// Drives the process's dynamic linker against small plug-in libraries and judges the result from
// two sides: what the linker reports as loaded, and what the plug-ins write to the debug output.
// Each test loads through the linker, counts the captured lines that carry a plug-in's name and
// message number, then unloads. Message 1 goes with a load and message 2 with an unload. Tests end
// with their modules unloaded, so that one test's modules do not count as already loaded in the
// next.
const CString kPlugin = CString(_T("KvTestPlugin")) + CString(KV_TEST_PLUGIN_SUFFIX);
const CString kRefusing = CString(_T("KvTestPluginRefuse")) + CString(KV_TEST_PLUGIN_SUFFIX);
const CString kNoEntry = CString(_T("KvTestPluginNoEntry")) + CString(KV_TEST_PLUGIN_SUFFIX);

// Counts lines, not occurrences: a line holding the text twice adds 1. The match is a plain,
// case-sensitive substring search, so a text ending in "message 1" would also match a line with
// "message 12".
int Count(const WinDebugCapture& capture, const std::string& text) {
  int n = 0;
  for (const std::string& line : capture.Lines()) n += line.find(text) != std::string::npos;
  return n;
}

// The result must match the plug-in's own debug line letter for letter: for message 2 it is the
// module name with its suffix, then " message 2".
std::string Said(const CString& plugin, int message) {
  return std::string(CStringA(plugin).GetString()) + " message " + std::to_string(message);
}

// The capture is a member, so it is running before SetUp and starts afresh for each test; counts
// therefore never include an earlier test's messages.
class ModuleLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    linker = Kv::qyedDynamicLinker();
    // A fatal failure here keeps the test body from running, so the tests use the pointer without
    // checking it again.
    ASSERT_NE(linker, nullptr);
  }
  QyRxDynamicLinker* linker = nullptr;
  WinDebugCapture capture;
};

TEST_F(ModuleLoader, LoadsByBaseNameOnceAndUnloadsWithTheUnloadMessage) {
  CString lower = kPlugin;
  lower.MakeLower();  // the file is found without regard to case
  ASSERT_TRUE(Kv::qyrxLoadModule(lower.GetString()));
  EXPECT_EQ(Count(capture, Said(kPlugin, 1)), 1);
  EXPECT_TRUE(linker->isModuleLoaded(kPlugin.GetString()));
  // The module cleared its lock flag through the loader.
  EXPECT_FALSE(linker->isModuleLocked(kPlugin.GetString()));
  // A second load succeeds and does nothing.
  EXPECT_TRUE(linker->loadModule(kPlugin.GetString()));
  // Still 1 after two successful loads: the second did not send the load message again. One unload
  // is then enough to remove the module.
  EXPECT_EQ(Count(capture, Said(kPlugin, 1)), 1);
  EXPECT_TRUE(Kv::qyrxUnloadModule(kPlugin.GetString()));
  EXPECT_EQ(Count(capture, Said(kPlugin, 2)), 1);
  EXPECT_FALSE(linker->isModuleLoaded(kPlugin.GetString()));
}

TEST_F(ModuleLoader, AModuleLoadedFromAFolderIsUnloadedByTheSameText) {
  const CString path = CString(KV_TEST_PLUGIN_DIR) + _T("\\") + kPlugin;
  ASSERT_TRUE(linker->loadModule(path.GetString()));
  EXPECT_TRUE(linker->isModuleLoaded(kPlugin.GetString()));
  // The bare name and the full path both answer for the one loaded module.
  EXPECT_TRUE(linker->isModuleLoaded(path.GetString()));
  EXPECT_TRUE(linker->unloadModule(path.GetString()));
  EXPECT_EQ(Count(capture, Said(kPlugin, 2)), 1);
  EXPECT_FALSE(linker->isModuleLoaded(kPlugin.GetString()));
  // A folder given with the name is the only one searched.
  EXPECT_FALSE(linker->loadModule((CString(_T("/no/such/folder\\")) + kPlugin).GetString()));
}

TEST_F(ModuleLoader, ABareNameIsNeverTakenFromTheCurrentFolder) {
  // A module file in the current folder (as a drawing's folder may be) is not found.
  const kvtest::TempFolder scratch("kvcadapi_cwd");
  ASSERT_FALSE(scratch.Path().empty());
  const std::string folder = scratch.Path();
  const std::string source =
      std::string(KV_TEST_PLUGIN_DIR) + "/" + CStringA(Kv::CompleteModuleName(kPlugin)).GetString();
  const std::string planted =
      folder + "/" + CStringA(Kv::CompleteModuleName(_T("KvPlanted"))).GetString();
  // A hard link cannot cross file systems, so a symbolic link is the fallback when the temporary
  // folder lies on another one.
  ASSERT_EQ(::link(source.c_str(), planted.c_str()) == 0 ||
                ::symlink(source.c_str(), planted.c_str()) == 0,
            true);
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  // The current folder belongs to the whole process. The result is only stored here and checked
  // after the way back, so a failed check cannot leave later tests in the scratch folder.
  const bool loaded = linker->loadModule(_T("KvPlanted"));
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(Count(capture, Said(kPlugin, 1)), 0);
  // The same file is found when its folder is named.
  const CString named = CString(folder.c_str()) + _T("\\KvPlanted");
  EXPECT_TRUE(linker->loadModule(named.GetString()));
  EXPECT_TRUE(linker->unloadModule(named.GetString()));
}

TEST_F(ModuleLoader, ABaseNameInAFolderWithADotIsCompleted) {
  // Folders such as ~/.local/lib or app-1.2 hold dots; the name of the file has none.
  const kvtest::TempFolder scratch("kvcadapi_dotted");
  ASSERT_FALSE(scratch.Path().empty());
  // The last folder has a dot too: a search for the extension over the whole path would take ".b"
  // and what follows for one, and leave the name without its suffix.
  const std::string folder = scratch.MakeFolder("app-1.2/a.b");
  ASSERT_FALSE(folder.empty());
  const std::string source =
      std::string(KV_TEST_PLUGIN_DIR) + "/" + CStringA(Kv::CompleteModuleName(kPlugin)).GetString();
  const std::string planted =
      folder + "/" + CStringA(Kv::CompleteModuleName(_T("KvDotted"))).GetString();
  ASSERT_EQ(::link(source.c_str(), planted.c_str()) == 0 ||
                ::symlink(source.c_str(), planted.c_str()) == 0,
            true);
  // Both separators are tried, since the file name begins after whichever comes last.
  for (const CString& named :
       {CString(folder.c_str()) + _T("\\KvDotted"), CString(folder.c_str()) + _T("/KvDotted")}) {
    SCOPED_TRACE(CStringA(named).GetString());
    EXPECT_TRUE(linker->loadModule(named.GetString()));
    EXPECT_TRUE(linker->isModuleLoaded(_T("KvDotted")));
    EXPECT_TRUE(linker->unloadModule(named.GetString()));
    EXPECT_FALSE(linker->isModuleLoaded(_T("KvDotted")));
  }
}

TEST_F(ModuleLoader, RefusalsLeaveNothingLoadedOrKeepTheModule) {
  EXPECT_FALSE(linker->loadModule(kRefusing.GetString()));
  // This plug-in did receive the load message and then refused, whereas the one without an entry
  // point below is turned away before any message, hence its count of 0.
  EXPECT_EQ(Count(capture, Said(kRefusing, 1)), 1);
  EXPECT_TRUE(capture.Contains("pEntryFun 加载失败:"));
  EXPECT_FALSE(linker->isModuleLoaded(kRefusing.GetString()));

  EXPECT_FALSE(linker->loadModule(kNoEntry.GetString()));
  EXPECT_TRUE(capture.Contains("qyrxEntryPoint 加载失败:"));
  EXPECT_EQ(Count(capture, Said(kNoEntry, 1)), 0);
  EXPECT_FALSE(linker->isModuleLoaded(kNoEntry.GetString()));
  // Both refused libraries are out of the process again.
  for (const CString& refused : {kRefusing, kNoEntry}) {
    const std::string path = std::string(KV_TEST_PLUGIN_DIR) + "/" +
                             CStringA(Kv::CompleteModuleName(refused)).GetString();
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so null proves
    // that the loader closed it.
    void* resident = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(resident, nullptr) << path;
    // A handle obtained this way adds a reference, which has to be given back.
    if (resident != nullptr) ::dlclose(resident);
  }

  ASSERT_TRUE(linker->loadModule(kPlugin.GetString()));
  ::setenv("KV_TEST_PLUGIN_KEEP", "1", 1);
  EXPECT_FALSE(linker->unloadModule(kPlugin.GetString()));
  ::unsetenv("KV_TEST_PLUGIN_KEEP");
  EXPECT_TRUE(linker->isModuleLoaded(kPlugin.GetString()));
  // The same call succeeds once the variable is cleared, so a refused unload leaves the module in
  // a state that can still be unloaded.
  EXPECT_TRUE(linker->unloadModule(kPlugin.GetString()));
  EXPECT_FALSE(linker->isModuleLoaded(kPlugin.GetString()));
}

TEST_F(ModuleLoader, AnUnloadAskedFromInsideTheUnloadFreesTheModuleOnce) {
  ASSERT_TRUE(linker->loadModule(kPlugin.GetString()));
  ::setenv("KV_TEST_PLUGIN_REENTER", "1", 1);
  const bool unloaded = linker->unloadModule(kPlugin.GetString());
  ::unsetenv("KV_TEST_PLUGIN_REENTER");
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(linker->isModuleLoaded(kPlugin.GetString()));
  // A single unload message shows that the nested request did not start a second round.
  EXPECT_EQ(Count(capture, Said(kPlugin, 2)), 1);
}

TEST_F(ModuleLoader, SystemShutDownTellsThenFreesEveryModule) {
  ASSERT_TRUE(linker->loadModule(kPlugin.GetString()));
  // Shut-down has two steps: the first event sends the unload message while the module stays
  // loaded, the second frees it without repeating the message.
  Kv::SystemEventManager().FireSystemDestroyStarted();
  EXPECT_EQ(Count(capture, Said(kPlugin, 2)), 1);
  EXPECT_TRUE(linker->isModuleLoaded(kPlugin.GetString()));
  Kv::SystemEventManager().FireSystemDestroyed();
  EXPECT_FALSE(linker->isModuleLoaded(kPlugin.GetString()));
  EXPECT_EQ(Count(capture, Said(kPlugin, 2)), 1);
}

#ifdef KV_SERVER_FAMILY
TEST_F(ModuleLoader, AMessageToAllReachesEveryLoadedModuleOnce) {
  auto* imp = QyRxDynamicLinkerImp::cast(linker);
  ASSERT_NE(imp, nullptr);
  QyRxDynamicLinkerImp empty;
  // With no modules loaded there is nobody to refuse, and the call reports success.
  EXPECT_TRUE(empty.sendMessageToAll(7));
  ASSERT_TRUE(linker->loadModule(kPlugin.GetString()));
  EXPECT_TRUE(imp->sendMessageToAll(7));
  EXPECT_EQ(Count(capture, Said(kPlugin, 7)), 1);
  // Not an unload: the module stays.
  EXPECT_TRUE(linker->isModuleLoaded(kPlugin.GetString()));
  EXPECT_TRUE(linker->unloadModule(kPlugin.GetString()));
  EXPECT_TRUE(imp->sendMessageToAll(7));
  // The count stays at 1 because the unloaded module is no longer reached.
  EXPECT_EQ(Count(capture, Said(kPlugin, 7)), 1);
}
#endif

}  // namespace
