#include <gtest/gtest.h>

#include "base/core/KvRunTime.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "base/server/KvBaseProcess.h"
#include "base/core/KvError.h"
#include "platform/server/KvPlatform.h"

TEST(ServerErrorObject, HoldsOneText) {
  KvError error;
  EXPECT_EQ(error.Get(), "");
  error.Set1("%d files, %s", 3, "none read");
  EXPECT_EQ(error.Get(), "3 files, none read");
  error.Set1(nullptr);
  EXPECT_EQ(error.Get(), "");
  error.Set2("plain %d");
  EXPECT_EQ(error.Get(), "plain %d");
  KvError copy(error);
  error.Set2(nullptr);
  EXPECT_EQ(error.Get(), "");
  EXPECT_EQ(copy.Get(), "plain %d");
  copy.Clear();
  EXPECT_EQ(copy.Get(), "");
}

TEST(ServerErrorObject, OutShowsTheTipWithoutBlocking) {
  KvError error;
  {
    WinMessageBoxScript script;
    error.Out();
    error.Set2("x");
    error.Out();
    error.Out("%s failed", "read");
    const auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Empty Error");
    EXPECT_EQ(shown[0].caption, "KvErrorTip");
    EXPECT_EQ(shown[1].text, "Tip:x");
    EXPECT_EQ(shown[2].text, "Tip:read failed");
  }
  EXPECT_EQ(error.Get(), "read failed");
  // Without a script nobody answers: the text is logged and the call returns.
  WinDebugCapture capture;
  error.Out();
  EXPECT_TRUE(capture.Contains("Tip:read failed"));
}

TEST(ServerErrorObject, ProcessObjectIsMadeAtLoad) {
  KvError& first = Kv::ErrObj();
  first.Set2("kept");
  EXPECT_EQ(&Kv::ErrObj(), &first);
  EXPECT_EQ(Kv::ErrObj().Get(), "kept");
  first.Clear();
}

TEST(ServerBaseProcess, UninitBaseDropsTheTimingSingletonOnly) {
  Kv::ErrObj().Set2("stays");
  ASSERT_NE(KvRunTime::getInstance(), nullptr);
  Kv::UninitBase();
  Kv::UninitBase();
  EXPECT_NE(KvRunTime::getInstance(), nullptr);
  EXPECT_EQ(Kv::ErrObj().Get(), "stays");
  Kv::ErrObj().Clear();
  Kv::UninitBase();
}

TEST(ServerBaseProcess, DllPathIsThePlatformFolder) {
  EXPECT_STREQ(Kv::GetDllPath(), Kv::GetKvDrawPath());
  EXPECT_NE(Kv::GetDllPath()[0], '\0');
  KvT::OutThreadID("label");
}
