// The control's face for plug-in modules: names go to the module loader, web addresses of any
// case to the web module loader.
#include <gtest/gtest.h>

#include <string>

#include "drawcore/control/KvDraw.h"
#include "platform/win/Debug.h"

namespace {

TEST(KvDrawWebModule, WebAddressesOfAnyCaseTakeTheDownloadRoad) {
  const struct {
    const char* text;
    bool web;
  } cases[] = {
      {"KvNoSuchModule", false},
      {"HTTPS://127.0.0.1:1/KvNoSuchModule.kpl", true},
      {"Http://127.0.0.1:1/KvNoSuchModule.kpl", true},
  };
  for (const auto& c : cases) {
    WinDebugCapture capture;
    EXPECT_FALSE(KvDraw::LoadWebModule(CString(c.text), CString("1.0"))) << c.text;
    EXPECT_EQ(capture.Text().find("CKvLoadWebModule") != std::string::npos, c.web) << c.text;
  }
}

}  // namespace
