// Children started with an argument vector: what reaches them, what they answer, and that
// nothing of the caller leaks into them.
#include "platform/win/WinChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"

namespace {

TEST(ChildProcess, ArgumentsReachTheChildAsTheyAreWithNoShellBetween) {
  const std::vector<std::string> words = {
      "a title with spaces", "it's \"quoted\"; rm -rf /tmp/x", "$HOME", "*", "`id`", "",
      "--flag=1 | cat"};
  std::vector<std::string> argv = {"printf", "[%s]\\n"};
  argv.insert(argv.end(), words.begin(), words.end());
  std::string output;
  EXPECT_EQ(WinRunChild(argv, &output), 0);
  std::string expected;
  for (const std::string& w : words) expected += "[" + w + "]\n";
  EXPECT_EQ(output, expected);
}

TEST(ChildProcess, ErrorsJoinTheOutputPipeOnlyWhenAsked) {
  const std::vector<std::string> argv = {"sh", "-c", "echo one; echo two >&2; echo three"};
  WinSpawnOptions both;
  both.errorsToOutput = true;
  std::string output;
  EXPECT_EQ(WinRunChild(argv, &output, both), 0);
  EXPECT_EQ(output, "one\ntwo\nthree\n");
  WinSpawnOptions quiet;
  quiet.quietErrors = true;
  EXPECT_EQ(WinRunChild(argv, &output, quiet), 0);
  EXPECT_EQ(output, "one\nthree\n");
}

TEST(ChildProcess, ExitStatusesAndSignals) {
  struct Case {
    std::vector<std::string> argv;
    int status;
  } const cases[] = {
      {{"true"}, 0},
      {{"false"}, 1},
      {{"sh", "-c", "exit 7"}, 7},
      {{"sh", "-c", "exit 255"}, 255},
      {{"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv.back());
    EXPECT_EQ(WinRunChild(c.argv), c.status);
  }
}

TEST(ChildProcess, StartFailuresSayWhy) {
  kvtest::TempFolder folder("kvspawn");
  const std::string plain = folder.Write("not-executable", "#!/bin/sh\nexit 0\n");
  struct Case {
    std::vector<std::string> argv;
    int error;
  } const cases[] = {
      {{}, EINVAL},
      {{""}, EINVAL},
      {{"kv-there-is-no-such-program"}, ENOENT},
      {{plain}, ENOENT},
      {{folder.Path()}, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv.empty() ? "(none)" : c.argv.front());
    WinChildProcess child;
    EXPECT_FALSE(child.Start(c.argv));
    EXPECT_EQ(child.StartError(), c.error);
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(child.Wait(), -1);
    EXPECT_EQ(WinRunChild(c.argv), -1);
  }
  WinChildProcess twice;
  ASSERT_TRUE(twice.Start({"true"}));
  EXPECT_FALSE(twice.Start({"true"}));
  EXPECT_EQ(twice.StartError(), EBUSY);
  EXPECT_EQ(twice.Wait(), 0);
}

TEST(ChildProcess, TheChildReadsNothingAndInheritsNoOtherDescriptor) {
  // Standard input is /dev/null: cat ends at once instead of waiting for the caller's input.
  std::string output = "x";
  EXPECT_EQ(WinRunChild({"cat"}, &output), 0);
  EXPECT_EQ(output, "");
  // A descriptor the caller left inheritable is not the child's.
  const int open = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(open, 0);
  const int high = ::fcntl(open, F_DUPFD, 57);
  ::close(open);
  ASSERT_EQ(high, 57);
  EXPECT_EQ(
      WinRunChild({"sh", "-c", "test -e /proc/self/fd/57 && echo open || echo closed"}, &output),
      0);
  ::close(high);
  EXPECT_EQ(output, "closed\n");
}

TEST(ChildProcess, ProgramsAreFoundInThePathOnly) {
  kvtest::TempFolder folder("kvspawn");
  const std::string bin = folder.MakeFolder("bin");
  const std::string tool = bin + "/kv-fake-tool";
  kvtest::WriteFile(tool, "#!/bin/sh\necho fake \"$1\"\n");
  ::chmod(tool.c_str(), 0700);
  {
    kvtest::EnvironmentScope path("PATH", bin + ":/usr/bin:/bin");
    EXPECT_EQ(WinFindProgram("kv-fake-tool"), tool);
    std::string output;
    EXPECT_EQ(WinRunChild({"kv-fake-tool", "one two"}, &output), 0);
    EXPECT_EQ(output, "fake one two\n");
  }
  // An empty entry of PATH would be the current folder: it is never searched.
  kvtest::EnvironmentScope path("PATH", ":/usr/bin:/bin");
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(bin.c_str()), 0);
  const std::string found = WinFindProgram("kv-fake-tool");
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_EQ(found, "");
  EXPECT_EQ(WinFindProgram(tool), tool);
}

TEST(ChildProcess, UnreadOutputNeitherBlocksTheCallerNorLeavesTheChild) {
  pid_t id = -1;
  {
    WinChildProcess writer;
    ASSERT_TRUE(writer.Start({"yes"}, WinSpawnOptions{true, false}));
    id = writer.Id();
  }
  // The pipe closed, the child ended and was reaped: no process of that id is left.
  EXPECT_NE(::kill(id, 0), 0);

  WinChildProcess detached;
  ASSERT_TRUE(detached.Start({"sleep", "0.1"}));
  id = detached.Id();
  detached.Detach();
  EXPECT_FALSE(detached.Running());
  EXPECT_EQ(detached.Wait(), -1);
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i) {
    gone = ::kill(id, 0) != 0;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(gone);
}

}  // namespace
