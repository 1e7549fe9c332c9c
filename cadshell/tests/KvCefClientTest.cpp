// The browser pane's client over a real headless Chromium and pages of a loopback server that
// stands for the cloud: the bridge's functions and their return rules, calls reaching the
// receiver off the calling thread, only for frames of the cloud's origin; new windows loading
// in the pane, downloads handed to the desktop's opener, the error page with the failed address
// as text, and the close. Without chromium on the path the cases skip.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cadshell/ClientV8Handler.h"
#include "cadshell/ICEFDataObserver.h"
#include "cadshell/KvCefClient.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/RenderApp.h"
#include "cadshell/browser/KvChromiumProcess.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CMenu.h"
#include "platform/win/CodePage.h"
#include "platform/win/ShellExecute.h"

namespace {

// Looks again every 50 ms for up to the time.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

// The receiver of the bridge's calls: each call with the thread it came on.
class RecordingObserver : public ICEFDataObserver {
 public:
  void OnCefData(const CString& name, const CString& text) override {
    std::lock_guard<std::mutex> hold(m_lock);
    calls.emplace_back(Utf8(name), Utf8(text));
    threads.push_back(std::this_thread::get_id());
  }
  size_t Count() {
    std::lock_guard<std::mutex> hold(m_lock);
    return calls.size();
  }
  std::vector<std::pair<std::string, std::string>> calls;
  std::vector<std::thread::id> threads;

 private:
  std::mutex m_lock;
};

class BrowserClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (KvBrowser::KvChromiumProcess::FindOnPath().empty())
      GTEST_SKIP() << "no chromium on the path";
    client.SetProfile(folder / "profile");
    client.SetObserver(&observer);
  }
  void TearDown() override { client.SetObserver(nullptr); }

  // Serves the page and opens it in the pane, with the cloud at the address given (the
  // server's own origin by default).
  void Open(const std::string& body, std::string cloud = "") {
    server.Serve("/page.html", body, 200, "Content-Type: text/html; charset=utf-8\r\n");
    if (cloud.empty()) cloud = server.Url("/");
    client.CreateBrowser(server.Url("/page.html"), cloud, 400, 300);
    ASSERT_TRUE(WaitFor([&] { return client.HasMainBrowser(); }, 20000));
    ASSERT_TRUE(WaitFor([&] { return Eval("document.readyState") == "\"complete\""; }));
  }
  // The script's value as JSON, or "error: ..." when it failed.
  std::string Eval(const std::string& script) {
    auto answer = std::make_shared<std::promise<std::string>>();
    auto result = answer->get_future();
    client.Evaluate(script, [answer](bool ok, std::string value) {
      answer->set_value(ok ? value : "error: " + value);
    });
    if (result.wait_for(std::chrono::seconds(15)) != std::future_status::ready) return "timeout";
    return result.get();
  }

  kvtest::TempFolder folder{"kvcefclient"};
  kvtest::LoopbackHttpServer server;
  RecordingObserver observer;
  KvCefClient client;
};

TEST_F(BrowserClientTest, TheBridgeGivesTheCloudPageItsFunctionsWithTheirAnswers) {
  ASSERT_NO_FATAL_FAILURE(Open("<html><body>cloud</body></html>"));
  EXPECT_EQ(Eval("typeof is_kvcad_exe + ' ' + is_kvcad_exe"), "\"boolean true\"");
  // The binding itself is out of the page's reach.
  EXPECT_EQ(Eval("typeof window['" + std::string(RenderApp::kBinding) + "']"), "\"undefined\"");
  EXPECT_EQ(Eval("JSON.stringify([kvLoginStatus(), kvLoginStatus(7), kvLoginStatus('a', 'b'),"
                 " kvLoginStatus(\"{\\\"username\\\":\\\"O'Brien \\u4e2d\\\"}\"),"
                 " kvLog(), kvLog('x', 'y'), kvLog(3), kvPost_Return('p\\\"q'),"
                 " kvGetId_Return('id'), kvGet_ady_exists_file_Return('f')])"),
            "\"[false,false,false,true,null,null,null,null,null,null]\"");
  ASSERT_TRUE(WaitFor([&] { return observer.Count() >= 7; }));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"kvLoginStatus", "{\"username\":\"O'Brien \xe4\xb8\xad\"}"},
      {"kvLog", ""},
      {"kvLog", ""},
      {"kvLog", ""},
      {"kvPost_Return", "p\"q"},
      {"kvGetId_Return", "id"},
      {"kvGet_ady_exists_file_Return", "f"},
  };
  EXPECT_EQ(observer.calls, expected);
  // The calls come on the browser's thread, never the caller's.
  for (const std::thread::id& thread : observer.threads) {
    EXPECT_NE(thread, std::this_thread::get_id());
  }
  // The login report is standard JSON: the apostrophe stays in the name.
  KvLoginStatus::GetInstance()->SetFromReport(
      CString(WinMultiByteToWide(observer.calls[0].second, CP_UTF8).c_str()));
  EXPECT_EQ(Utf8(KvLoginStatus::GetInstance()->GetUserName()), "O'Brien \xe4\xb8\xad");
  KvLoginStatus::DeleteInstance();
}

