// The update dialog by dialog script: its controls, the box not to be reminded, and the setup
// download against a loopback server, started only when the trust check accepts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "CloudServiceTestSupport.h"
#include "cadshell/cloud/KvUpdataDialog.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Trust.h"

namespace {

using kvcloudtest::CloudServiceTest;
using Clock = std::chrono::steady_clock;

// The main window: counts the close requests it gets instead of closing.
class MainWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int closes = 0;
};

class UpdataDialogTest : public CloudServiceTest {
 protected:
  void SetUp() override {
    CloudServiceTest::SetUp();
    m_main.CreateEx(0, _T("STATIC"), _T("main"), 0, RECT{0, 0, 10, 10}, nullptr, 0);
    m_app.m_pMainWnd = &m_main;
    m_setup = kvtest::ReadFile(KV_CADSETUP_DOUBLE);
  }
  void TearDown() override {
    m_app.m_pMainWnd = nullptr;
    m_main.DestroyWindow();
    CloudServiceTest::TearDown();
  }
  void Check(const std::string& setupPath) {
    m_server.Serve("/u.txt", std::to_string(Build() + 3) + "\n-\n" + m_server.Url(setupPath) +
                                 "\nhttps://example.com/notes\nfirst\nsecond\n");
    SetProfile(KvCADUpdata::kUpdateFileAddressValue, m_server.Url("/u.txt"));
    ASSERT_TRUE(KvCADUpdata::GetInstance()->CheckUpdata());
  }
  static int Build() {
    int version = 0;
    int build = 0;
    KvDraw::GetBulidVersion(version, build);
    return build;
  }
  static KvUpdataDialog& Updata(CDialog& dialog) { return dynamic_cast<KvUpdataDialog&>(dialog); }
  // A step that clicks the start button, and one that waits for the download's end.
  static void Click(CDialog& dialog, UINT id) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(id), BN_CLICKED), 0);
  }
  static void WaitForDownload(CDialog& dialog) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!Updata(dialog).DownloadEnded() && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  void Pump() {
    MSG msg{};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  }
  std::string WriteManifest(const std::string& digest) {
    return m_folder.Write("trusted.sha256", digest + "  cadsetup\n");
  }
  CWinApp m_app;
  MainWindow m_main;
  kvtest::LoopbackHttpServer m_server;
  std::string m_setup;
};

