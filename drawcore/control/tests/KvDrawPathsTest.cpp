// The user's and the process's folders, and the path helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/win/CodePage.h"

namespace {

TEST(KvDrawPaths, TheUserFolderComesFromTheEnvironment) {
  const std::string home = "/home/用户";
  // The two lengths straddle the limit: 1023 characters come back whole, 1024 give an empty path.
  const std::string longest(1023, 'a'), tooLong(1024, 'a');
  struct Row {
    const char* userProfile;  // null: not set
    const char* home;
    std::string expected;
  };
  // USERPROFILE wins over HOME, which counts only when USERPROFILE is not set. The last row shows
  // that a value too long yields an empty path and does not fall back to HOME.
  const Row rows[] = {
      {"C:/Users/kv", home.c_str(), "C:/Users/kv"},
      {nullptr, home.c_str(), home},
      {nullptr, nullptr, ""},
      {longest.c_str(), nullptr, longest},
      {tooLong.c_str(), home.c_str(), ""},
  };
  for (const Row& row : rows) {
    kvtest::EnvironmentScope profile("USERPROFILE", row.userProfile);
    kvtest::EnvironmentScope homeScope("HOME", row.home);
    EXPECT_EQ(KvDraw::GetUserPath(), CString(WinMultiByteToWide(row.expected, CP_UTF8).c_str()))
        << row.expected.size();
  }
}

TEST(KvDrawPaths, FoldersAndPathPartsForward) {
  EXPECT_EQ(KvDraw::GetCurrentPath(),
            CString(WinMultiByteToWide(std::filesystem::current_path().string(), CP_UTF8).c_str()));
  CString drive, folder, name, extension;
  // Only the last dot starts the extension, so "a.b" stays the name. The four parts keep the
  // colon, both backslashes and the dot, and joined in order they give the path again.
  EXPECT_EQ(KvDraw::SplitPath(L"C:\\图纸\\a.b.dwg", drive, folder, name, extension), 1);
  EXPECT_EQ(drive, CString(L"C:"));
  EXPECT_EQ(folder, CString(L"\\图纸\\"));
  EXPECT_EQ(name, CString(L"a.b"));
  EXPECT_EQ(extension, CString(L".dwg"));
  // With 0 the extension is dropped, with 1 it stays.
  EXPECT_EQ(KvDraw::AnalyzeFileName(L"/x/a.b.dwg", 0), CString(L"a.b"));
  EXPECT_EQ(KvDraw::AnalyzeFileName(L"/x/a.b.dwg", 1), CString(L"a.b.dwg"));
  EXPECT_TRUE(KvDraw::isAbsolutePath(L"/x/a.dwg"));
  EXPECT_TRUE(KvDraw::isAbsolutePath(L"D:\\a.dwg"));
  EXPECT_FALSE(KvDraw::isAbsolutePath(L"x/a.dwg"));
}

}  // namespace
