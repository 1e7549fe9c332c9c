// Whole text files read and written as bytes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <string>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"

namespace {

// Takes the path as UTF-8, so a name with Chinese characters reaches the wide overloads intact.
CString Wide(const std::string& path) { return CString(WinMultiByteToWide(path, CP_UTF8).c_str()); }

TEST(KvDrawTextFile, ReadsGiveTheBytesUpToTheFirstZero) {
  kvtest::TempFolder folder("kvtextfile");
  struct Row {
    const char* name;
    std::string bytes;  // empty with `make` false: no file
    bool make;
    std::string expected;
  };
  // The explicit length 7 keeps the zero inside the string: 3 bytes, the zero, 3 more. A read must
  // stop at the zero and give "abc". A missing file and an empty one both read as "".
  const Row rows[] = {
      {"zero.txt", std::string("abc\0def", 7), true, "abc"},
      {"gbk.txt", "\xD6\xD0\xCE\xC4\r\nline", true, "\xD6\xD0\xCE\xC4\r\nline"},
      {"empty.txt", "", true, ""},
      {"missing.txt", "", false, ""},
      {"图纸 文件.txt", "\xE4\xB8\xAD", true, "\xE4\xB8\xAD"},
  };
  for (const Row& row : rows) {
    const std::string path = row.make ? folder.Write(row.name, row.bytes) : folder.File(row.name);
    // Each row goes through both overloads, the wide path and the narrow one, which must agree.
    EXPECT_EQ(KvDraw::ReadTextFile(Wide(path)), row.expected) << row.name;
    EXPECT_EQ(KvDraw::ReadTextFile(path.c_str()), row.expected) << row.name;
  }
  // A narrow path is the file system's own name, whatever its bytes.
  const std::string gbkName = folder.Write("\xD6\xD0.txt", "narrow");
  // D6 D0 is not valid UTF-8, so this name is tried through the narrow overload alone.
  EXPECT_EQ(KvDraw::ReadTextFile(gbkName.c_str()), "narrow");
  EXPECT_EQ(KvDraw::ReadTextFile(CString()), "");
  EXPECT_EQ(KvDraw::ReadTextFile(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(KvDraw::ReadTextFile(Wide(folder.Path())), "") << "a folder is no file";
  const std::string pipe = folder.File("pipe.txt");
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
  // read that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(KvDraw::ReadTextFile(Wide(pipe)), "") << "a pipe is no file";
  EXPECT_EQ(KvDraw::ReadTextFile(pipe.c_str()), "") << "a pipe is no file";
}

TEST(KvDrawTextFile, AWriteReplacesTheFileWhole) {
  kvtest::TempFolder folder("kvtextfile");
  const std::string path = folder.File("data.txt");
  // The 15 bytes are 5 + the zero + 6 + CR LF + FF: a write that stopped at the zero, translated
  // line ends or converted the text would show.
  const std::string bytes("first\0second\r\n\xFF", 15);
  ASSERT_TRUE(KvDraw::WriteTextFile(Wide(path), bytes));
  EXPECT_EQ(kvtest::ReadFile(path), bytes);
  // Shorter than the 15 bytes before it, so a write that did not drop the old tail would show.
  ASSERT_TRUE(KvDraw::WriteTextFile(Wide(path), "short"));
  EXPECT_EQ(kvtest::ReadFile(path), "short");
  ASSERT_TRUE(KvDraw::WriteTextFile(Wide(path), ""));
  EXPECT_EQ(kvtest::ReadFile(path), "");
  // Nothing is left beside the file.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(KvDrawTextFile, AWriteThatCannotBeMadeKeepsWhatWasThere) {
  kvtest::TempFolder folder("kvtextfile");
  EXPECT_FALSE(KvDraw::WriteTextFile(Wide(folder.File("no folder/data.txt")), "x"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("no folder")));
  EXPECT_FALSE(KvDraw::WriteTextFile(CString(), "x"));
  EXPECT_FALSE(KvDraw::WriteTextFile(Wide(folder.MakeFolder("sub")), "x")) << "a folder";
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("sub")));
  const std::string kept = folder.Write("kept.txt", "old");
  ::chmod(kept.c_str(), 0400);
  EXPECT_FALSE(KvDraw::WriteTextFile(Wide(kept), "new")) << "a read-only file";
  ::chmod(kept.c_str(), 0600);
  EXPECT_EQ(kvtest::ReadFile(kept), "old");
}

// A write that stops half way (here at the process's file size limit, as on a full disk)
// answers false and leaves the old file whole.
TEST(KvDrawTextFile, AWriteCutShortKeepsTheOldFile) {
  kvtest::TempFolder folder("kvtextfile");
  const std::string path = folder.Write("data.txt", "old content");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process; ignored, the write past the limit fails with
  // an error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so the saved one can be put back without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 100000 bytes against a limit of 4096. The result is kept and checked only after the limit and
  // the signal handler are restored, so the test's own output is not subject to the limit.
  const bool written = KvDraw::WriteTextFile(Wide(path), std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(kvtest::ReadFile(path), "old content");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1) << "the unfinished copy is removed";
}

}  // namespace
