// The helper-program runner against small shell programs written at test time.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "cadshell/cloud/RunProcessAndReadOutput.h"
#include "platform/testing/TempFolder.h"

namespace {

// A shell program in a folder whose name, like the program's own, holds spaces.
class RunProcessTest : public ::testing::Test {
 protected:
  std::string Program(const std::string& name, const std::string& body) {
    const std::string folder = m_folder.MakeFolder("program files/cloud tools");
    const std::string path = folder + "/" + name;
    kvtest::WriteFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0700);
    return path;
  }
  kvtest::TempFolder m_folder{"kvrun"};
};

}  // namespace

TEST_F(RunProcessTest, BothStreamsOfAProgramInAFolderWithSpacesComeBackInWriteOrder) {
  const std::string program =
      Program("cloud data", "echo \"out:$1\"\necho \"err:$#\" >&2\nprintf 'last'\n");
  KvRunProcessRequest request{"{<0A1B2C>}", program, "unused"};
  EXPECT_EQ(RunProcessAndReadOutput(request), "out:{<0A1B2C>}\nerr:1\nlast");
}

TEST_F(RunProcessTest, TheArgumentTextReachesTheProgramAsOneArgumentAsItIs) {
  const std::string program = Program("args", "printf '%s|' \"$#\" \"$@\"\n");
  const struct {
    std::string arguments;
    std::string output;
  } cases[] = {
      {"one two", "1|one two|"},
      {"a \"quoted\"; rm -rf x $HOME `id`", "1|a \"quoted\"; rm -rf x $HOME `id`|"},
      {"", "0|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(RunProcessAndReadOutput({c.arguments, program, ""}), c.output);
  }
}

TEST_F(RunProcessTest, ASilentProgramGivesEmptyTextOnlyAfterItHasEnded) {
  const std::string program = Program("silent", "sleep 0.4\nexit 3\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunProcessAndReadOutput({"x", program, ""}), "");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
}

TEST_F(RunProcessTest, ProgramsThatCannotStartGiveEmptyText) {
  const std::string plain = m_folder.Write("not executable", "#!/bin/sh\necho hi\n");
  const std::string echo = Program("echo", "echo hi\n");
  const struct {
    const char* what;
    KvRunProcessRequest request;
  } cases[] = {
      {"missing", {"x", m_folder.File("missing program"), ""}},
      {"not executable", {"x", plain, ""}},
      {"a folder", {"x", m_folder.Path(), ""}},
      {"no path", {"x", "", ""}},
      // The command line must fit its buffer; one byte less than the buffer still starts.
      {"too long", {std::string(kKvRunCommandLineBytes - echo.size() - 3, 'a'), echo, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunProcessAndReadOutput(c.request), "");
  }
  EXPECT_EQ(RunProcessAndReadOutput(
                {std::string(kKvRunCommandLineBytes - echo.size() - 4, 'a'), echo, ""}),
            "hi\n");
}
