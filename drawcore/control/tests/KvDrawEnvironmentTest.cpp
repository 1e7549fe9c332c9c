// The environment through the static face: errors and log, version texts, folders, temporary
// files, crash dumps and logs, the ActiveX check, GDI+ and the small text and number routines.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "platform/win/WinError.h"
#include "platform/win/WinPath.h"

namespace {

// Paths are compared as UTF-8 std::string values, since the temporary folder and the filesystem
// calls work with those while the face returns wide text.
std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }
CString Wide(const std::string& text) { return CString(WinMultiByteToWide(text, CP_UTF8).c_str()); }

// The per-user temporary folder inside a scratch folder of the test's own.
class TempFiles : public ::testing::Test {
 protected:
  std::string Temp() const { return WinTempFolder(); }
  static bool Exists(const CString& path) {
    return std::filesystem::exists(WinNativePath(path.GetString()));
  }

  // The folder has to be declared before the scope: tmp reads its path on construction, and on
  // destruction tmp goes first, while the folder still exists.
  kvtest::TempFolder system;
  kvtest::EnvironmentScope tmp{"TMPDIR", system.Path()};
};

TEST_F(TempFiles, EachNameIsANewEmptyFileOfItsOwn) {
  const CString first = KvDraw::GetTmpFileName(L"jpg");
  ASSERT_FALSE(first.IsEmpty());
  // The six characters are the running number 1, after its dash, and the extension with its dot.
  EXPECT_EQ(first.Right(6), CString(L"-1.jpg"));
  // Searching backwards from position 0 can match only at position 0, so this is a starts-with
  // check.
  EXPECT_EQ(Utf8(first).rfind(Temp(), 0), 0u) << Utf8(first);
  ASSERT_TRUE(Exists(first));
  // The file is made along with the name; its presence is what keeps a later call from handing out
  // the same name.
  EXPECT_EQ(std::filesystem::file_size(WinNativePath(first.GetString())), 0u);
  // Asked again at once (the name's clock counts seconds): another name, never the first.
  const CString second = KvDraw::GetTmpFileName(L"jpg");
  EXPECT_NE(second, first);
  EXPECT_TRUE(Exists(second));
  const CString bare = KvDraw::GetTmpFileName(nullptr);
  // Only the last path component is searched, so a dot in a folder name cannot fail the check.
  const std::string name = std::filesystem::path(Utf8(bare)).filename().string();
  EXPECT_EQ(name.find('.'), std::string::npos) << name;
  EXPECT_TRUE(Exists(bare));
  // An empty extension acts like a null one. The search starts at the last slash of the earlier
  // name, which is at the same index here because both names lie in the same folder.
  EXPECT_EQ(KvDraw::GetTmpFileName(L"").Find(L'.', bare.ReverseFind(L'/')), -1);
}

TEST_F(TempFiles, ThreadsAskingTogetherNeverShareAName) {
  // Six threads with twelve names each ask for 72 names, fast enough that many share the same
  // second of the clock.
  constexpr int kThreads = 6;
  constexpr int kEach = 12;
  std::vector<std::vector<CString>> names(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&names, t] {
      // The outer vector has its full size before the first thread starts and each thread appends
      // only to its own inner list, so no lock is needed.
      for (int i = 0; i < kEach; ++i) names[t].push_back(KvDraw::GetTmpFileName(L"dxf"));
    });
  // The lists may be read only after every thread has been joined.
  for (std::thread& thread : threads) thread.join();
  std::set<CString> distinct;
  for (const auto& list : names)
    for (const CString& name : list) {
      EXPECT_FALSE(name.IsEmpty());
      distinct.insert(name);
    }
  // The set folds equal names together, so it reaches 72 only if no name came twice.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
}

TEST_F(TempFiles, AFolderThatCannotTakeFilesGivesNoName) {
  // A plain file where the per-user folder would be: nothing can be made inside it.
  kvtest::WriteFile(system.File("notafolder"), "x");
  // This scope covers the fixture's own setting of the variable and ends before it, at the end of
  // the test body.
  const kvtest::EnvironmentScope broken{"TMPDIR", system.File("notafolder")};
  EXPECT_TRUE(KvDraw::GetTmpFileName(L"jpg").IsEmpty());
}

// The dumps and logs are listed from the temporary folder; the log listing prints the folder on
// the command line of the active control.
class DumpsAndLogs : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the control
    // without checking it again.
    ASSERT_NE(control, nullptr);
  }
  // The folder text ends with its separator; the tests append bare file names to it.
  std::string Temp() const { return WinTempFolder(); }

  kvtest::TempFolder system;
  kvtest::EnvironmentScope tmp{"TMPDIR", system.Path()};
  COcxDlg* control = nullptr;
};

