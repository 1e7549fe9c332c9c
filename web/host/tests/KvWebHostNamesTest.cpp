// Drawings whose file names hold German, Chinese and blanks, converted by the host's command and
// opened by name over the web socket as the viewer page opens them; and the reader's log of many
// failed opens kept in the user's state folder within its size (names_check.py says what is
// checked).
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TempFolder.h"
#include "web/host/tests/KvWebHostProcess.h"

namespace {

TEST(WebHostNames, DrawingsNamedInTheUsersLanguageOpenAndTheLogStaysInTheStateFolder) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebnames"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status =
      kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/names_check.py", KV_WEBHOST_PROGRAM,
                                 tests + "/../../..", work.Path()});
  if (status == 77) GTEST_SKIP() << "ezdxf or python3-websockets is not installed";
  EXPECT_EQ(status, 0);
}

}  // namespace
