/*
 * Tests loading shared libraries through the Windows module calls: how DLL names map to file
 * names, lookup that ignores case, exports, handles found from an address, and error reporting. A
 * small module built for the tests, KvTestMod.so, serves as the library. Loader messages are
 * caught with WinDebugCapture.
 */
#include "platform/win/Debug.h"
#include "platform/win/Module.h"
#include "platform/win/WinError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  const char* name;
  const char* file;
};

TEST(Module, FileNames) {
  // A .dll ending in any case becomes .so, and a name without an extension gains it. Other
  // extensions stay, and a trailing dot means no extension and is dropped.
  const NameCase cases[] = {
      {"kvtools.dll", "kvtools.so"}, {"KvTools.DLL", "KvTools.so"}, {"plain", "plain.so"},
      {"plug.kpl", "plug.kpl"},      {"lib\\x.dll", "lib/x.so"},    {"noext.", "noext"},
  };
  for (const auto& c : cases) EXPECT_EQ(WinModuleFileName(c.name), c.file) << c.name;
}

TEST(Module, LoadsCaseInsensitivelyFromTheDllDirectory) {
  ASSERT_TRUE(SetDllDirectoryA(KV_TEST_MODULE_DIR));
  HMODULE h = LoadLibraryW(L"kvtestmod.DLL");  // the file is KvTestMod.so
  ASSERT_NE(h, nullptr);
  using Answer = int (*)();
  auto fn =
      reinterpret_cast<Answer>(reinterpret_cast<void*>(GetProcAddress(h, "KvTestModuleAnswer")));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(), 42);
  char path[4096];
  DWORD n = GetModuleFileNameA(h, path, sizeof path);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::string(path, n), std::string(KV_TEST_MODULE_DIR) + "/KvTestMod.so");
  // The instance handle of code inside the module names the same file.
  HMODULE instance = WinModuleFromAddress(reinterpret_cast<const void*>(fn));
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(GetModuleFileNameA(instance, path, sizeof path), n);
  EXPECT_EQ(GetModuleHandleA("KVTESTMOD.dll"), h);
  {
    WinDebugCapture capture;
    EXPECT_EQ(GetProcAddress(h, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_FALSE(capture.Lines().empty());  // the loader's message goes to the debug sink
  }
  // The lookups by name and by address added no reference, so one release ends the load and a
  // second one fails.
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_FALSE(FreeLibrary(h));
  // Clears the search directory, which would otherwise stay set for later tests.
  SetDllDirectoryA(nullptr);
}

TEST(Module, MissingModuleFailsWithAMessage) {
  WinDebugCapture capture;
  EXPECT_EQ(LoadLibraryA("no_such_module_here.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_TRUE(capture.Contains("no_such_module_here"));
}

TEST(Module, ExecutablePath) {
  wchar_t path[4096];
  DWORD n = GetModuleFileNameW(nullptr, path, 4096);
  ASSERT_GT(n, 0u);
  std::wstring p(path, n);
  EXPECT_EQ(p[0], L'/');
  EXPECT_NE(p.find(L"platwin"), std::wstring::npos);
  // The instance handle of the program's own code names the program.
  static int marker = 0;
  HMODULE self = WinModuleFromAddress(&marker);
  ASSERT_NE(self, nullptr);
  wchar_t selfPath[4096];
  EXPECT_EQ(GetModuleFileNameW(self, selfPath, 4096), n);
  EXPECT_EQ(std::wstring(selfPath, n), p);
  // Too small a buffer: cut, terminated, the size as result.
  wchar_t small[4];
  // Three characters and the terminator fit; the result equals the buffer size, not the length of
  // the text.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[3], L'\0');
}

}  // namespace
