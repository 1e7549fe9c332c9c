// Drawings saved and opened with a password through the two functions: a drawing saved to the
// own format with a password is sealed and opens with that password only; a list with only a
// path takes the password of the setting, and with no setting both functions refuse (there is
// no built-in password); a password given overrides the setting for that call only. Formats
// that cannot keep a password are refused, a DWG path fails with the SDK's text, and neither a
// refused save nor a failed open touches the file or the drawing there was.
#include <filesystem>
#include <string>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"
#include "plugins/extools/ExToolsRegistration.h"
#include "plugins/extools/KvEncryptionFunctions.h"

namespace {

namespace fs = std::filesystem;

// One line per entity: its type.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    print(e.dxftype())
)PY";

class EncryptionFunctions : public DrawCommandTest {
 protected:
  EncryptionFunctions() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    if (!HaveModule("fileio52(2017)x64")) GTEST_SKIP() << "the own-format module is not built";
    extools::RegisterAll();
    ASSERT_TRUE(OpenMade(folder->Write("line.py", R"PY(
import sys, ezdxf
d = ezdxf.new()
d.modelspace().add_line((0, 0), (3, 4))
d.saveas(sys.argv[1])
)PY"),
                         "line.dxf"));
    ASSERT_TRUE(OpenMade(folder->Write("circle.py", R"PY(
import sys, ezdxf
d = ezdxf.new()
d.modelspace().add_circle((0, 0), 5)
d.saveas(sys.argv[1])
)PY"),
                         "circle.dxf"));
    // The drawing in the control is the line's.
    ASSERT_NE(Read(folder->File("line.dxf")), 0);
  }
  void TearDown() override {
    (void)WinWriteProfileString(extools::kPasswordSection, extools::kDefaultPasswordKey, L"");
    extools::UnregisterOnUnload();
    DrawCommandTest::TearDown();
  }
  int Read(const std::string& path) {
    return KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                           nullptr, 0, nullptr, false, 0);
  }
  static bool Call(bool (*function)(const KvResbuf*, KvResbuf*), const CString& argument) {
    KvResbuf input, output;
    input.AddString(argument.GetString());
    return function(&input, &output);
  }
  static CString List(const std::string& path, const wchar_t* password) {
    CString text;
    if (password == nullptr)
      text.Format(L"(\"%S\")", path.c_str());
    else
      text.Format(L"(\"%S\", \"%s\")", path.c_str(), password);
    return text;
  }
  bool Save(const std::string& path, const wchar_t* password = nullptr) {
    return Call(&extools::SaveEncryptionDwgFunction, List(path, password));
  }
  bool Open(const std::string& path, const wchar_t* password = nullptr) {
    return Call(&extools::OpenEncryptionDwgFunction, List(path, password));
  }
  static void ExpectReason(const wchar_t* reason) {
    EXPECT_NE(KvDraw::GetLastError().Find(reason), -1)
        << WinWideToMultiByte(KvDraw::GetLastError().GetString(), CP_UTF8);
  }
  // The types of the control's drawing as ezdxf reads them.
  std::string Types() {
    std::string types;
    for (const Entity& e : Saved()) types += e.type + " ";
    return types;
  }
};

TEST_F(EncryptionFunctions, ADrawingSealedWithAPasswordOpensWithItAndNotWithAnother) {
  const std::string path = folder->File("sealed.kvg");
  ASSERT_TRUE(Save(path, L"口令 7"));
  const std::string bytes = kvtest::ReadFile(path);
  ASSERT_GT(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("K\0v\0D\0", 6)) << "the own format's head";
  EXPECT_EQ(bytes.find("SECTION"), std::string::npos) << "the body is sealed";
  EXPECT_EQ(bytes.find("LINE"), std::string::npos);

  ASSERT_NE(Read(folder->File("circle.dxf")), 0);
  for (const wchar_t* wrong : {L"口令", L"口令 77", L"301274"}) {
    EXPECT_FALSE(Open(path, wrong)) << WinWideToMultiByte(wrong, CP_UTF8);
    ExpectReason(L"密码错误");
    EXPECT_EQ(Types(), "CIRCLE ") << "a failed open keeps the drawing there was";
  }
  EXPECT_FALSE(Open(path)) << "no password given and none set";
  EXPECT_TRUE(Open(path, L"口令 7"));
  EXPECT_EQ(Types(), "LINE ");
}

TEST_F(EncryptionFunctions, TheSettingsPasswordServesAListWithOnlyAPath) {
  const std::string path = folder->File("set.kvg");
  EXPECT_FALSE(Save(path)) << "no built-in password";
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(
      WinWriteProfileString(extools::kPasswordSection, extools::kDefaultPasswordKey, L"设定 9"));
  ASSERT_TRUE(Save(path));
  // The path alone, not as a list, is the whole argument.
  ASSERT_TRUE(Call(&extools::SaveEncryptionDwgFunction, CString(folder->File("bare.kvg").c_str())));
  ASSERT_NE(Read(folder->File("circle.dxf")), 0);
  EXPECT_FALSE(Open(path, L"设定"));
  EXPECT_TRUE(Open(path, L"设定 9"));
  ASSERT_NE(Read(folder->File("circle.dxf")), 0);
  EXPECT_TRUE(Call(&extools::OpenEncryptionDwgFunction, CString(folder->File("bare.kvg").c_str())));
  EXPECT_EQ(Types(), "LINE ");

  // A password given is used for that call only.
  const std::string own = folder->File("own.kvg");
  ASSERT_TRUE(Save(own, L"x1"));
  EXPECT_FALSE(Open(own));
  EXPECT_TRUE(Open(own, L"x1"));
  EXPECT_TRUE(Open(path));
}

// Formats that keep no password are refused before anything is written, so an earlier file of
// the name stays as it was; a DWG path is the control's to refuse, with the SDK's reason.
TEST_F(EncryptionFunctions, FormatsThatCannotKeepAPasswordAreRefusedAndLeaveTheFileAlone) {
  const struct {
    const char* name;
    bool sdkReason;
  } cases[] = {{"a.dxf", false}, {"a.DXF", false},       {"a.pdf", false}, {"a.jpg", false},
               {"a.dwf", false}, {"noextension", false}, {"a.dwg", true},  {"b.DWG", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder->File(c.name);
    EXPECT_FALSE(Save(path, L"口令 7"));
    EXPECT_FALSE(fs::exists(path)) << "nothing is written in its place";
    (void)folder->Write(c.name, "the previous file");
    EXPECT_FALSE(Save(path, L"口令 7"));
    EXPECT_EQ(kvtest::ReadFile(path), "the previous file");
    if (c.sdkReason) ExpectReason(L"DWG format unavailable");
    EXPECT_FALSE(Open(path, L"口令 7"));
    if (c.sdkReason) ExpectReason(L"DWG format unavailable");
    fs::remove(path);
  }
  // An unprotected drawing is not opened as though it were protected.
  EXPECT_FALSE(Open(folder->File("circle.dxf"), L"口令 7"));
  EXPECT_EQ(Types(), "LINE ");
}

}  // namespace
