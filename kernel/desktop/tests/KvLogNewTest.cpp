// The kernel's switchable log: off by default, one line per text while on, appended.
#include "kernel/desktop/KvLogNew.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TempFolder.h"

namespace {

class LogNew : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    Kv::SetLogPathNew(CString((scratch.Path() + "/logs").c_str()), _T("draw.log"));
    Kv::InitLogNew();
  }
  void TearDown() override {
    Kv::EnableLogNew(false);
    Kv::SetLogPathNew(CString(), CString());
  }
  std::string File() const { return scratch.Path() + "/logs/draw.log"; }
  kvtest::TempFolder scratch{"KvLogNew"};
};

TEST_F(LogNew, NothingIsWrittenWhileTheLogIsOff) {
  EXPECT_FALSE(Kv::isEnableLogNew());
  Kv::WriteLogNew("unasked");
  EXPECT_EQ(kvtest::ReadFile(File()), "");
}

// InitLogNew made the folder; each text is a line ending in CR LF, and a later start of the log
// keeps the lines there.
TEST_F(LogNew, LinesAreAppendedWhileTheLogIsOn) {
  Kv::EnableLogNew(true);
  EXPECT_EQ(std::string(CStringA(Kv::GetLogFileNew()).GetString()), File());
  Kv::WriteLogNew("io:x");
  Kv::WriteLogNew(nullptr);
  Kv::InitLogNew();
  Kv::WriteLogNew("\xe4\xb8\xad");
  EXPECT_EQ(kvtest::ReadFile(File()), "io:x\r\n\xe4\xb8\xad\r\n");
}

TEST_F(LogNew, AnEmptyNameAndFolderGiveTheDefaultFile) {
  Kv::SetLogPathNew(CString(), CString());
  const std::string file = CStringA(Kv::GetLogFileNew()).GetString();
  EXPECT_NE(file.find("/KvDrawLog.txt"), std::string::npos);
  EXPECT_EQ(file.rfind("/KvDrawLog.txt"), file.size() - std::string("/KvDrawLog.txt").size());
}

}  // namespace
