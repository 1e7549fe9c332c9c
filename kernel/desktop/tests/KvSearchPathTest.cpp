// The desktop kernel's search path: the running program's own folder, whatever the current
// folder is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "kernel/desktop/KvSearchPath.h"
#include "platform/testing/TempFolder.h"

namespace {

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

TEST(KvSearchPath, IsTheProgramsFolderWhereverTheCurrentFolderIs) {
  const std::string program = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  EXPECT_EQ(std::filesystem::canonical(Narrow(Kv::GetSearchPath())).string(), program);
  EXPECT_EQ(Narrow(Kv::GetSearchPath()).front(), '/');

  // A drawing opened from another folder makes that folder current: the search path stays.
  const kvtest::TempFolder elsewhere("kvsearchpath");
  ASSERT_FALSE(elsewhere.Path().empty());
  const std::filesystem::path before = std::filesystem::current_path();
  ASSERT_EQ(::chdir(elsewhere.Path().c_str()), 0);
  const std::string during = Narrow(Kv::GetSearchPath());
  ASSERT_EQ(::chdir(before.c_str()), 0);
  EXPECT_EQ(std::filesystem::canonical(during).string(), program);
  EXPECT_NE(during.back(), '/');
}

}  // namespace
