/*
 * Checks the process-wide settings, folder lookups, temporary names and file tests of the base
 * library against what the file system reports. Server mode and code page are global, so the test
 * that changes them puts them back. KvTempFolderScope supplies the temporary folder for the tests
 * that ask for one, and has to exist before the call that looks the folder up.
 */
#include "base/core/KvBaseDll.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "base/core/tests/KvTestFiles.h"

namespace {

std::string Utf8(const CString& s) {
  const std::wstring w(s.GetString(), static_cast<size_t>(s.GetLength()));
  return std::filesystem::path(w).string();
}

TEST(KvBaseDll, ModesAndCodePage) {
  EXPECT_FALSE(Kv::isServerMode());
  Kv::setServerMode(true);
  EXPECT_TRUE(Kv::isServerMode());
  Kv::setServerMode(false);
  EXPECT_EQ(Kv::GetAppCodePage(), 0u);
  Kv::SetAppCodePage(65001);
  EXPECT_EQ(Kv::GetAppCodePage(), 65001u);
  Kv::SetAppCodePage(0);
}

TEST(KvBaseDll, ModuleFileName) {
  EXPECT_EQ(KvT::ProcDllFileName(L"geo"), CString(L"geo52(2017)x64"));
}

TEST(KvBaseDll, ProcessFolders) {
  const std::string app = Utf8(Kv::GetAppPath());
  EXPECT_TRUE(std::filesystem::exists(app + "/basekit_tests")) << app;
  const std::string dll = Utf8(Kv::GetDllPath());
  EXPECT_TRUE(std::filesystem::exists(dll + "/libbasekit.so")) << dll;
  EXPECT_EQ(Utf8(Kv::GetCurrentPath()), std::filesystem::current_path().string());
  KvTempFolderScope temp;
  EXPECT_EQ(Utf8(Kv::GetTempPathW()), temp.Folder());
}

TEST(KvBaseDll, TemporaryNamesAreNewAndInThePerUserFolder) {
  KvTempFolderScope temp;
  std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  // Month and day carry no leading zero: 5 March 2024 gives the stem KvBase202435 in the temporary
  // folder.
  const std::string stem = temp.Folder() + "KvBase" + std::to_string(t.tm_year + 1900) +
                           std::to_string(t.tm_mon + 1) + std::to_string(t.tm_mday);
  const std::string first = Utf8(Kv::GetTmpFileName());
  ASSERT_EQ(first.compare(0, stem.size(), stem), 0) << first;
  ASSERT_EQ(first.substr(first.size() - 2), "-1");
  // Masked to the permission bits, the mode must be exactly 0700: full access for the owner and
  // none for others.
  EXPECT_EQ(std::filesystem::status(temp.Folder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // The call returns a name without creating the file. Creating it here is what makes the first
  // name taken, so that the second call has to move on.
  kvtest::WriteFile(first, "");
  const std::string second = Utf8(Kv::GetTmpFileName());
  // Within the same second the next free suffix is taken.
  if (second.substr(0, second.size() - 2) == first.substr(0, first.size() - 2)) {
    EXPECT_EQ(second.substr(second.size() - 2), "-2");
  }
  EXPECT_FALSE(std::filesystem::exists(second));
}

TEST(KvBaseDll, FileExistence) {
  kvtest::TempFolder dir;
  const std::string empty = dir.File("empty");
  const std::string full = dir.File("full");
  kvtest::WriteFile(empty, "");
  kvtest::WriteFile(full, "x");
  auto wide = [](const std::string& s) { return std::filesystem::path(s).wstring(); };
  // With `true` the path must be a file with content, so an empty file and a folder both fail;
  // with `false` it is enough that the path exists.
  EXPECT_TRUE(Kv::IsFileExist(wide(empty).c_str(), false));
  EXPECT_FALSE(Kv::IsFileExist(wide(empty).c_str(), true));
  EXPECT_TRUE(Kv::IsFileExist(wide(full).c_str(), true));
  EXPECT_TRUE(Kv::IsFileExist(wide(dir.Path()).c_str(), false));
  EXPECT_FALSE(Kv::IsFileExist(wide(dir.Path()).c_str(), true));
  EXPECT_FALSE(Kv::IsFileExist(wide(dir.File("missing")).c_str(), false));
  EXPECT_FALSE(Kv::IsFileExist(nullptr, false));
}

}  // namespace
