// The first start-up of a process reads the default snap mode from the user's profile and fills
// the record. The case starts the API first in a process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadapi/database/KvArxOptions.h"
#include "platform/win/Profile.h"
#include "platform/win/KvFamily.h"
#include "platform/testing/FreshProcess.h"
#ifndef KV_SERVER_FAMILY
#include "platform/ui/CWinApp.h"
#endif

namespace {

TEST(KvInitArx, StartStepReadsTheDefaultSnapModeAndFillsTheRecord) {
  KV_IN_FRESH_PROCESS();
  // A profile of the test's own; the entry is read at start-up.
  const std::string profile =
      ::testing::TempDir() + "cadapi_profile_" + std::to_string(::getpid()) + ".ini";
  WinSetProfilePath(profile);
  EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 16383), 16383);
  ASSERT_TRUE(WinWriteProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 37));
#ifndef KV_SERVER_FAMILY
  {
    // A desktop program's application object gives start-up the user's profile.
    CWinApp app;
    Kv::InitArx(0, nullptr);
    EXPECT_EQ(ArxData::Get().defOsmode, 37);
    EXPECT_EQ(Kv::GetDefOsmode(), 37);
    Kv::SetDefOsmode(5);
    EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 0), 5);
  }
#else
  // The server family has no application object: the profile is neither read nor written.
  Kv::InitArx(0, nullptr);
  EXPECT_EQ(ArxData::Get().defOsmode, 0);
  Kv::SetDefOsmode(5);
  EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 0), 37);
#endif
  WinSetProfilePath("");
  std::remove(profile.c_str());
  std::remove((profile + ".lock").c_str());  // a write's lock file stays beside the profile
  EXPECT_EQ(ArxData::Get().anonymousNames.count(CString(_T("KvDrawLinetypeShp"))), 1u);
}

}  // namespace
