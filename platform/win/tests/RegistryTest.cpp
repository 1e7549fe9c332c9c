#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/win/Profile.h"
#include "platform/win/WinError.h"

namespace {

// Registry calls against a profile file of the test's own.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override { WinSetProfilePath(folder.File("profile.ini")); }
  void TearDown() override { WinSetProfilePath(""); }

  static LSTATUS SetText(HKEY key, LPCWSTR name, const std::wstring& text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  static std::wstring Text(HKEY key, LPCWSTR name, LSTATUS* status = nullptr) {
    wchar_t buffer[128] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    const LSTATUS s =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (status != nullptr) *status = s;
    if (s == ERROR_SUCCESS) {
      EXPECT_EQ(type, REG_SZ);
    }
    return s == ERROR_SUCCESS ? std::wstring(buffer) : std::wstring();
  }

  kvtest::TempFolder folder;
};

TEST_F(Registry, KeysAreSectionsOfTheProfileAndValuesComeBackAsWritten) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"a.Doc\\shell/open\\", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // Blanks and quotes at the ends survive the file's own trimming.
  const std::wstring command = L"\"/opt/a b/edit\" /pt \"%1\" ";
  EXPECT_EQ(SetText(key, nullptr, command), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, L"Name", L"值"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  const std::string file = kvtest::ReadFile(WinProfilePath());
  EXPECT_NE(file.find("[HKEY_CLASSES_ROOT\\a.Doc\\shell\\open]"), std::string::npos) << file;

  // Opened again (in another case of letters), with the key above it existing as well.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"A.DOC\\Shell\\Open", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  EXPECT_EQ(Text(key, L""), command);
  EXPECT_EQ(Text(key, L"name"), L"值");
  LSTATUS status = ERROR_SUCCESS;
  Text(key, L"Other", &status);
  EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
  // The size alone, then a buffer too small.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, (command.size() + 1) * sizeof(wchar_t));
  wchar_t small[4];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"a.doc", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"a.doc\\shell\\open", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, RefusesWhatItCannotKeep) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Nothing\\Here", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  const struct {
    const char* what;
    LPCWSTR subKey;
  } names[] = {{"a step up", L"a\\..\\b"}, {"a bracket", L"a]b"}, {"a line end", L"a\nb"}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.what);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, n.subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_INVALID_NAME);
  }
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\K", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, L"v", L"two\r\nlines"), ERROR_INVALID_PARAMETER);
  const DWORD number = 7;
  EXPECT_EQ(RegSetValueExW(key, L"n", 0, 3, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_INVALID_PARAMETER);  // binary values are not kept
  EXPECT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 2),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle is stale: refused, never read through.
  EXPECT_EQ(SetText(key, L"v", L"x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(kvtest::ReadFile(WinProfilePath()).find("lines"), std::string::npos);
}

TEST_F(Registry, NumbersComeBackAsNumbersAndTextsAsTexts) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Driver", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD numbers[] = {0, 1, 0xFEDCBA98u};
  for (DWORD number : numbers) {
    SCOPED_TRACE(number);
    ASSERT_EQ(RegSetValueExW(key, L"Overwrite", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    DWORD type = REG_NONE, size = 0, read = 12345;
    EXPECT_EQ(RegQueryValueExW(key, L"Overwrite", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(
        RegQueryValueExW(key, L"Overwrite", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(read, number);
  }
  // A text that only looks like a number in part stays a text.
  EXPECT_EQ(SetText(key, L"Folder", L"dword:1"), ERROR_SUCCESS);
  EXPECT_EQ(Text(key, L"Folder"), L"dword:1");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

}  // namespace
