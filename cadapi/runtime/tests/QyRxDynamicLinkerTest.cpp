// The module loader without a module: names, search folders and the failures it reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "cadapi/runtime/tests/RuntimeTestStart.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/win/Debug.h"
#include "platform/win/KvFamily.h"
#include "platform/win/Module.h"

namespace {

TEST(QyRxDynamicLinker, CompletesBareNamesOnly) {
  // The server's plug-ins carry the version word "60", the desktop's "52(2017)".
  const struct {
    const TCHAR* name;
    const TCHAR* desktop;
    const TCHAR* server;
  } cases[] = {
      {_T("Sample"), _T("Sample52(2017)x64.kpl"), _T("Sample60x64.kpl")},
      {_T("reader"), _T("reader52(2017)x64.kpl"), _T("reader60x64.kpl")},
      {_T("dir\\Sample"), _T("dir\\Sample52(2017)x64.kpl"), _T("dir\\Sample60x64.kpl")},
      {_T("Sample.kpl"), _T("Sample.kpl"), _T("Sample.kpl")},
      {_T("lib.so"), _T("lib.so"), _T("lib.so")},
      // A dot in a folder's name is no extension of the file.
      {_T("/home/u/.local/lib/Sample"), _T("/home/u/.local/lib/Sample52(2017)x64.kpl"),
       _T("/home/u/.local/lib/Sample60x64.kpl")},
      {_T("app-1.2\\Sample"), _T("app-1.2\\Sample52(2017)x64.kpl"), _T("app-1.2\\Sample60x64.kpl")},
      {_T("a.b/c\\Sample"), _T("a.b/c\\Sample52(2017)x64.kpl"), _T("a.b/c\\Sample60x64.kpl")},
      {_T("a.b/Sample.kpl"), _T("a.b/Sample.kpl"), _T("a.b/Sample.kpl")},
  };
  for (const auto& c : cases) {
    const CString file = kv::kServerFamily ? c.server : c.desktop;
    EXPECT_EQ(Kv::CompleteModuleName(CString(c.name)), file) << CStringA(c.name);
  }
}

TEST(QyRxDynamicLinker, SearchesOnlyTheProgramsOwnFolders) {
  const std::vector<CString> folders = Kv::ModuleSearchFolders();
  ASSERT_FALSE(folders.empty());
  for (const CString& folder : folders) {
    // Absolute folders of the program's modules; never the current folder.
    EXPECT_EQ(folder.Left(1), CString(_T("/")));
    EXPECT_NE(folder, CString(_T(".")));
  }
}

TEST(QyRxDynamicLinker, ABareNameIsSoughtUnderItsFamilysFileNameBesideTheRuntime) {
  KvTestStart::Runtime();
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  ASSERT_NE(linker, nullptr);
  WinDebugCapture capture;
  EXPECT_FALSE(linker->loadModule(_T("reader")));
  EXPECT_TRUE(capture.Contains(kv::kServerFamily
                                   ? "GetSearchFilePath 加载失败:READER60X64.KPL"
                                   : "GetSearchFilePath 加载失败:READER52(2017)X64.KPL"));
  EXPECT_FALSE(linker->isModuleLoaded(_T("reader")));
  if constexpr (kv::kServerFamily) {
    // The server looks beside its own runtime library.
    TCHAR path[4096] = {};
    const DWORD n = GetModuleFileName(
        WinModuleFromAddress(reinterpret_cast<const void*>(&Kv::CompleteModuleName)), path, 4096);
    ASSERT_GT(n, 0u);
    CString runtime(path, static_cast<int>(n));
    runtime = runtime.Left(runtime.ReverseFind(_T('/')));
    const std::vector<CString> folders = Kv::ModuleSearchFolders();
    EXPECT_NE(std::find(folders.begin(), folders.end(), runtime), folders.end());
  }
}

TEST(QyRxDynamicLinker, MissingModulesFailWithADebugLine) {
  KvTestStart::Runtime();
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  ASSERT_NE(linker, nullptr);
  WinDebugCapture capture;
  EXPECT_FALSE(linker->loadModule(_T("NoSuchModuleAnywhere")));
  EXPECT_TRUE(capture.Contains(
      kv::kServerFamily ? "GetSearchFilePath 加载失败:NOSUCHMODULEANYWHERE60X64.KPL"
                        : "GetSearchFilePath 加载失败:NOSUCHMODULEANYWHERE52(2017)X64.KPL"));
  EXPECT_FALSE(linker->loadModule(_T("")));
  EXPECT_FALSE(linker->loadModule(nullptr));
  EXPECT_FALSE(Kv::qyrxLoadModule(_T("/no/such/folder/Module.kpl")));
  EXPECT_FALSE(linker->isModuleLoaded(_T("NoSuchModuleAnywhere")));
  EXPECT_FALSE(linker->isModuleLocked(_T("NoSuchModuleAnywhere")));
  // Unloading what is not loaded succeeds; an empty name does not.
  EXPECT_TRUE(linker->unloadModule(_T("NoSuchModuleAnywhere")));
  EXPECT_FALSE(linker->unloadModule(_T("")));
  QyRxModuleRecord record;
  EXPECT_TRUE(linker->unlockModule(&record));
  EXPECT_EQ(record.lockFlag, 0);
  EXPECT_TRUE(linker->lockModule(&record));
  EXPECT_EQ(record.lockFlag, 1);
}

// A module's abort request ends nothing and formats nothing: a format that would read missing
// arguments or write through %n is never looked at, nothing reaches the debugger output and the
// loader stays in place.
TEST(QyRxDynamicLinker, AbortRequestDoesNothing) {
  KvTestStart::Runtime();
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  WinDebugCapture capture;
  Kv::acrx_abort(_T("%s%s%s%n"));
  Kv::acrx_abort(_T("module %s failed: %d"), _T("Sample"), 3);
  Kv::acrx_abort(nullptr);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(Kv::qyedDynamicLinker(), linker);
}

}  // namespace
