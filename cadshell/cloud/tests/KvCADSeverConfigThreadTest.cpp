// The start-up thread: its message to the owner, a second start, and its end at the exit while
// a server never answers.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "CloudServiceTestSupport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/WinChildProcess.h"
#include "platform/ui/CWnd.h"
#include "platform/win/ProcessExit.h"

namespace {

using kvcloudtest::CloudServiceTest;
using Clock = std::chrono::steady_clock;

// A socket of 127.0.0.1 that takes connections into its queue and never answers them.
class SilentPort {
 public:
  SilentPort() {
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(m_socket, 8);
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(m_socket); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

 private:
  int m_socket = -1;
  int m_port = 0;
};

class ConfigThreadTest : public CloudServiceTest {
 protected:
  void SetUp() override {
    CloudServiceTest::SetUp();
    m_owner.CreateEx(0, _T("STATIC"), _T("main"), 0, RECT{0, 0, 10, 10}, nullptr, 0);
  }
  void TearDown() override {
    CloudServiceTest::TearDown();
    m_owner.DestroyWindow();
  }
  // The wParam of the thread's message; -1 when none came within the time.
  int WaitForAnswer(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    MSG msg{};
    while (Clock::now() < end) {
      if (::PeekMessage(&msg, m_owner.GetSafeHwnd(), WM_KVCONFIG_UPDATA, WM_KVCONFIG_UPDATA,
                        PM_REMOVE))
        return static_cast<int>(msg.wParam);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  static int Build() {
    int version = 0;
    int build = 0;
    KvDraw::GetBulidVersion(version, build);
    return build;
  }
  CWnd m_owner;
};

TEST_F(ConfigThreadTest, TheOwnerLearnsOfANewerBuildThenTheConfigurationLoads) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/u.txt", std::to_string(Build() + 1) + "\n-\nhttps://s\nhttps://n\n");
  server.Serve("/c.txt", R"({"KvCADServerCloud":"https://c.example"})");
  SetProfile(KvCADUpdata::kUpdateFileAddressValue, server.Url("/u.txt"));
  SetProfile(KvCADSeverConfig::kConfigFileAddressValue, server.Url("/c.txt"));
  KvCADSeverConfigThread::GetInstance()->Start(&m_owner);
  EXPECT_EQ(WaitForAnswer(std::chrono::seconds(10)), 1);
  // The configuration loads after the answer: deleting the thread at once would stop it.
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (server.Requests("/c.txt") == 0 && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  KvCADSeverConfigThread::DeleteInstance();
  EXPECT_EQ(server.Requests("/c.txt"), 1);
  EXPECT_TRUE(KvCADSeverConfig::GetInstance()->GetCloudServerAddress() == L"https://c.example");
}

TEST_F(ConfigThreadTest, WithoutAServerTheAnswerIsNoAndASecondStartChangesNothing) {
  CWnd other;
  other.CreateEx(0, _T("STATIC"), _T("other"), 0, RECT{0, 0, 10, 10}, nullptr, 0);
  KvCADSeverConfigThread* thread = KvCADSeverConfigThread::GetInstance();
  thread->Start(&m_owner);
  thread->Start(&other);
  EXPECT_EQ(thread->GetOwner(), m_owner.GetSafeHwnd());
  EXPECT_EQ(WaitForAnswer(std::chrono::seconds(10)), 0);
  MSG msg{};
  KvCADSeverConfigThread::DeleteInstance();
  EXPECT_FALSE(::PeekMessage(&msg, nullptr, WM_KVCONFIG_UPDATA, WM_KVCONFIG_UPDATA, PM_REMOVE));
  other.DestroyWindow();
}

TEST_F(ConfigThreadTest, DeletingWhileTheServerNeverAnswersReturnsWithinTwoSeconds) {
  SilentPort silent;
  SetProfile(KvCADUpdata::kUpdateFileAddressValue, silent.Url("/u.txt"));
  int status = -1;
  KvProcessExitScope exitScope([&status](int code) { status = code; });
  KvCADSeverConfigThread::GetInstance()->Start(&m_owner);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto start = Clock::now();
  KvCADSeverConfigThread::DeleteInstance();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  // The transfer saw the stop flag, so the process was not ended.
  EXPECT_EQ(status, -1);
}

TEST_F(ConfigThreadTest, AThreadThatHangsPastTheWaitEndsTheProcessWithAFailureStatus) {
  // Shared with the thread, which outlives the test's stack once it is left running.
  struct Hang {
    std::atomic<bool> release{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> left{false};
  };
  auto hang = std::make_shared<Hang>();
  int status = 0;
  {
    KvCADSeverConfigThread::WorkScope work([hang](const std::atomic<bool>& stop) {
      while (!hang->release) {
        if (stop) hang->sawStop = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      hang->left = true;
    });
    KvProcessExitScope exitScope([&status](int code) { status = code; });
    KvCADSeverConfigThread::GetInstance()->Start(&m_owner);
    const auto start = Clock::now();
    KvCADSeverConfigThread::DeleteInstance();
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(1400));
    EXPECT_LT(waited, std::chrono::seconds(2));
  }
  EXPECT_TRUE(hang->sawStop.load());
  EXPECT_EQ(status, KvCADSeverConfigThread::kHungExitStatus);
  EXPECT_NE(status, 0);
  hang->release = true;
  const auto end = Clock::now() + std::chrono::seconds(2);
  while (!hang->left && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(hang->left.load());
}

// Run by the next test under strace: the whole start-up work with every setting empty.
TEST_F(ConfigThreadTest, WithEverySettingEmptyTheWorkEndsWithNoAnswer) {
  KvCADUsersData::GetInstance()->SetRecording(true);
  KvCADSeverConfigThread::GetInstance()->Start(&m_owner);
  EXPECT_EQ(WaitForAnswer(std::chrono::seconds(10)), 0);
  KvCADSeverConfigThread::DeleteInstance();
}

TEST_F(ConfigThreadTest, WithEverySettingEmptyTheThreadConnectsNowhere) {
  const std::string strace = WinFindProgram("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  const std::string trace = m_folder.File("connect.trace");
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  ASSERT_FALSE(self.empty());
  // The leak check cannot run under a tracer; the traced run is about connections only.
  const char* asan = std::getenv("ASAN_OPTIONS");
  kvtest::EnvironmentScope noLeakCheck(
      "ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":detect_leaks=0");
  std::string output;
  const int status =
      WinRunChild({strace, "-f", "-e", "trace=connect", "-o", trace, self,
                   "--gtest_filter=ConfigThreadTest.WithEverySettingEmptyTheWorkEndsWithNoAnswer"},
                  &output, WinSpawnOptions{true, false, true});
  if (status != 0 && output.find("PTRACE") != std::string::npos)
    GTEST_SKIP() << "tracing is not permitted here: " << output;
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  // Local sockets (the name service, a display) are not connections that leave the machine.
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("AF_INET"), std::string::npos) << line;
  }
}

}  // namespace
