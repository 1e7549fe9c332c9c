// The control's log lines in the kernel's log.
#include <gtest/gtest.h>

#include <string>

#include "drawcore/control/KvDraw.h"
#include "kernel/desktop/KvLogNew.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"

namespace {

// Each case sends lines through KvDraw's static log calls into a file in its own temporary folder,
// then compares the whole file byte for byte. The log path and the on/off switch are static state
// that outlasts a case, so TearDown turns logging off and clears the path.
class KvDrawLog : public ::testing::Test {
 protected:
  void SetUp() override {
    KvDraw::SetLogPathNew(CString(WinMultiByteToWide(folder.File("logs"), CP_UTF8).c_str()),
                          L"control.log");
    KvDraw::InitLogNew();
  }
  void TearDown() override {
    KvDraw::EnableLogNew(false);
    KvDraw::SetLogPathNew(CString(), CString());
  }
  std::string Log() { return kvtest::ReadFile(folder.File("logs/control.log")); }
  kvtest::TempFolder folder{"kvdrawlog"};
};

TEST_F(KvDrawLog, LinesCarryTheirCategoryInEachTextForm) {
  // Wide text is expected as code page 936 bytes, 中文 as D6 D0 CE C4; the scope fixes that page for
  // the comparison.
  kvtest::CodePageScope ansi(936);
  KvDraw::EnableLogNew(true);
  KvDraw::WriteLogNew("x", "io");
  KvDraw::WriteLogNew("x");
  KvDraw::WriteLogNew(std::string("bytes"), "s");
  KvDraw::WriteLogNew(CString(L"中文"), "w");
  // A null category drops the colon too, while null text still leaves its category, "none:".
  KvDraw::WriteLogNew(L"宽", nullptr);
  KvDraw::WriteLogNew(static_cast<const char*>(nullptr), "none");
  EXPECT_EQ(Log(),
            "io:x\r\n"
            "x\r\n"
            "s:bytes\r\n"
            "w:\xD6\xD0\xCE\xC4\r\n"
            "\xBF\xED\r\n"
            "none:\r\n");
}

TEST_F(KvDrawLog, NothingIsWrittenWhileTheLogIsOff) {
  KvDraw::WriteLogNew("x", "io");
  KvDraw::WriteLogNew(L"x", "io");
  KvDraw::WriteLogNew(CString(L"x"));
  KvDraw::WriteLogNew(std::string("x"));
  EXPECT_EQ(Log(), "");
  KvDraw::EnableLogNew(true);
  KvDraw::WriteLogNew("on");
  KvDraw::EnableLogNew(false);
  KvDraw::WriteLogNew("off");
  EXPECT_EQ(Log(), "on\r\n");
}

}  // namespace
