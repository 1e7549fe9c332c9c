#include "base/core/KvLOGFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "base/core/tests/KvTestFiles.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/win/MessageBox.h"

namespace {

class KvLOGFileTest : public ::testing::Test {
 protected:
  // The name stem of this hour's log files.
  std::string Stem() const {
    std::time_t now = std::time(nullptr);
    std::tm t;
    localtime_r(&now, &t);
    return temp.Folder() + "KvLog" + std::to_string(t.tm_year + 1900) + "_" +
           std::to_string(t.tm_mon + 1) + "_" + std::to_string(t.tm_mday) + "_" +
           std::to_string(t.tm_hour);
  }
  std::string OnlyLog() const {
    std::string found;
    if (!std::filesystem::exists(temp.Folder())) return found;
    for (const auto& e : std::filesystem::directory_iterator(temp.Folder())) {
      if (e.path().extension() == ".log") found = e.path().string();
    }
    return found;
  }

  KvTempFolderScope temp;
  WinMessageBoxScript boxes;
};

TEST_F(KvLOGFileTest, CreateTakesTheNextFreeNameAndWritesLines) {
  // Make sure the folder exists, then three logs of this hour are already there.
  ASSERT_FALSE(Kv::GetTempPathW().IsEmpty());
  const std::string stem = Stem();
  for (int n = 1; n <= 3; ++n)
    kvtest::WriteFile(stem + "-" + std::to_string(n) + ".log", "old\r\n");

  KvLOGFile log;
  ASSERT_TRUE(log.Create());
  const std::string path = stem + "-4.log";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(log.Write("line one"));
  EXPECT_TRUE(log.WriteEx("%s %d", "line", 2));
  // The per-user folder ends in "/": kind 2.
  EXPECT_EQ(kvtest::ReadFile(path), "KvLogFile Begin,2\r\nline one\r\nline 2\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Erase removes the file; a later write creates it again.
  log.Erase();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(log.Write("again"));
  EXPECT_EQ(kvtest::ReadFile(path), "again\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(KvLOGFileTest, LongFormattedTextsAreCut) {
  KvLOGFile log;
  ASSERT_TRUE(log.Create());
  const std::string longText(5000, 'x');
  EXPECT_TRUE(log.WriteEx("%s", longText.c_str()));
  EXPECT_TRUE(log.Write(longText.c_str()));  // plain writes are not cut
  // A double-byte character of the ANSI code page is never split by the cut.
  const std::string chinese = "\xD6\xD0" + std::string(2044, 'y') + "\xCE\xC4";
  EXPECT_TRUE(log.WriteEx("%s", chinese.c_str()));
  const std::string content = kvtest::ReadFile(OnlyLog());
  EXPECT_EQ(content, "KvLogFile Begin,2\r\n" + std::string(2047, 'x') + "\r\n" + longText + "\r\n" +
                         chinese.substr(0, 2046) + "\r\n");
}

// A temporary folder whose name holds German, Chinese and a blank: the log is made, written and
// erased there under the name the file system holds, whatever the ANSI code page.
TEST_F(KvLOGFileTest, ALogInAFolderNamedInTheUsersLanguageIsWrittenAndErased) {
  kvtest::CodePageScope acp(936);
  kvtest::TempFolder root;
  const std::string system = root.MakeFolder(
      "\xC3\x9C"
      "bersicht \xE5\x9B\xBE\xE7\xBA\xB8");
  kvtest::EnvironmentScope tmp("TMPDIR", system);
  KvLOGFile log;
  ASSERT_TRUE(log.Create());
  EXPECT_TRUE(log.Write("line one"));
  std::string path;
  for (const auto& e : std::filesystem::recursive_directory_iterator(system))
    if (e.path().extension() == ".log") path = e.path().string();
  ASSERT_EQ(path.rfind(system + "/kvcad-", 0), 0u) << path;
  EXPECT_EQ(kvtest::ReadFile(path), "KvLogFile Begin,2\r\nline one\r\n");
  log.Erase();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(KvLOGFileTest, WritingWithoutAFileFails) {
  KvLOGFile log;
  EXPECT_FALSE(log.Write("x"));
  EXPECT_FALSE(log.WriteEx("%d", 1));
  log.Erase();
  EXPECT_TRUE(OnlyLog().empty());
}

// The log is created exclusively on a fresh name and never written through a link: a name a
// link already holds (dangling or not) is passed over, and a link planted later at the log's
// own name makes writes fail instead of reaching what it points to.
TEST_F(KvLOGFileTest, LinksAreNotFollowed) {
  ASSERT_FALSE(Kv::GetTempPathW().IsEmpty());
  const std::string target = temp.Folder() + "victim";
  kvtest::WriteFile(target, "keep");
  const std::string stem = Stem();
  std::filesystem::create_symlink(temp.Folder() + "nowhere", stem + "-1.log");
  std::filesystem::create_symlink(target, stem + "-2.log");
  KvLOGFile log;
  ASSERT_TRUE(log.Create());
  EXPECT_EQ(kvtest::ReadFile(stem + "-3.log"), "KvLogFile Begin,2\r\n");
  EXPECT_FALSE(std::filesystem::exists(temp.Folder() + "nowhere"));
  EXPECT_TRUE(boxes.Shown().empty());

  log.Erase();
  std::filesystem::create_symlink(target, stem + "-3.log");
  EXPECT_FALSE(log.Write("x"));
  EXPECT_FALSE(log.WriteEx("%d", 1));
  EXPECT_EQ(kvtest::ReadFile(target), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(stem + "-1.log"));
}

// Two writers creating logs at once never share a file.
TEST_F(KvLOGFileTest, LogsCreatedTogetherGetTheirOwnFiles) {
  ASSERT_FALSE(Kv::GetTempPathW().IsEmpty());
  constexpr int kLogs = 8;
  std::vector<KvLOGFile> logs(kLogs);
  std::vector<std::thread> threads;
  std::vector<int> made(kLogs, 0);
  for (int i = 0; i < kLogs; ++i)
    threads.emplace_back([&, i] { made[i] = logs[i].Create() ? 1 : 0; });
  for (auto& t : threads) t.join();
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(temp.Folder())) {
    if (e.path().extension() != ".log") continue;
    ++files;
    EXPECT_EQ(kvtest::ReadFile(e.path().string()), "KvLogFile Begin,2\r\n") << e.path();
  }
  EXPECT_EQ(std::count(made.begin(), made.end(), 1), kLogs);
  EXPECT_EQ(files, kLogs);
}

}  // namespace
