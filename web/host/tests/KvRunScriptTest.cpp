// The main job's script, run against this build as a user runs it (run_check.py says what is
// checked): a drawing converted with its progress shown, served at the address printed, loaded
// in headless Chromium, stopped cleanly; an unreadable drawing stops it with the reader's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/TempFolder.h"
#include "web/host/tests/KvWebHostProcess.h"

namespace {

TEST(RunScript, ConvertsServesAndStopsAndRefusesADrawingItCannotRead) {
  const std::filesystem::path build =
      std::filesystem::path(KV_WEBHOST_PROGRAM).parent_path().parent_path();
  if (!std::filesystem::exists(build / "lib/dwgbridge6.so"))
    GTEST_SKIP() << "dwgbridge6.so is not built";
  if (!std::filesystem::exists(build / "web/viewer/site/three.module.js"))
    GTEST_SKIP() << "libjs-three is not installed";
  kvtest::TempFolder work{"kvrunscript"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status = kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/run_check.py",
                                                tests + "/../../..", build.string(), work.Path()});
  if (status == 77) GTEST_SKIP() << "ezdxf, chromium or a python module of the check is missing";
  EXPECT_EQ(status, 0);
}

}  // namespace
