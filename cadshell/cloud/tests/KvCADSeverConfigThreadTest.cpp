// The start-up thread: its message to the owner, a second start, and its end at the exit while
// a server never answers.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "CloudServiceTestSupport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/LoopbackHttpServer.h"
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

}  // namespace