TEST_F(DumpsAndLogs, AnEmptyFolderListsNothingAndKeepsTheList) {
  std::vector<CString> paths;
  // The result tells whether the list holds anything, not how many files were found: 0 here, and 1
  // below for a list that only has its old entry.
  EXPECT_EQ(KvDraw::GetKvBugFiles(paths), 0);
  EXPECT_TRUE(paths.empty());
  paths.push_back(L"earlier");
  // An entry that was there before counts.
  EXPECT_EQ(KvDraw::GetKvLogFiles(paths), 1);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], CString(L"earlier"));
}

TEST_F(DumpsAndLogs, OnlyTheFilesOfTheirPatternAreAppendedWithTheirFolder) {
  const std::string temp = Temp();
  // The last two names mix the prefix of one kind with the extension of the other, so matching
  // just one part would list them wrongly.
  for (const char* name : {"KvBug1.dmp", "KvBug20261229.dmp", "KvLog1.log", "KvLog2.log",
                           "Other.dmp", "KvBug3.log", "KvLog3.dmp"})
    kvtest::WriteFile(temp + name, "x");
  // A folder whose name fits the dump pattern must not be listed.
  std::filesystem::create_directory(temp + "KvBugFolder.dmp");
  std::vector<CString> dumps;
  EXPECT_EQ(KvDraw::GetKvBugFiles(dumps), 1);
  // A set is compared because the order of the listing is not part of the rule.
  std::set<std::string> got;
  for (const CString& path : dumps) got.insert(Utf8(path));
  EXPECT_EQ(got, (std::set<std::string>{temp + "KvBug1.dmp", temp + "KvBug20261229.dmp"}));

  // The output is emptied first, so the folder text found at the end was printed by this call.
  control->GetDocument()->GetCmdFace()->ClearOutput();
  std::vector<CString> logs{L"earlier"};
  EXPECT_EQ(KvDraw::GetKvLogFiles(logs), 1);
  // The earlier entry stays in front and the two logs follow it.
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[0], CString(L"earlier"));
  EXPECT_EQ(std::set<std::string>({Utf8(logs[1]), Utf8(logs[2])}),
            (std::set<std::string>{temp + "KvLog1.log", temp + "KvLog2.log"}));
  EXPECT_NE(Utf8(control->GetDocument()->GetCmdFace()->GetOutput()).find(temp), std::string::npos);
}

TEST(Environment, SmallTextAndNumberRoutines) {
  EXPECT_TRUE(KvDraw::IsZero(1e-11, 1e-10));
  // The magnitude counts, not the sign: -2e-10 is below the tolerance as a number but farther from
  // zero than it.
  EXPECT_FALSE(KvDraw::IsZero(-2e-10, 1e-10));
  // The difference is exactly 0.5, so the tolerance itself still counts as equal.
  EXPECT_TRUE(KvDraw::IsEqual(1, 1.5, 0.5));
  EXPECT_FALSE(KvDraw::IsEqual(1, 1.5000001, 0.5));
  const struct {
    const wchar_t* text;
    bool number;
  } numbers[] = {{L"12.5", true}, {L"-3", true}, {L"12a", false}, {L"", false}};
  for (const auto& n : numbers) EXPECT_EQ(KvDraw::IsNumerical(n.text), n.number) << Utf8(n.text);
  const std::vector<QyGePoint2d> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const struct {
    double x, y;
    int inside;
  } points[] = {{5, 5, 1}, {15, 5, 0}, {-1, -1, 0}, {9.9, 0.1, 1}};
  for (const auto& p : points)
    EXPECT_EQ(KvDraw::PointInPolygon(square, p.x, p.y), p.inside) << p.x << "," << p.y;
  // Two points enclose no area, so the answer is 0 even for a point on the segment between them.
  EXPECT_EQ(KvDraw::PointInPolygon({{0, 0}, {10, 0}}, 5, 0), 0);
  std::vector<CString> parts{L"old"};
  EXPECT_TRUE(KvDraw::AnalyzeString(L"a,b,,c", L",", parts));
  // The old content is replaced, and the empty piece between the two commas is dropped, leaving
  // three parts.
  EXPECT_EQ(parts, (std::vector<CString>{L"a", L"b", L"c"}));
  EXPECT_FALSE(KvDraw::AnalyzeString(L"", L",", parts));
}

