// The public plug-in's helpers: the program's interface kept for the plug-ins, the drawing in
// front through it, text conversions, identities, folders, file deletion and trace lines.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cadshell/public/IKvKvCADPublic.h"
#include "cadshell/public/KvCAD.h"
#include "cadshell/public/KvCADFun.h"
#include "cadshell/public/KvCADPublic.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/Profile.h"

namespace {

// "{8-4-4-4-12}" upper-case hexadecimal, version 4, the standard variant.
bool IsGuid(const std::string& text) {
  // X stands for an upper-case hexadecimal digit and V for the variant digit, which is 8, 9, A or
  // B. The braces, the dashes and the 4 stand for themselves.
  const std::string shape = "{XXXXXXXX-XXXX-4XXX-VXXX-XXXXXXXXXXXX}";
  // The lengths must agree first, because the loop indexes the text by the shape's length.
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (shape[i] == 'X' && !hex) return false;
    if (shape[i] == 'V' && c != '8' && c != '9' && c != 'A' && c != 'B') return false;
    if (shape[i] != 'X' && shape[i] != 'V' && c != shape[i]) return false;
  }
  return true;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so a missing path would pass
  // for a folder without the first test.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class FakeHost : public IKvKvCADPublic {
 public:
  bool NeedUpdata() override { return false; }
  void ShowUpdataDialog() override {}
  void GetAllKvDraw(std::vector<COcxDlg*>&) override {}
  COcxDlg* GetCurrentKvDraw() override {
    ++asked;
    return current;
  }
  bool IsDebug() override { return false; }
  COcxDlg* current = nullptr;
  int asked = 0;
};

TEST(KvCADPublic, TheDrawingInFrontComesFromTheRegisteredProgram) {
  KvCADPublic* registry = KvCADPublic::getInstance();
  // One registry serves the whole process, so a program left registered by one test would still be
  // seen by the next.
  EXPECT_EQ(registry, KvCADPublic::getInstance());
  registry->Regist(nullptr);
  EXPECT_EQ(KvCAD::getCurrentKvDraw(), nullptr);
  FakeHost host;
  // The address only has to be recognisable: the test compares the pointer and never uses it as a
  // control.
  host.current = reinterpret_cast<COcxDlg*>(&host);
  registry->Regist(&host);
  EXPECT_EQ(registry->GetPublic(), &host);
  EXPECT_EQ(KvCAD::getCurrentKvDraw(), host.current);
  // Exactly one question: neither the call without a program nor GetPublic reached the host.
  EXPECT_EQ(host.asked, 1);
  // The host is a local variable, so the registry must drop its address before the test returns.
  registry->Regist(nullptr);
}

TEST(KvCAD, TextsConvertToUtf8AndToTheApplicationCodePage) {
  const CString text(L"图纸A");
  // Three bytes for each of the two Chinese characters and one for the A. The literal is split
  // before the A because a hexadecimal escape would take that letter as one more digit.
  EXPECT_EQ(std::string(KvCAD::CStringToUtf8(text).GetString()),
            "\xE5\x9B\xBE\xE7\xBA\xB8"
            "A");
  // Code page 936: two bytes a character.
  EXPECT_EQ(std::string(KvCAD::CStringToAnsi(text).GetString()),
            "\xCD\xBC\xD6\xBD"
            "A");
  EXPECT_TRUE(KvCAD::CStringToUtf8(CString()).IsEmpty());
}

TEST(KvCAD, GuidsAreWellFormedAndNew) {
  // A set drops duplicates, so it reaches 64 entries only if no identity came twice.
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const std::string guid = KvCAD::CreateGUID().GetString();
    EXPECT_TRUE(IsGuid(guid)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(KvCAD, TheTemporaryFolderExistsAndEndsWithASlash) {
  const std::string folder = KvCAD::GetTempPathW().GetString();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(PathFileExistsA(folder.c_str()));
}

TEST(KvCADFun, TheLogFolderIsMadeBesideTheProfile) {
  kvtest::TempFolder folder("publiclog");
  WinSetProfilePath(folder.File("conf/kvcad/profile.ini"));
  const std::string log = KvCADFun::GetLogPath().GetString();
  // The profile path holds for the whole process. It is put back before the checks, and the log
  // path has already been copied.
  WinSetProfilePath("");
  EXPECT_EQ(log, folder.File("conf/kvcad/log/"));
  EXPECT_TRUE(IsFolder(log));
}

TEST(KvCADFun, DeleteAnswersWhetherAFileWentAway) {
  kvtest::TempFolder folder("publicdelete");
  const std::string file = folder.Write("a.txt", "x");
  const std::string sub = folder.MakeFolder("sub");
  struct Case {
    std::string path;
    int answer;
  };
  // The order matters: the first row deletes the file, so the same path answers 0 in the second. A
  // folder also answers 0 and must still be there afterwards.
  const Case cases[] = {{file, 1}, {file, 0}, {folder.File("missing.txt"), 0}, {"", 0}, {sub, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(KvCADFun::DeleteFileW(CString(CStringA(c.path.c_str()))), c.answer) << c.path;
  EXPECT_TRUE(IsFolder(sub));
}

TEST(KvCADFun, TraceLinesCarryTheirTag) {
  WinDebugCapture capture;
  // A null tag leaves the text alone on its line; a tag goes in front in square brackets, as in
  // the second call.
  KvCADFun::Bug("KvCADAppStart", nullptr);
  KvCADFun::Bug(L"打开", L"open");
  const std::vector<std::string> lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "KvCADAppStart");
  EXPECT_EQ(lines[1], "[open] \xE6\x89\x93\xE5\xBC\x80");
}

}  // namespace