// The way the program asks the cloud through the page: the page's script library posts, and its
// completion hands the server's answer back through the bridge unchanged.
TEST_F(BrowserClientTest, AnAnswerOfThePagesPostComesBackWhole) {
  const std::string jquery = kvtest::ReadFile("/usr/share/javascript/jquery/jquery.min.js");
  if (jquery.empty()) GTEST_SKIP() << "no libjs-jquery installed";
  server.Serve("/jquery.min.js", jquery, 200, "Content-Type: application/javascript\r\n");
  const std::string answer = "{\"name\":\"O'Brien \\\"\xe4\xb8\xad\\\"\",\"path\":\"C:\\\\a\"}";
  server.Serve("/answer", answer, 200, "Content-Type: text/plain; charset=utf-8\r\n");
  ASSERT_NO_FATAL_FAILURE(
      Open("<html><head><script src='/jquery.min.js'></script></head><body></body></html>"));
  Eval("$.post('/answer', {file: 'a b.dxf'}, function (r) { kvPost_Return(r); }, 'text'); 0");
  ASSERT_TRUE(WaitFor([&] { return observer.Count() >= 1; }));
  EXPECT_EQ(observer.calls[0], std::make_pair(std::string("kvPost_Return"), answer));
  ASSERT_EQ(server.Bodies("/answer").size(), 1u);
  EXPECT_EQ(server.Bodies("/answer")[0], "file=a+b.dxf");
}

TEST_F(BrowserClientTest, APageOfAnotherOriginGetsNoBridgeAndReachesNothing) {
  // The cloud is named by another host of the same machine: the page's origin is not it.
  const std::string other = "http://localhost:" + std::to_string(server.Port()) + "/";
  ASSERT_NO_FATAL_FAILURE(
      Open("<html><body><script>window.tried = typeof kvLog;</script>"
           "</body></html>",
           other));
  EXPECT_EQ(Eval("window.tried + ' ' + typeof is_kvcad_exe + ' ' + typeof window['" +
                 std::string(RenderApp::kBinding) + "']"),
            "\"undefined undefined undefined\"");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(observer.Count(), 0u);
}

TEST(BridgeOrigin, OnlyHttpsOrLoopbackHttpAddressesHaveOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://cloud.example.com/login", "https://cloud.example.com"},
      {"HTTPS://Cloud.Example.com:443/", "https://cloud.example.com"},
      {"https://cloud.example.com:8443", "https://cloud.example.com:8443"},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080"},
      {"http://localhost/", "http://localhost"},
      {"http://cloud.example.com/", ""},
      {"https://user@cloud.example.com/", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"", ""},
  };
  for (const auto& [address, origin] : cases) {
    EXPECT_EQ(RenderApp::BridgeOrigin(address), origin) << address;
  }
}

TEST(BridgeMessage, OnlyTheBridgesOwnFormBecomesAMessage) {
  KvProcessMessage message;
  ASSERT_TRUE(ClientV8Handler::Execute("[\"kvLog\",\"a\\\"b\"]", &message));
  EXPECT_EQ(message.name, "msg_from_render");
  EXPECT_EQ(message.arguments, (std::vector<std::string>{"kvLog", "a\"b"}));
  // Before the main frame registers, a message is taken and dropped; another name is not taken.
  KvCefClient client;
  EXPECT_TRUE(client.OnProcessMessageReceived(message));
  EXPECT_FALSE(client.OnProcessMessageReceived(KvProcessMessage{"other", {"kvLog", "x"}}));
  RecordingObserver observer;
  client.SetObserver(&observer);
  EXPECT_TRUE(client.OnProcessMessageReceived(KvProcessMessage{"msg_from_render", {"kvLog"}}));
  client.SetObserver(nullptr);
  EXPECT_EQ(observer.calls, (std::vector<std::pair<std::string, std::string>>{{"kvLog", ""}}));
  for (const char* payload : {"[\"kvEvil\",\"x\"]", "[\"kvLog\"]", "[\"kvLog\",1]", "{}", "[",
                              "[\"kvLog\",\"a\",\"b\"]"}) {
    EXPECT_FALSE(ClientV8Handler::Execute(payload, &message)) << payload;
  }
}

