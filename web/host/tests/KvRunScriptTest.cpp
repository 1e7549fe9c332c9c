// The main job's script, run against this build as a user runs it (run_check.py says what is
// checked): a drawing converted with its progress shown, served at the address printed, loaded
// in headless Chromium, stopped cleanly; an unreadable drawing stops it with the reader's reason;
// the port KV_PORT names is the port served, and one that is not a port stops it; two runs at
// once serve from folders of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/TempFolder.h"
#include "web/host/tests/KvWebHostProcess.h"

namespace {

// 0 when run_check.py's check holds, 77 when it cannot run here, else 1.
int RunCheck(const std::string& check) {
  const std::filesystem::path build =
      std::filesystem::path(KV_WEBHOST_PROGRAM).parent_path().parent_path();
  if (!std::filesystem::exists(build / "lib/dwgbridge6.so") ||
      !std::filesystem::exists(build / "web/viewer/site/three.module.js"))
    return 77;
  kvtest::TempFolder work{"kvrunscript"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  return kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/run_check.py",
                                    tests + "/../../..", build.string(), work.Path(), check});
}

constexpr const char* kCannotRun =
    "dwgbridge6.so is not built, or libjs-three, ezdxf, chromium or a python module of the check "
    "is missing";

TEST(RunScript, ConvertsServesAndStopsAndRefusesADrawingItCannotRead) {
  const int status = RunCheck("serves");
  if (status == 77) GTEST_SKIP() << kCannotRun;
  EXPECT_EQ(status, 0);
}

TEST(RunScript, ServesOnThePortOfKvPortAndRefusesOneThatIsNotAPort) {
  const int status = RunCheck("port");
  if (status == 77) GTEST_SKIP() << kCannotRun;
  EXPECT_EQ(status, 0);
}

TEST(RunScript, TwoRunsServeFromFoldersOfTheirOwnAndRemoveThem) {
  const int status = RunCheck("folders");
  if (status == 77) GTEST_SKIP() << kCannotRun;
  EXPECT_EQ(status, 0);
}

}  // namespace
