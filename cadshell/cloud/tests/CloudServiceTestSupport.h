#pragma once
// A fixture for the desktop program's service objects: a profile file and a temporary folder of
// the test's own in a scratch folder, short time limits on requests, and the process-wide objects
// deleted before and after each test, so that every test starts as a fresh run and none meets the
// files of a test running beside it.
#include <gtest/gtest.h>

#include <string>

#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/cloud/KvCURL.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Profile.h"

namespace kvcloudtest {

class CloudServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(m_folder.File("profile.ini"));
    KvCURL::SetTimeLimits(5, 10);
    DeleteAll();
  }
  void TearDown() override {
    DeleteAll();
    KvCURL::SetTimeLimits(10, 20);
    WinSetProfilePath(std::string());
  }
  static void DeleteAll() {
    KvCADSeverConfigThread::DeleteInstance();
    KvCADSeverConfig::DeleteInstance();
    KvCADUpdata::DeleteInstance();
    KvCADUsersData::DeleteInstance();
  }
  static void SetProfile(const wchar_t* value, const std::string& text) {
    WinWriteProfileString(KvCADSeverConfig::kSection, value,
                          std::wstring(text.begin(), text.end()));
  }
  static std::wstring Profile(const wchar_t* value) {
    return WinGetProfileString(KvCADSeverConfig::kSection, value, L"");
  }
  kvtest::TempFolder m_folder{"kvcloudsvc"};
  kvtest::EnvironmentScope m_temporary{"TMPDIR", m_folder.MakeFolder("temporary")};
};

}  // namespace kvcloudtest