TEST(Environment, VersionAboutTextsErrorsAndSwitches) {
  // The start values differ from the expected ones, so a value the call failed to write would
  // show.
  int major = 0, minor = -1;
  KvDraw::GetBulidVersion(major, minor);
  EXPECT_EQ(major, 52);
  EXPECT_EQ(minor, 0);
  CString title, details, version;
  bool showDetails = true;
  KvDraw::AboutInformation(title, details, version, showDetails);
  CString name, second, third;
  Kv::GetBulidInformation(name, second, third);
  EXPECT_EQ(title, second);
  EXPECT_EQ(details, third);
  EXPECT_EQ(version, CString(L"520"));
  EXPECT_FALSE(showDetails);

  Kv::ErrObj().Set2(L"打开失败");
  Kv::ErrObj().AddLog2(L"第一");
  EXPECT_EQ(KvDraw::GetLastError(), CString(L"打开失败"));
  EXPECT_NE(KvDraw::GetLog().Find(L"第一"), -1);
  Kv::ErrObj().Clear();
  Kv::ErrObj().ClearLog();

  const bool before = Kv::IsEnablePermanentTrySeh();
  // The switch is turned from whatever it was and put back afterwards, so the test does not depend
  // on its default.
  KvDraw::EnableProcessSHE(!before);
  EXPECT_EQ(Kv::IsEnablePermanentTrySeh(), !before);
  KvDraw::EnableProcessSHE(before);
}

TEST(Environment, TheFoldersOfTheLibrarySearchAndResources) {
  const CString library = KvDraw::GetOcxAppPath();
  EXPECT_EQ(library, Kv::GetDllPath());
  ASSERT_FALSE(library.IsEmpty());
  EXPECT_NE(library.Right(1), CString(L"/"));
  EXPECT_TRUE(std::filesystem::exists(Utf8(library) + "/libbasekit.so"));

  const CString program = KvDraw::GetSearchPath();
  kvtest::TempFolder support;
  KvDraw::SetSearchPath(Wide(support.Path() + "/"));
  // The trailing slash given above is gone when the path is read back.
  EXPECT_EQ(Utf8(KvDraw::GetSearchPath()), support.Path());
  KvDraw::SetSearchPath(CString());
  // An empty path brings back the folder that was in use before any was set.
  EXPECT_EQ(KvDraw::GetSearchPath(), program);

  EXPECT_TRUE(KvDraw::GetResPath().IsEmpty());
  KvDraw::SetResPath(L"res/bars");
  EXPECT_EQ(KvDraw::GetResPath(), CString(L"res/bars"));
  KvDraw::SetResPath(CString());
}

TEST(Environment, GdiPlusRunsUntilTheLastStartIsCountedBack) {
  const int before = Gdiplus::GdiplusLiveStartups();
  KvDraw::GDIPlusInitialize();
  KvDraw::GDIPlusInitialize();
  // Two starts through the face make one live startup, and the first deinitialize leaves it alive;
  // only the second, matching the first start, ends it.
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  KvDraw::GDIPlusDeinitialize();
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  KvDraw::GDIPlusDeinitialize();
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before);
}

// The registry key that names the ActiveX build's server, as the control looks it up.
constexpr const wchar_t* kActiveXServer =
    L"CLSID\\{7C0F2E61-4B3A-4D8E-9A55-3E1B6D2C8F40}\\InprocServer32";

TEST(Environment, TheActiveXBuildIsInstalledWhenItsServerFileIsThere) {
  kvtest::TempFolder folder;
  WinSetProfilePath(folder.File("profile.ini"));
  KvDraw face;
  EXPECT_EQ(face.IsInstalledKvDrawXOcx(), 0);
  const auto name = [&](const std::string& server) {
    HKEY key = nullptr;
    // The assertions inside the lambda leave only the lambda, not the test.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kActiveXServer, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring text = WinMultiByteToWide(server, CP_UTF8);
    // A null value name writes the key's default value. The size is in bytes and includes the
    // terminating null: text of 10 characters takes 11 * sizeof(wchar_t).
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  };
  name(folder.File("drawcorex.ocx"));
  // The key now names a server whose file does not exist yet, which is not enough; creating the
  // file below turns the answer to 1.
  EXPECT_EQ(face.IsInstalledKvDrawXOcx(), 0);
  kvtest::WriteFile(folder.File("drawcorex.ocx"), "server");
  EXPECT_EQ(face.IsInstalledKvDrawXOcx(), 1);
  WinSetProfilePath("");
}

}  // namespace
