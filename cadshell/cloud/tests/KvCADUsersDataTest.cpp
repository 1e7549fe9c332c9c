// The usage statistics recorder: nothing but log lines while recording is off, the JSON text
// read back by Python's json module, the machine identifier from settable machines, and the
// upload of the previous run's file to a loopback server.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "CloudServiceTestSupport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinMachineIdentity.h"
#include "platform/win/WinPath.h"

namespace {

using kvcloudtest::CloudServiceTest;

WinSystemVersion Windows(int platform, int major, int minor, bool nt = false,
                         bool workstation = true, bool x64 = true, bool r2 = false) {
  WinSystemVersion version;
  version.known = true;
  version.windows = true;
  version.ntNumbers = nt;
  version.platform = platform;
  version.major = major;
  version.minor = minor;
  version.workstation = workstation;
  version.x64 = x64;
  version.serverR2 = r2;
  return version;
}

// A machine whose readings the test sets, counting every reading taken.
class TestMachine : public WinMachineIdentityProvider {
 public:
  std::string MachineIdFile() override {
    ++calls;
    return machineId;
  }
  std::vector<WinDiskInfo> FixedDisks() override {
    ++calls;
    return disks;
  }
  std::vector<std::vector<unsigned char>> HardwareAddresses() override {
    ++calls;
    return addresses;
  }
  WinSystemVersion SystemVersion() override {
    ++calls;
    return version;
  }
  std::atomic<int> calls{0};
  std::string machineId;
  std::vector<WinDiskInfo> disks;
  std::vector<std::vector<unsigned char>> addresses;
  WinSystemVersion version = Windows(2, 6, 2);
};

class UsersDataTest : public CloudServiceTest {
 protected:
  void SetUp() override {
    CloudServiceTest::SetUp();
    KvCADUsersData::DeleteUsersDataFile();
  }
  void TearDown() override {
    KvCADUsersData::DeleteUsersDataFile();
    CloudServiceTest::TearDown();
  }
  static std::string FilePath() {
    return WinNativePath(KvCADUsersData::GetUsersDataFilePath().GetString());
  }
  // Runs the Python program with the JSON text on its standard input.
  std::string Python(const std::string& json, const std::string& program) {
    const std::string input = m_folder.Write("in.json", json);
    const std::string script = m_folder.Write("check.py", program);
    return kvtest::CommandOutput("/usr/bin/python3 '" + script + "' < '" + input + "'");
  }
  std::shared_ptr<TestMachine> m_machine = std::make_shared<TestMachine>();
  WinMachineIdentityScope m_machineScope{m_machine};
};

TEST_F(UsersDataTest, WhileRecordingIsOffNothingIsRecordedAndTheMachineIsNotLookedAt) {
  const std::string drawing = m_folder.Write("plan.dxf", std::string(4096, 'x'));
  KvDraw::SetLogPathNew(CString(WinMultiByteToWide(m_folder.File("logs"), CP_UTF8).c_str()),
                        L"control.log");
  KvDraw::InitLogNew();
  KvDraw::EnableLogNew(true);
  KvCADUsersData* data = KvCADUsersData::GetInstance();
  EXPECT_FALSE(data->IsRecording());
  data->AddFeature(L"LINE");
  data->AddOpenFile(CString(WinWidePath(drawing).c_str()));
  data->AddFeature(L"");
  data->MakeJson();
  EXPECT_TRUE(data->GetJson().empty());
  EXPECT_FALSE(data->WriteUsersDataFile());
  EXPECT_TRUE(kvtest::ReadFile(FilePath()).empty());
  EXPECT_TRUE(data->GetMachineIdText().IsEmpty());
  EXPECT_EQ(m_machine->calls.load(), 0);
  KvDraw::EnableLogNew(false);
  KvDraw::SetLogPathNew(CString(), CString());
  EXPECT_EQ(kvtest::ReadFile(m_folder.File("logs/control.log")),
            "Fectures:LINE\r\nKvCADUsersData::AddOpenFile:" + drawing + "\r\nFectures:\r\n");
}

TEST_F(UsersDataTest, TheJsonTextHoldsTheRunInOrderAndReadsBackInPython) {
  if (!kvtest::HavePythonModule("json")) GTEST_SKIP() << "no /usr/bin/python3";
  kvtest::CodePageScope chinese(936);
  m_machine->disks = {{"sda", false, true, 465ULL << 30}};
  const std::string drawing = m_folder.Write("图纸 \"A\".dxf", std::string(3 << 20, 'x'));
  KvCADUsersData* data = KvCADUsersData::GetInstance();
  data->SetRecording(true);
  data->AddOpenFile(CString(WinWidePath(drawing).c_str()));
  data->AddOpenFile(CString(WinWidePath(m_folder.File("missing.dxf")).c_str()));
  data->AddFeature(L"LINE");
  data->AddFeature(L"zoomr");
  data->AddFeature(L"IntelliSel");
  data->AddFeature(L"LINE");
  data->AddFeature(L"画线");
  data->MakeJson();
  const std::string out = Python(data->GetJson(), R"(import json, sys
d = json.load(sys.stdin)
print(list(d.keys()))
print(d["ProgramByte"], d["UserId"], d["SysVersion"], d["BulidVersion"] != "")
print([(f["Name"], f["Size"]) for f in d["OpenFile"]])
print([(f["F"], f["T"]) for f in d["Features"]])
)");
  EXPECT_EQ(out,
            "['SysVersion', 'ProgramByte', 'RunTime', 'BulidVersion', 'UserId', 'Rand', "
            "'OpenFile', 'Features']\n"
            "2 465.2.6.2 Microsoft Windows 8 True\n"
            "[('图纸 \"A\".dxf', 3072)]\n"
            "[('LINE', 0), ('LINE', 0), ('画线', 0)]\n");
  EXPECT_TRUE(data->WriteUsersDataFile());
  EXPECT_EQ(kvtest::ReadFile(FilePath()), data->GetJson());
}

struct MachineCase {
  const char* name;
  std::vector<WinDiskInfo> disks;
  std::vector<std::vector<unsigned char>> addresses;
  std::string machineId;
  std::wstring id;
};

TEST_F(UsersDataTest, TheMachineIdentifierComesFromDisksElseAdapters) {
  const WinDiskInfo usb{"sdb", true, true, 64ULL << 30};
  const WinDiskInfo unknown{"sdc", false, false, 0};
  const MachineCase cases[] = {
      {"two disks",
       {{"sda", false, true, 465ULL << 30}, {"sdb", false, true, 931ULL << 30}},
       {},
       "",
       L"465.931.2.6.2"},
      {"usb only", {usb}, {}, "", L".2.6.2"},
      {"usb skipped, three taken",
       {{"a", false, true, 1ULL << 30},
        usb,
        unknown,
        {"d", false, true, 3ULL << 30},
        {"e", false, true, 4ULL << 30}},
       {},
       "",
       L"1.0.0.3.2.6.2"},
      {"adapters", {}, {{0x00, 0x11}, {0xAB, 0xCD, 0xEF, 1, 2, 3, 4}}, "", L""},
      {"adapters until a zero byte",
       {},
       {{0xAB, 0xCD, 0xEF, 1, 2, 3}, {0x10, 0x20}, {0x00, 1, 2, 3, 4, 5}, {0x30}},
       "",
       L"abcdef010203102000000000"},
      {"identifier file", {}, {}, "0123456789abcdef0123", L"0123456789ab"},
      {"nothing", {}, {}, "zz", L""},
  };
  for (const MachineCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine->disks = c.disks;
    m_machine->addresses = c.addresses;
    m_machine->machineId = c.machineId;
    EXPECT_EQ(std::wstring(KvCADUsersData::GetMachineId().GetString()), c.id);
  }
}

TEST_F(UsersDataTest, TheSystemNameFollowsTheVersionTable) {
  const auto Linux = [] {
    WinSystemVersion version;
    version.known = true;
    version.name = "Linux 6.1.0";
    return version;
  };
  const struct {
    WinSystemVersion version;
    const char* name;
  } cases[] = {
      {Windows(2, 10, 0, true), "Microsoft Windows 10"},
      {Windows(2, 6, 3, true), "Microsoft Windows 8.1"},
      {Windows(2, 4, 0), "Microsoft Windows NT 4.0"},
      {Windows(1, 4, 0), "Microsoft Windows 95"},
      {Windows(2, 5, 2, false, true, true), "Microsoft Windows XP Professional x64 Edition"},
      {Windows(2, 5, 2, false, false, true, true), "Microsoft Windows Server 2003 R2"},
      {Windows(2, 6, 1, false, false), "Microsoft Windows Server 2008 R2"},
      {Windows(2, 6, 1), "Microsoft Windows 7"},
      {Windows(2, 7, 0), "invalid system"},
      {Windows(2, 5, 7), "invalid"},
      {WinSystemVersion(), "invalid"},
      {Linux(), "Linux 6.1.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine->version = c.version;
    EXPECT_EQ(KvCADUsersData::GetWindowsName(), c.name);
  }
}

TEST_F(UsersDataTest, TheUploadPostsThePreviousRunAndKeepsTheFileWhenThePostFails) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/userdata", "{\"code\":0}");
  const std::string json = R"({"SysVersion":"x","Features":[]})";
  kvtest::WriteFile(FilePath(), json);
  KvCADUsersData* data = KvCADUsersData::GetInstance();

  data->UploadUsersData();
  EXPECT_TRUE(server.RequestLines().empty()) << "recording is off";

  data->SetRecording(true);
  data->UploadUsersData();
  EXPECT_TRUE(server.RequestLines().empty()) << "no user-data server is set";

  SetProfile(L"KvUserDataServerAddress", "http://127.0.0.1:1/userdata");
  KvCADSeverConfig::DeleteInstance();
  data->UploadUsersData();
  EXPECT_EQ(kvtest::ReadFile(FilePath()), json);

  SetProfile(L"KvUserDataServerAddress", server.Url("/userdata"));
  KvCADSeverConfig::DeleteInstance();
  data->UploadUsersData();
  ASSERT_EQ(server.Bodies("/userdata").size(), 1u);
  EXPECT_EQ(server.Bodies("/userdata")[0], json);
  EXPECT_NE(server.Requests()[0].head.find("application/json;charset=UTF-8"), std::string::npos);
  EXPECT_TRUE(kvtest::ReadFile(FilePath()).empty());
}

}  // namespace