TEST_F(UpdataDialogTest, TheDialogShowsTheReleaseAndKeepsTheBuildNotToBeRemindedOf) {
  Check("/cadsetup");
  UiDialogScript script;
  int version = 0;
  int build = 0;
  KvDraw::GetBulidVersion(version, build);
  script.Then([&](CDialog& dialog) {
    KvUpdataDialog& d = Updata(dialog);
    EXPECT_NE(std::wstring(dialog.GetWindowText().GetString()).find(L"CAD.KvCloud 新版本更新"),
              std::wstring::npos);
    CString expected;
    expected.Format(L"%d.%d", version, build + 3);
    EXPECT_TRUE(d.VersionLink().GetWindowText() == expected);
    EXPECT_TRUE(d.SetupLink().GetURL() == CString(m_server.Url("/cadsetup").c_str()));
    EXPECT_TRUE(d.NotesLink().GetWindowText() == L"https://example.com/notes");
    EXPECT_EQ(d.SetupLink().GetTextColor(), RGB(128, 128, 128));
    d.SetupLink().SendMessage(WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(d.SetupLink().GetTextColor(), RGB(255, 0, 0));
    EXPECT_TRUE(dialog.GetDlgItem(KvUpdataDialog::kNotes)->GetWindowText() ==
                L"first\r\n\r\nsecond");
    EXPECT_FALSE(d.Progress().IsWindowVisible());
    dynamic_cast<CButton*>(dialog.GetDlgItem(KvUpdataDialog::kIgnoreBox))->SetCheck(1);
    Click(dialog, IDOK);
  });
  KvCADUpdata::GetInstance()->ShowUpdataDialog(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(WinGetProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kIgnoreVersion, 0),
            build + 3);
  EXPECT_EQ(m_server.Requests("/cadsetup"), 0);
}

TEST_F(UpdataDialogTest, AnAcceptedSetupStartsWithItsPathAndTheMainWindowIsAskedToClose) {
  if (m_setup.empty()) GTEST_SKIP() << "the setup double is not built";
  m_server.Serve("/cadsetup", m_setup);
  Check("/cadsetup");
  WinTrustManifestScope trust(WriteManifest(WinFileSha256(KV_CADSETUP_DOUBLE)));
  const std::string record = m_folder.File("record.txt");
  kvtest::EnvironmentScope recordTo("KV_CADSETUP_RECORD", record);
  UiDialogScript script;
  script.Then([](CDialog& dialog) { Click(dialog, KvUpdataDialog::kStartButton); })
      .Then([](CDialog& dialog) {
        EXPECT_TRUE(Updata(dialog).Progress().IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(KvUpdataDialog::kStartButton)->IsWindowEnabled());
        WaitForDownload(dialog);
      });
  KvCADUpdata::GetInstance()->ShowUpdataDialog(nullptr);
  EXPECT_EQ(script.Unexpected(), 0u);
  Pump();
  EXPECT_EQ(m_main.closes, 1);
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (kvtest::ReadFile(record).empty() && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string argv = kvtest::ReadFile(record);
  ASSERT_EQ(argv.rfind("argc=1\n", 0), 0u) << argv;
  const std::string started = argv.substr(7, argv.size() - 8);
  EXPECT_EQ(std::filesystem::path(started).filename(), "cadsetup");
  EXPECT_EQ(kvtest::ReadFile(started), m_setup);
  std::filesystem::remove_all(std::filesystem::path(started).parent_path());
}

TEST_F(UpdataDialogTest, ASetupTheTrustCheckRefusesStartsNothing) {
  if (m_setup.empty()) GTEST_SKIP() << "the setup double is not built";
  m_server.Serve("/cadsetup", m_setup);
  Check("/cadsetup");
  WinTrustManifestScope trust(WriteManifest(std::string(64, '0')));
  const std::string record = m_folder.File("record.txt");
  kvtest::EnvironmentScope recordTo("KV_CADSETUP_RECORD", record);
  UiDialogScript script;
  script.Then([](CDialog& dialog) { Click(dialog, KvUpdataDialog::kStartButton); })
      .Then([](CDialog& dialog) {
        WaitForDownload(dialog);
        EXPECT_TRUE(Updata(dialog).DownloadEnded());
      })
      .Then([](CDialog& dialog) { Click(dialog, IDOK); });
  KvCADUpdata::GetInstance()->ShowUpdataDialog(nullptr);
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(script.Pending(), 0u);
  Pump();
  EXPECT_EQ(m_main.closes, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(kvtest::ReadFile(record).empty());
  EXPECT_EQ(m_server.Requests("/cadsetup"), 1);
}

TEST_F(UpdataDialogTest, ASetupAddressThatFailsShowsTheMessageAndClosesTheDialog) {
  for (const int status : {404, 500}) {
    SCOPED_TRACE(status);
    DeleteAll();
    m_server.Serve("/cadsetup", "<html><h1>Not Found</h1></html>", status);
    Check("/cadsetup");
    WinTrustManifestScope trust(WriteManifest(WinFileSha256(KV_CADSETUP_DOUBLE)));
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    UiDialogScript script;
    script.Then([](CDialog& dialog) { Click(dialog, KvUpdataDialog::kStartButton); })
        .Then([](CDialog& dialog) { WaitForDownload(dialog); });
    KvCADUpdata::GetInstance()->ShowUpdataDialog(nullptr);
    EXPECT_EQ(script.Unexpected(), 0u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "服务器地址无效");
    Pump();
    EXPECT_EQ(m_main.closes, 0);
  }
}

TEST_F(UpdataDialogTest, ClosingDuringTheDownloadCancelsItAndStartsNothing) {
  if (m_setup.empty()) GTEST_SKIP() << "the setup double is not built";
  m_server.Serve("/cadsetup", m_setup);
  // The server holds the answer back, so that the dialog closes while the download waits.
  m_server.OnRequest([](const std::string& path) {
    if (path == "/cadsetup") std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  });
  Check("/cadsetup");
  WinTrustManifestScope trust(WriteManifest(WinFileSha256(KV_CADSETUP_DOUBLE)));
  const std::string record = m_folder.File("record.txt");
  kvtest::EnvironmentScope recordTo("KV_CADSETUP_RECORD", record);
  UiDialogScript script;
  script.Then([](CDialog& dialog) { Click(dialog, KvUpdataDialog::kStartButton); })
      .Then([](CDialog& dialog) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(Updata(dialog).DownloadEnded());
        Click(dialog, IDOK);
      });
  const auto start = Clock::now();
  KvCADUpdata::GetInstance()->ShowUpdataDialog(nullptr);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_TRUE(KvUpdataDialog::CancelFlag().load());
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  Pump();
  EXPECT_EQ(m_main.closes, 0);
  EXPECT_TRUE(kvtest::ReadFile(record).empty());
}

}  // namespace
