// The drawing file type's registration into the user's registry file, alone and through the
// static face with the thumbnail handler beside the libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/core/KvBaseDll.h"
#include "drawcore/control/CRegisterShellFileType.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "platform/win/WinError.h"

namespace {

std::string Utf8(const std::wstring& text) { return WinWideToMultiByte(text, CP_UTF8); }

// Each case works on a profile.ini of its own in a temporary folder, and the registry calls are
// answered from that file. The folder member has to stay above profile, whose initialiser asks the
// folder for the path.
class ShellFileType : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is set before any registry call of the case. TearDown clears it while the folder
    // still exists, since the members are destroyed later.
    WinSetProfilePath(profile);
    program = CString(WinMultiByteToWide(folder.Write("cad.exe", "program"), CP_UTF8).c_str());
  }
  void TearDown() override { WinSetProfilePath(""); }

  // The default value of the key, or "<none>".
  static std::wstring Default(const std::wstring& key, const wchar_t* name = nullptr) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
      return L"<none>";
    wchar_t value[600] = {};
    // The size counts bytes, not characters. The zero fill keeps a shorter value terminated even
    // if its stored data has no terminator.
    DWORD size = sizeof value;
    const LSTATUS read =
        RegQueryValueExW(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(opened);
    return read == ERROR_SUCCESS ? std::wstring(value) : std::wstring(L"<none>");
  }
  static void SetDefault(const std::wstring& key, const std::wstring& text) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &opened, nullptr),
              ERROR_SUCCESS);
    // The byte count includes the terminator: "other.Document" has 14 characters, so 15 *
    // sizeof(wchar_t) bytes are stored.
    ASSERT_EQ(
        RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
    RegCloseKey(opened);
  }
  std::string File() const { return kvtest::ReadFile(profile); }

  kvtest::TempFolder folder;
  std::string profile = folder.File("profile.ini");
  CString program;
};

TEST_F(ShellFileType, WritesTheProgramsKeysAndTheExtensionAndASecondTimeChangesNothing) {
  WinDebugCapture debug;
  ASSERT_TRUE(CRegisterShellFileType(program).Register());
  const std::wstring p(program.GetString());
  const std::wstring library(Kv::GetDllPath().GetString());
  const struct {
    const wchar_t* key;
    const wchar_t* name;
    std::wstring value;
  } keys[] = {
      {L"drawcore.Document", nullptr, L"drawcore.柯维控件CAD图形文件"},
      {L"drawcore.Document\\DefaultIcon", nullptr, library + L"\\drawcore.dll,0"},
      {L"drawcore.Document\\shell\\open\\command", nullptr, p + L" \"%1\""},
      {L"drawcore.Document\\shell\\print\\command", nullptr, p + L" /p \"%1\""},
      {L"drawcore.Document\\shell\\printto\\command", nullptr,
       p + L" /pt \"%1\" \"%2\" \"%3\" \"%4\""},
      {L".kvg", nullptr, L"drawcore.Document"},
      {L".kvg\\ShellNew", L"NullFile", L""},
  };
  for (const auto& k : keys) EXPECT_EQ(Utf8(Default(k.key, k.name)), Utf8(k.value)) << Utf8(k.key);
  EXPECT_TRUE(debug.Contains("CRegisterShellFileType::Register Ok"));
  // Only the user's own file holds them.
  const std::string first = File();
  EXPECT_NE(first.find("[HKEY_CLASSES_ROOT\\drawcore.Document\\shell\\printto\\command]"),
            std::string::npos);
  ASSERT_TRUE(CRegisterShellFileType(program).Register());
  // Comparing the whole file also catches a key written twice or in another order, which reading
  // the values back would miss.
  EXPECT_EQ(File(), first);
}

// A .kvg key that already names another document type keeps its default value and gets no ShellNew
// entry. Registration still succeeds and writes the program's own document keys.
TEST_F(ShellFileType, AnExtensionOfAnotherProgramKeepsItsOwner) {
  SetDefault(L".kvg", L"other.Document");
  ASSERT_TRUE(CRegisterShellFileType(program).Register());
  EXPECT_EQ(Utf8(Default(L".kvg")), "other.Document");
  EXPECT_EQ(Utf8(Default(L".kvg\\ShellNew", L"NullFile")), "<none>");
  EXPECT_EQ(Utf8(Default(L"drawcore.Document\\shell\\open\\command")),
            Utf8(std::wstring(program.GetString()) + L" \"%1\""));
}

TEST_F(ShellFileType, AMissingProgramWritesNothing) {
  const std::string library = WinWideToMultiByte(Kv::GetDllPath().GetString(), CP_UTF8);
  // The case counts on there being no edit.exe beside the libraries, so it stops here if one
  // exists.
  ASSERT_FALSE(std::filesystem::exists(library + "/edit.exe"));
  const CString missing(WinMultiByteToWide(folder.File("gone.exe"), CP_UTF8).c_str());
  for (const CString& given : {CString(), missing}) {
    EXPECT_FALSE(CRegisterShellFileType(given).Register());
    // No file at all, not even an empty one, shows that the program is checked before anything is
    // written.
    EXPECT_FALSE(std::filesystem::exists(profile));
  }
}

TEST_F(ShellFileType, AFileThatCannotBeWrittenFails) {
  // A plain file where the profile's folder would be: no user, the superuser neither, can write.
  WinSetProfilePath(folder.Write("plain", "x") + "/profile.ini");
  EXPECT_FALSE(CRegisterShellFileType(program).Register());
}

TEST_F(ShellFileType, TheStaticFaceRegistersTheThumbnailHandlerFirst) {
  const std::string library = WinWideToMultiByte(Kv::GetDllPath().GetString(), CP_UTF8);
  if (!std::filesystem::exists(library + "/thumbshell.so"))
    GTEST_SKIP() << "the thumbnail handler is not built";
  WinDebugCapture debug;
  EXPECT_EQ(KvDraw::RegisterShellFileType(program), 1);
  EXPECT_TRUE(debug.Contains("thumbshell.dll注册成功")) << debug.Text();
  const std::wstring handler = Default(L".kvg\\ShellEx\\{e357fccd-a995-4576-b01f-234630154e96}");
  ASSERT_EQ(handler.size(), 38u);
  const std::wstring server = Default(L"CLSID\\" + handler + L"\\InprocServer32");
  // canonical resolves links and dots, so two spellings of one file compare equal; it throws if
  // either file does not exist.
  EXPECT_EQ(std::filesystem::canonical(Utf8(server)),
            std::filesystem::canonical(library + "/thumbshell.so"));
  EXPECT_EQ(Utf8(Default(L".kvg")), "drawcore.Document");
  const CString missing(WinMultiByteToWide(folder.File("gone.exe"), CP_UTF8).c_str());
  EXPECT_EQ(KvDraw::RegisterShellFileType(missing), 0);

  // A registry file that cannot be written: the handler says it failed, and so does the type.
  WinSetProfilePath(folder.Write("plain", "x") + "/profile.ini");
  // Without this the success text of the first registration would still be in the capture and the
  // last check would fail.
  debug.Clear();
  EXPECT_EQ(KvDraw::RegisterShellFileType(program), 0);
  EXPECT_TRUE(debug.Contains("thumbshell.dll注册失败")) << debug.Text();
  EXPECT_FALSE(debug.Contains("thumbshell.dll注册成功"));
}

}  // namespace