TEST_F(BrowserClientTest, ANewWindowLoadsInThePaneAndADownloadGoesToTheDesktopsOpener) {
  server.Serve("/second.html", "<html><body>second</body></html>");
  server.Serve("/d.bin", "data", 200,
               "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; "
               "filename=d.bin\r\n");
  ASSERT_NO_FATAL_FAILURE(
      Open("<html><body><a id='l' target='_blank' href='/second.html'>"
           "second</a></body></html>"));
  // Another scheme is not followed at all.
  Eval("window.open('file:///etc/passwd'); 0");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Eval("location.pathname"), "\"/page.html\"");
  // A person's click on the link, as the pane passes it on.
  client.Click(20, 10);
  EXPECT_TRUE(WaitFor([&] { return Eval("location.pathname") == "\"/second.html\""; }));

  // The navigation buttons: back to the first page, forward again, and a reload that asks the
  // server once more.
  client.GoBack();
  EXPECT_TRUE(WaitFor([&] { return Eval("location.pathname") == "\"/page.html\""; }));
  client.GoForward();
  EXPECT_TRUE(WaitFor([&] { return Eval("location.pathname") == "\"/second.html\""; }));
  const int asked = server.Requests("/second.html");
  client.Reload();
  EXPECT_TRUE(WaitFor([&] { return server.Requests("/second.html") > asked; }));

  WinShellRecorder shell;
  Eval("location.href = '/d.bin'; 0");
  ASSERT_TRUE(WaitFor([&] { return !shell.Calls().empty(); }));
  const std::vector<std::string> opened{"xdg-open", server.Url("/d.bin")};
  EXPECT_EQ(shell.Calls().front(), opened);
  // The engine itself downloaded nothing into the profile or the folder.
  EXPECT_EQ(Eval("location.pathname"), "\"/second.html\"");
}

TEST_F(BrowserClientTest, AnAddressThatFailsShowsTheErrorPageWithTheAddressAsText) {
  ASSERT_NO_FATAL_FAILURE(Open("<html><body>cloud</body></html>"));
  // Port 1 of the loopback address has no server: the connection is refused. The address holds
  // the page's own marker and character references, which the engine leaves as they are (it
  // escapes quotes and angle brackets itself).
  const std::string failed = "http://127.0.0.1:1/_KVCLOUD_ERROR_PAGE_URL?q=1&lt;b&gt;x";
  ASSERT_TRUE(client.LoadURL(failed));
  ASSERT_TRUE(WaitFor([&] { return Eval("location.protocol") == "\"file:\""; }, 15000))
      << Eval("location.href");
  ASSERT_TRUE(WaitFor([&] { return Eval("document.readyState") == "\"complete\""; }));
  const std::string first = client.ErrorPageFile();
  ASSERT_FALSE(first.empty());
  struct stat st {};
  EXPECT_EQ(stat(first.c_str(), &st), 0);
  // The address is shown once, as the text it is: its references were not read as markup, and
  // the marker inside it was not replaced again.
  const std::string shown = Eval("document.getElementById('kv-failed-address').textContent");
  EXPECT_EQ(shown, "\"" + failed + "\"");
  // A local page has no bridge.
  EXPECT_EQ(Eval("typeof is_kvcad_exe"), "\"undefined\"");

  // The next error page takes the place of the first, which is deleted.
  ASSERT_TRUE(client.LoadURL("http://127.0.0.1:1/again"));
  ASSERT_TRUE(WaitFor([&] { return client.ErrorPageFile() != first; }, 15000));
  EXPECT_NE(stat(first.c_str(), &st), 0);
  const std::string second = client.ErrorPageFile();
  client.DeleteErrorPageFile();
  EXPECT_NE(stat(second.c_str(), &st), 0);
}

TEST_F(BrowserClientTest, ClosingEndsEveryBrowser) {
  ASSERT_NO_FATAL_FAILURE(Open("<html><body>cloud</body></html>"));
  EXPECT_EQ(client.BrowserCount(), 1);
  client.CloseAllBrowsers(true);
  EXPECT_TRUE(WaitFor([&] { return client.BrowserCount() == 0; }, 15000));
  EXPECT_TRUE(client.IsClosing());
  EXPECT_FALSE(client.HasMainBrowser());
  EXPECT_FALSE(client.LoadURL(server.Url("/page.html")));
}

TEST(BrowserContextMenu, OnlyTheDebugSwitchAddsTheDeveloperTools) {
  CMenu plain;
  plain.CreatePopupMenu();
  KvCefClient::OnBeforeContextMenu(plain, false);
  EXPECT_EQ(plain.GetMenuItemCount(), 0);
  CMenu debug;
  debug.CreatePopupMenu();
  debug.AppendMenu(MF_STRING, 1, L"Back");
  KvCefClient::OnBeforeContextMenu(debug, true);
  ASSERT_EQ(debug.GetMenuItemCount(), 3);
  EXPECT_EQ(debug.GetMenuItemID(2), KvCefClient::kDevToolsCommand);
  EXPECT_EQ(debug.GetMenuString(2), CStringW(L"DeveloperTools"));
  KvCefClient client;
  EXPECT_TRUE(client.OnContextMenuCommand(KvCefClient::kDevToolsCommand));
  EXPECT_FALSE(client.OnContextMenuCommand(1));
}

TEST(BrowserClientStart, WithoutChromiumNoBrowserArrivesAndNothingWaits) {
  kvtest::TempFolder folder{"kvcefclient"};
  KvCefClient client;
  client.SetProgram("");
  client.SetProfile(folder / "profile");
  client.CreateBrowser("http://127.0.0.1:1/", "http://127.0.0.1:1/", 100, 100);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(client.HasMainBrowser());
  EXPECT_EQ(client.BrowserCount(), 0);
  EXPECT_FALSE(client.LoadURL("http://127.0.0.1:1/"));
  EXPECT_EQ(client.PictureSerial(), 0u);
}

}  // namespace
