/*
 * Exercises the kernel's process-wide services after the test program has started it with its own
 * host: the scratch block, folders, log, file search and the calls that do nothing without a
 * service behind them. Much of this state is shared by the whole process, so a case that changes a
 * folder puts it back and a case that borrows the scratch block returns it. Log cases that need
 * their own limit or environment build a separate KvLog, and the buffer case builds its own
 * buffer. Files are made in temporary folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "kernel/core/KvFileSearch.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvLog.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/startup/KvKernelStart.h"
#include "kernel/tests/KernelTestEnvironment.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"

namespace {

// Sets the work folder for one case and puts the previous one back.
class WorkDirScope {
 public:
  // The old folder is saved in the initializer, before the body replaces it. Cases declare the
  // scope after their temporary folders, so it is destroyed first and the kernel leaves a folder
  // before that folder goes.
  explicit WorkDirScope(const std::string& dir) : m_previous(Kv::getWorkDir()) {
    Kv::InitWorkDir(dir);
  }
  ~WorkDirScope() { Kv::InitWorkDir(m_previous); }

 private:
  std::string m_previous;
};

bool AllZero(const char* block, size_t size) {
  return std::all_of(block, block + size, [](char c) { return c == 0; });
}

}  // namespace

TEST(KernelStartUp, LaterStartsKeepTheFirstHost) {
  bool destroyed = false;
  // Its colour differs from the test host's, so the answer below tells which of the two hosts is
  // in use.
  TestKernelHost* other = new TestKernelHost(1, 2, 3, &destroyed);
  Kv::InitKernel(other);
  unsigned char red = 0, green = 0, blue = 0;
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(red, kTestHostRed);
  EXPECT_EQ(green, kTestHostGreen);
  EXPECT_EQ(blue, kTestHostBlue);
  // The object of an ignored start stays the caller's.
  EXPECT_FALSE(destroyed);
  delete other;
}

TEST(KernelStartUp, ScratchBlockIsLentToOneUserAtATime) {
  KvTempMemoryBuffer* buffer = Kv::GetTempMemoryBuffer();
  ASSERT_NE(buffer, nullptr);
  // The started kernel's block has 32768 bytes, so one more is refused. A refused request takes no
  // right, hence nothing to give back on the next line.
  EXPECT_EQ(buffer->GetUseRight(32769), nullptr);
  EXPECT_FALSE(buffer->FreeUseRight());

  char* block = buffer->GetUseRight(32768);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllZero(block, 32768));
  // Fills the block with a nonzero pattern so that the check after the release proves it was
  // cleared. Reading `block` then is still valid because the buffer keeps the memory.
  std::memset(block, 0x5A, 32768);
  EXPECT_EQ(buffer->GetUseRight(1), nullptr);
  // The holder keeps its block: it is not replaced while taken.
  EXPECT_FALSE(buffer->AllocBuffer(16));
  EXPECT_TRUE(buffer->FreeUseRight());
  EXPECT_TRUE(AllZero(block, 32768));
  EXPECT_FALSE(buffer->FreeUseRight());

  char* again = buffer->GetUseRight(1);
  // The same address comes back: a release returns the right to use the block, not its memory.
  EXPECT_EQ(again, block);
  EXPECT_TRUE(buffer->FreeUseRight());
}

TEST(KernelStartUp, FontManagerExistsOnceStarted) {
  // An assertion that ends the case, because the next line takes a reference and needs a manager
  // to exist.
  ASSERT_TRUE(Kv::HasShxFilesManager());
  KvShxFilesManage& manager = Kv::ShxFilesManager();
  EXPECT_EQ(&Kv::ShxFilesManager(), &manager);
  // The test process has no font folder: nothing by that name is loaded.
  EXPECT_EQ(manager.GetIdForShxFileName("nosuchfont.shx"), kInvalidShxId);
}

TEST(KernelStartUp, ViewColourComesFromTheHost) {
  unsigned char red = 0, green = 0, blue = 0;
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(red, kTestHostRed);
  EXPECT_EQ(green, kTestHostGreen);
  EXPECT_EQ(blue, kTestHostBlue);
}

TEST(KernelTempMemoryBuffer, AllocationReplacesAFreeBlockOnly) {
  KvTempMemoryBuffer buffer;
  // A new buffer has no block, so even a request for 0 bytes gets null. The refused size of -1
  // leaves it in that state.
  EXPECT_EQ(buffer.GetUseRight(0), nullptr);
  EXPECT_FALSE(buffer.FreeUseRight());
  EXPECT_FALSE(buffer.AllocBuffer(-1));
  EXPECT_EQ(buffer.GetUseRight(0), nullptr);

  ASSERT_TRUE(buffer.AllocBuffer(8));
  char* block = buffer.GetUseRight(8);
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abcdefgh", 8);
  // A refused allocation must leave the holder's bytes untouched; replacing the block here would
  // leave `block` dangling.
  EXPECT_FALSE(buffer.AllocBuffer(64));
  EXPECT_EQ(std::memcmp(block, "abcdefgh", 8), 0);
  EXPECT_TRUE(buffer.FreeUseRight());

  // Once released, the block may be replaced, and the old pointer must not be used from here on.
  // The new size is the new limit: 65 bytes are refused, 64 are granted.
  ASSERT_TRUE(buffer.AllocBuffer(64));
  EXPECT_EQ(buffer.GetUseRight(65), nullptr);
  char* bigger = buffer.GetUseRight(64);
  ASSERT_NE(bigger, nullptr);
  EXPECT_TRUE(AllZero(bigger, 64));
  EXPECT_TRUE(buffer.FreeUseRight());
}

TEST(KernelFolders, WorkFolderTakesForwardSlashes) {
  WorkDirScope scope("C:\\work\\drawings\\a b");
  EXPECT_EQ(Kv::getWorkDir(), "C:/work/drawings/a b");
  Kv::InitWorkDir("/already/forward");
  EXPECT_EQ(Kv::getWorkDir(), "/already/forward");
}

TEST(KernelFolders, FontFolderLiesBelowTheLibraryFolder) {
  EXPECT_EQ(std::string(Kv::GetShxFileDir()), std::string(Kv::GetKvDrawPath()) + "/fonts");
  Kv::SetShxDir("shx\\cn");
  // Unlike the work folder, this name is joined as given: its backslash is not turned.
  EXPECT_EQ(std::string(Kv::GetShxFileDir()), std::string(Kv::GetKvDrawPath()) + "/shx\\cn");
  // Puts back the value that other cases expect, as the name is kept for the whole process.
  Kv::SetShxDir("fonts");
}

TEST(KernelLog, AppendsTextsToTheFileOfTheFirstWrite) {
  kvtest::TempFolder first;
  kvtest::TempFolder second;
  WorkDirScope scope(first.Path());
  const std::string log = first.File("KvLog.txt");

  // An empty text creates no file. The first real write fixes the file for good, so "b" follows
  // "a" although the work folder has changed; this case therefore has to make the process's first
  // real write.
  Kv::WriteLog("");
  EXPECT_FALSE(KvT::isFileExist(log.c_str()));
  Kv::WriteLog("a");
  Kv::InitWorkDir(second.Path());
  Kv::WriteLog("b");
  EXPECT_EQ(kvtest::ReadFile(log), "ab");
  EXPECT_FALSE(KvT::isFileExist(second.File("KvLog.txt").c_str()));
}

// Without a work folder the log goes where its user may write: the user's state folder, else
// the user's temporary folder; never "/KvLog.txt" in the file system's root.
TEST(KernelLog, WithoutAWorkFolderTheLogGoesToAFolderOfTheUsersOwn) {
  kvtest::TempFolder root;
  // This folder is just named, not made: the log has to create the missing folders itself.
  const std::string state = root / "state";
  const std::string temp = root.MakeFolder("tmp");
  const struct {
    const char* what;
    const char* stateHome;
    const char* home;
    std::string file;
  } cases[] = {
      {"state home", state.c_str(), nullptr, state + "/kvcad/KvLog.txt"},
      {"home", nullptr, root.Path().c_str(), root / ".local/state/kvcad/KvLog.txt"},
      {"neither", nullptr, nullptr, temp + "/kvcad-" + std::to_string(::getuid()) + "/KvLog.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kvtest::EnvironmentScope stateScope("XDG_STATE_HOME", c.stateHome);
    kvtest::EnvironmentScope homeScope("HOME", c.home);
    kvtest::EnvironmentScope tmpScope("TMPDIR", temp);
    KvLog log;
    log.Write("readKvFile error:3,/srv/a.dwg.kvb", "");
    // The folder given with a later write is ignored once the file is chosen. The lone line feed
    // is stored as a carriage return and line feed.
    log.Write("\n", "/elsewhere");
    EXPECT_EQ(log.FileName(), c.file);
    EXPECT_EQ(kvtest::ReadFile(c.file), "readKvFile error:3,/srv/a.dwg.kvb\r\n");
  }
}

// The log stays within its limit however many reads fail: once a text would carry it past the
// limit the file moves aside to "KvLog.txt.1" and a new one begins, so the newest texts are
// always kept and the two files never hold more than twice the limit.
TEST(KernelLog, ManyFailedReadsKeepTheLogWithinItsLimitAndTheNewestTexts) {
  kvtest::TempFolder work;
  // A line with a three-digit number has 39 characters and takes 40 bytes in the file, so ten of
  // them fill the limit exactly.
  constexpr uint32_t kLimit = 400;
  KvLog log(kLimit);
  const std::string file = work / "KvLog.txt";
  auto line = [](int i) {
    return "readKvFile error:3262,/srv/plan" + std::to_string(i) + ".kvb\n";
  };
  for (int i = 0; i < 1000; ++i) {
    log.Write(line(i), work.Path());
    ASSERT_LE(std::filesystem::file_size(file), kLimit) << i;
  }
  const std::string current = kvtest::ReadFile(file);
  const std::string previous = kvtest::ReadFile(file + ".1");
  EXPECT_LE(previous.size(), kLimit);
  const std::string last = line(999);
  // In the file the line is one byte longer than in `last`, because its line feed became two
  // characters; hence the extra 1.
  EXPECT_EQ(current.substr(current.size() - last.size() - 1),
            last.substr(0, last.size() - 1) + "\r\n");
  EXPECT_EQ(previous.find("plan0.kvb"), std::string::npos);
  // The older file ends where the current one begins: nothing between them is lost.
  const auto first = std::stoi(current.substr(current.find("plan") + 4));
  // The current file's first number less one must be the last line of the older file.
  const std::string before = "plan" + std::to_string(first - 1) + ".kvb\r\n";
  ASSERT_GE(previous.size(), before.size());
  EXPECT_EQ(previous.substr(previous.size() - before.size()), before);
  // A text longer than the limit keeps its end.
  log.Write(std::string(kLimit, 'x') + "the end", work.Path());
  const std::string alone = kvtest::ReadFile(file);
  EXPECT_EQ(alone.size(), kLimit);
  EXPECT_EQ(alone.substr(alone.size() - 7), "the end");
}

TEST(KernelFileSearch, ExistenceCoversFilesAndFolders) {
  kvtest::TempFolder folder;
  const std::string file = folder.Write("a.shx", "x");
  EXPECT_TRUE(KvT::isFileExist(file.c_str()));
  EXPECT_TRUE(KvT::isFileExist(KvStringA(folder.Path())));
  EXPECT_FALSE(KvT::isFileExist(folder.File("missing.shx").c_str()));
  EXPECT_FALSE(KvT::isFileExist(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(KvT::isFileExist(""));
}

TEST(KernelFileSearch, FirstFolderHoldingTheFileWins) {
  kvtest::TempFolder root;
  const std::string a = root.MakeFolder("a");
  const std::string b = root.MakeFolder("b");
  const std::string c = root.MakeFolder("c");
  root.Write("b/f.shx", "x");
  root.Write("c/f.shx", "x");

  EXPECT_EQ(KvT::GetSearchFilePath({}, "f.shx"), "");
  // The second and third folders both hold the file, and the order of the list decides, not the
  // order of names.
  EXPECT_EQ(KvT::GetSearchFilePath({KvStringA(a), KvStringA(c), KvStringA(b)}, "f.shx"),
            c + "/f.shx");
  EXPECT_EQ(KvT::GetSearchFilePath({KvStringA(a)}, "f.shx"), "");
}

TEST(KernelFileSearch, AdjustFilePathFallsBackToTheWorkFolder) {
  kvtest::TempFolder work;
  kvtest::TempFolder elsewhere;
  WorkDirScope scope(work.Path());
  const std::string there = elsewhere.Write("plan.dwg", "x");
  work.Write("plan.dwg", "x");

  struct Case {
    std::string path;
    std::string expected;
  };
  // A path that exists is kept although the work folder has a file of that name. Otherwise the
  // part after the last slash or backslash is looked for in the work folder, and if it is missing
  // there too, that bare name is returned.
  const Case cases[] = {
      {there, there},
      {"D:\\gone\\plan.dwg", work.File("plan.dwg")},
      {"/gone/folder/plan.dwg", work.File("plan.dwg")},
      {"D:\\gone\\other.dwg", "other.dwg"},
      {"other.tar.gz", "other.tar.gz"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KvT::AdjustFilePath(KvStringA(c.path)), c.expected) << c.path;
}

TEST(KernelServices, EmptyServicesDoNothing) {
  bool called = false;
  // With no service set, the function is dropped rather than run on the spot, so callers cannot
  // count on it having run.
  Kv::callMain([&called] { called = true; }, true);
  EXPECT_FALSE(called);
  Kv::KvDrawExceptionInit();
  Kv::KvDrawExceptionUnInit();
  Kv::callKvTip("tip");
  Kv::callKvTipUtf8("tip");
  Kv::hideKvTip();
  // Without a service the length comes back unchanged.
  EXPECT_EQ(Kv::MillimeterToPixels(25.4), 25.4);
}
