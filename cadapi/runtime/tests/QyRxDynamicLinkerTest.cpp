// The module loader without a module: names, search folders and the failures it reports.
#include <gtest/gtest.h>

#include "cadapi/runtime/tests/RuntimeTestStart.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/win/Debug.h"

namespace {

TEST(QyRxDynamicLinker, CompletesBareNamesOnly) {
  const struct {
    const TCHAR* name;
    const TCHAR* file;
  } cases[] = {
      {_T("Sample"), _T("Sample52(2017)x64.kpl")},
      {_T("dir\\Sample"), _T("dir\\Sample52(2017)x64.kpl")},
      {_T("Sample.kpl"), _T("Sample.kpl")},
      {_T("lib.so"), _T("lib.so")},
      // A dot in a folder's name is no extension of the file.
      {_T("/home/u/.local/lib/Sample"), _T("/home/u/.local/lib/Sample52(2017)x64.kpl")},
      {_T("app-1.2\\Sample"), _T("app-1.2\\Sample52(2017)x64.kpl")},
      {_T("a.b/c\\Sample"), _T("a.b/c\\Sample52(2017)x64.kpl")},
      {_T("a.b/Sample.kpl"), _T("a.b/Sample.kpl")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Kv::CompleteModuleName(CString(c.name)), CString(c.file)) << CStringA(c.name);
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

TEST(QyRxDynamicLinker, MissingModulesFailWithADebugLine) {
  KvTestStart::Runtime();
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  ASSERT_NE(linker, nullptr);
  WinDebugCapture capture;
  EXPECT_FALSE(linker->loadModule(_T("NoSuchModuleAnywhere")));
  EXPECT_TRUE(capture.Contains("GetSearchFilePath 加载失败:NOSUCHMODULEANYWHERE52(2017)X64.KPL"));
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
