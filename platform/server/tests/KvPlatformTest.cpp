/*
 * Checks message boxes, diagnostic output, path helpers and the process-wide platform data. Boxes
 * and debug output are observed through WinMessageBoxScript and WinDebugCapture objects, which are
 * created before the calls they watch. Path results are compared with fixed texts or with what
 * dladdr and realpath report for the loaded module. The last test changes shared state and puts it
 * back.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "platform/server/KvPlatform.h"
#include "platform/server/KvPlatformData.h"
#include "platform/server/KvPlatformImp.h"

TEST(KvPlatform, MessageBoxesNeverBlockAndShowTextAndCaption) {
  WinMessageBoxScript script;
  Kv::KvMessageBox("text only", nullptr);
  Kv::KvMessageBox("in the box", "in the title", nullptr);
  const auto shown = script.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "text only");
  // The overload without a caption argument shows this default one.
  EXPECT_EQ(shown[0].caption, "KvDraw Tip");
  EXPECT_EQ(shown[0].type, MB_OK);
  EXPECT_EQ(shown[1].text, "in the box");
  EXPECT_EQ(shown[1].caption, "in the title");
}

TEST(KvPlatform, UnscriptedMessageBoxIsLoggedAndAnsweredOk) {
  WinDebugCapture capture;
  // No script object exists in this test, so the call takes the unscripted route: the text goes to
  // the debug output and the answer is IDOK.
  EXPECT_EQ(KvPlatformData::Protocol()->KvMessageBox("Server", "nobody is watching", nullptr),
            IDOK);
  EXPECT_TRUE(capture.Contains("nobody is watching"));
}

TEST(KvPlatform, DiagnosticOutputWritesTheTextOnly) {
  WinDebugCapture capture;
  Kv::BugEx1("file.cpp", 12, "x");
  Kv::Bug(nullptr);
  Kv::BugEx(nullptr);
  Kv::BugEx2("file.cpp", 3, nullptr);
  Kv::Bug("plain");
  Kv::BugEx("%d|%s", 4, "b");
  Kv::BugEx2("file.cpp", 3, "%s!", "y");
  Kv::KvLog("log");
  Kv::KvLuaLogA("lua");
  // Six lines from nine calls: the three null texts write nothing, and the file names and line
  // numbers passed in do not appear.
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"x", "plain", "4|b", "y!", "log", "lua"}));
}

TEST(KvPlatform, KvLogACutsVeryLongTexts) {
  WinDebugCapture capture;
  const std::string longText(20000, 'q');
  Kv::KvLogA("%s", longText.c_str());
  // A short text after the cut one shows that nothing of the long text is carried over.
  Kv::KvLogA("%d", 5);
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(16384, 'q'));
  EXPECT_EQ(lines[1], "5");
}

TEST(KvPlatform, ProcFilePathKeepsNameAndExtension) {
  EXPECT_EQ(Kv::ProcFilePath("C:\\data\\plan.dwg"), "plan.dwg");
  EXPECT_EQ(Kv::ProcFilePath("/srv/data/plan.dwg"), "plan.dwg");
  EXPECT_EQ(Kv::ProcFilePath("plan"), "plan");
  // A drive colon ends the folder part just as a slash or backslash does.
  EXPECT_EQ(Kv::ProcFilePath("C:plan.dwg"), "plan.dwg");
  EXPECT_EQ(Kv::ProcFilePath("dir/"), "");
  EXPECT_EQ(Kv::ProcFilePath(nullptr), "");
}

TEST(KvPlatform, ModuleDirectoryDropsNameAndLongPathPrefix) {
  EXPECT_EQ(KvPlatformImp::ModuleDirectory("C:\\srv\\bin\\winplat6.dll"), "C:/srv/bin");
  EXPECT_EQ(KvPlatformImp::ModuleDirectory("\\\\?\\C:\\srv\\bin\\winplat6.dll"), "C:/srv/bin");
  EXPECT_EQ(KvPlatformImp::ModuleDirectory("/opt/kv/lib/libwinplat6.so"), "/opt/kv/lib");
  // Without any separator there is no folder to cut off, and the name comes back whole.
  EXPECT_EQ(KvPlatformImp::ModuleDirectory("winplat6.dll"), "winplat6.dll");
  EXPECT_EQ(KvPlatformImp::ModuleDirectory(""), "");
}

TEST(KvPlatform, GetKvDrawPathIsTheFolderOfThePlatformModule) {
  // dladdr finds the module that contains the function's address; realpath then resolves links and
  // relative parts, so the expected folder is an absolute path.
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&Kv::GetKvDrawPath), &info), 0);
  char resolved[PATH_MAX];
  ASSERT_NE(realpath(info.dli_fname, resolved), nullptr);
  std::string folder(resolved);
  // Erasing from the last slash removes the slash as well, which is why the path must not end in
  // one.
  folder.erase(folder.rfind('/'));
  const char* path = Kv::GetKvDrawPath();
  EXPECT_EQ(std::string(path), folder);
  // Both sides are char pointers, so this compares addresses, not characters.
  EXPECT_EQ(Kv::GetKvDrawPath(), path) << "the same text for the life of the module";
  EXPECT_NE(path[std::string(path).size() - 1], '/');
}

TEST(KvPlatform, SingletonHoldsProtocolTimerAndInstance) {
  KvPlatformData& data = KvPlatformData::Instance();
  EXPECT_EQ(&data, &KvPlatformData::s_instance);
  EXPECT_NE(KvPlatformData::Protocol(), nullptr);
  EXPECT_NE(KvPlatformData::Timer(), nullptr);
  // The instance handle is the platform module's load address.
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&Kv::GetKvDrawPath), &info), 0);
  EXPECT_EQ(data.GetDllInstance(), info.dli_fbase);
  // The data object outlives this test, so the real handle is kept here and restored at the end.
  void* const kept = data.GetDllInstance();
  data.SetDllInstance(&data);
  EXPECT_EQ(data.GetDllInstance(), &data);
  data.SetDllInstance(kept);
}
