// A real headless Chromium on pages of a loopback server: start and end, the profile folder,
// loading, pixels, scripts and bindings whose calls arrive on the browser thread. Without
// chromium on the path the cases skip.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cadshell/browser/KvBrowserPage.h"
#include "cadshell/browser/KvChromiumProcess.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"

namespace {

// Records the page's events for a test that waits for one.
class EventLog {
 public:
  // Stores the method and its parameters as one string. The lock is needed because the browser
  // thread appends while the test thread searches, and the notification wakes a WaitFor already
  // under way.
  void Add(const std::string& method, const std::string& params) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_events.push_back(method + " " + params);
    m_changed.notify_all();
  }
  // The first event of the method within the time ("" when none came).
  std::string WaitFor(const std::string& method, int ms = 5000) {
    std::unique_lock<std::mutex> hold(m_lock);
    std::string found;
    // The predicate runs before the first sleep, so an event recorded before the call is found at
    // once. Nothing is ever removed from the log, so a second wait for the same method returns the
    // same first event again.
    m_changed.wait_for(hold, std::chrono::milliseconds(ms), [&] {
      for (const auto& e : m_events) {
        // A prefix test at position 0. The added space makes the whole method name match:
        // "Page.windowOpen" does not find an event named "Page.windowOpened".
        if (e.rfind(method + " ", 0) == 0) {
          found = e;
          return true;
        }
      }
      return false;
    });
    // Still empty when the time ran out, since only a match assigns it.
    return found;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::string> m_events;
};

// Gives each test its own folder, server and page, so that no test sees another's profile or
// request counts.
class KvBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp here, so no page is created and the test body does not run.
    if (KvBrowser::KvChromiumProcess::FindOnPath().empty())
      GTEST_SKIP() << "no chromium on the path";
    ASSERT_FALSE(m_folder.Path().empty());
    m_profile = m_folder / "profile";
    // The pixel test relies on this size of 320 x 200.
    ASSERT_TRUE(m_page.Create(320, 200, m_profile)) << m_page.Error();
  }
  // Members are destroyed in reverse order: the page goes first, then the log, the server and the
  // folder that it uses.
  kvtest::TempFolder m_folder{"kvbrowser"};
  kvtest::LoopbackHttpServer m_server;
  std::string m_profile;
  // Before the page, so that it outlives the browser thread that writes into it.
  EventLog m_log;
  KvBrowser::KvBrowserPage m_page;
};

TEST_F(KvBrowserTest, StartsInAPrivateProfileAndEndsByItself) {
  // The mask 0777 below drops the file type bits of st_mode; 0700 leaves access to the owner
  // alone.
  struct stat st {};
  ASSERT_EQ(stat(m_profile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The engine's own temporary files go to a private folder inside the profile.
  ASSERT_EQ(stat((m_profile + "/tmp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(m_page.Close());
  // A closed browser answers nothing, and says so.
  EXPECT_FALSE(m_page.Evaluate("1").ok);
}

TEST_F(KvBrowserTest, OpensAnAddressAndRunsScriptsInIt) {
  // The three escaped bytes are one character in UTF-8. The charset header makes the browser
  // decode them as such, whatever its default encoding.
  m_server.Serve("/a.html",
                 "<html><head><title>It's \xe4\xb8\xad</title></head><body>x</body></html>", 200,
                 "Content-Type: text/html; charset=utf-8\r\n");
  ASSERT_TRUE(m_page.Navigate(m_server.Url("/a.html"))) << m_page.Error();
  EXPECT_EQ(m_server.Requests("/a.html"), 1);
  auto title = m_page.Evaluate("document.title");
  ASSERT_TRUE(title.ok) << title.error;
  // Evaluate gives its value as JSON text, so a string arrives with its quotes while the number
  // below is a bare 42.
  EXPECT_EQ(title.value, "\"It's \xe4\xb8\xad\"");
  // The value is 42 only if Evaluate waits for the promise to settle and gives its result, not the
  // promise object.
  auto sum = m_page.Evaluate("Promise.resolve(40 + 2)");
  EXPECT_EQ(sum.value, "42");
  auto thrown = m_page.Evaluate("throw new Error('broken \"here\"')");
  EXPECT_FALSE(thrown.ok);
  EXPECT_NE(thrown.error.find("broken \"here\""), std::string::npos) << thrown.error;
}

TEST_F(KvBrowserTest, RefusesAddressesOfOtherSchemes) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "chrome://settings"}) {
    EXPECT_FALSE(m_page.Navigate(url)) << url;
  }
  // The page must still answer after the refusals, and its address shows that none of them moved
  // it.
  auto href = m_page.Evaluate("location.href");
  EXPECT_EQ(href.value, "\"about:blank\"");
}

TEST_F(KvBrowserTest, GivesThePagePictureAsPixels) {
  m_server.Serve("/red.html", "<html><body style='margin:0;background:#ff0000'></body></html>");
  ASSERT_TRUE(m_page.Navigate(m_server.Url("/red.html"))) << m_page.Error();
  KvImage::Picture picture;
  ASSERT_TRUE(m_page.Capture(picture)) << m_page.Error();
  ASSERT_EQ(picture.width, 320u);
  ASSERT_EQ(picture.height, 200u);
  // Row 100, column 160 is the middle of the picture: index 100 * 320 + 160 = 32160. The size
  // assertions above come first so that this index lies inside the array. The expected value is
  // opaque red, with alpha in the top byte.
  EXPECT_EQ(picture.argb[100 * 320 + 160], 0xFFFF0000u);
  // The same picture object is captured into again, so its old size must be replaced.
  ASSERT_TRUE(m_page.Resize(200, 100));
  ASSERT_TRUE(m_page.Capture(picture));
  EXPECT_EQ(picture.width, 200u);
  EXPECT_EQ(picture.height, 100u);
}

TEST_F(KvBrowserTest, BindingCallsArriveOnTheBrowserThread) {
  std::mutex lock;
  std::condition_variable arrived;
  std::string name;
  std::string payload;
  bool onBrowserThread = false;
  // The binding has to exist before Navigate, because the page's inline script calls it while
  // loading.
  ASSERT_TRUE(m_page.AddBinding("kvTestBinding", [&](const std::string& n, const std::string& p) {
    std::lock_guard<std::mutex> hold(lock);
    name = n;
    payload = p;
    onBrowserThread = m_page.IsBrowserThread();
    arrived.notify_all();
  }));
  m_server.Serve("/b.html",
                 "<html><body><script>kvTestBinding(JSON.stringify(['kvLog', \"O'Brien \\u4e2d\"]))"
                 "</script></body></html>");
  ASSERT_TRUE(m_page.Navigate(m_server.Url("/b.html"))) << m_page.Error();
  std::unique_lock<std::mutex> hold(lock);
  // The predicate tests the name, so a call that came before this wait is not missed.
  ASSERT_TRUE(arrived.wait_for(hold, std::chrono::seconds(5), [&] { return !name.empty(); }));
  EXPECT_EQ(name, "kvTestBinding");
  // JSON.stringify puts no space after the comma and leaves the character unescaped, so it arrives
  // as UTF-8 bytes.
  EXPECT_EQ(payload, "[\"kvLog\",\"O'Brien \xe4\xb8\xad\"]");
  EXPECT_TRUE(onBrowserThread);
  EXPECT_FALSE(m_page.IsBrowserThread());
}

TEST_F(KvBrowserTest, RunsItsScriptInNewDocumentsAndReportsPopupsAndDownloads) {
  // Set before the navigation, so that the load's own events are logged too.
  m_page.SetEventHandler([this](const std::string& m, const std::string& p) { m_log.Add(m, p); });
  ASSERT_TRUE(
      m_page.AddScriptOnNewDocument("window.kvMark = 'set before ' + typeof window.pageOwn;"));
  m_server.Serve("/p.html", "<html><body><script>window.pageOwn = 1;</script></body></html>");
  m_server.Serve("/d.bin", "data", 200,
                 "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; "
                 "filename=d.bin\r\n");
  ASSERT_TRUE(m_page.Navigate(m_server.Url("/p.html"))) << m_page.Error();
  // "undefined" proves the order: the added script ran before the page's own script set pageOwn.
  EXPECT_EQ(m_page.Evaluate("window.kvMark").value, "\"set before undefined\"");
  EXPECT_NE(m_log.WaitFor("Page.frameStoppedLoading"), "");

  // The closing 0 makes the script's value a plain number instead of the window object that open
  // returns.
  m_page.Evaluate("window.open('" + m_server.Url("/p.html") + "'); 0");
  EXPECT_NE(m_log.WaitFor("Page.windowOpen").find("/p.html"), std::string::npos);

  // The attachment header of /d.bin turns this navigation into a download.
  m_page.Evaluate("location.href = '/d.bin'; 0");
  const std::string download = m_log.WaitFor("Browser.downloadWillBegin");
  EXPECT_NE(download.find("d.bin"), std::string::npos) << download;
}

TEST_F(KvBrowserTest, ClicksAndTextReachThePage) {
  m_server.Serve("/i.html",
                 "<html><body style='margin:0'>"
                 "<input id='f' style='position:absolute;left:0;top:0;width:100px;height:30px'>"
                 "<script>document.getElementById('f').onclick = () => document.title = 'clicked';"
                 "</script></body></html>");
  ASSERT_TRUE(m_page.Navigate(m_server.Url("/i.html"))) << m_page.Error();
  // The point (20, 10) lies inside the 100 x 30 field at the page's corner. The click also gives
  // the field the focus, which InsertText below needs.
  ASSERT_TRUE(m_page.Click(20, 10));
  EXPECT_EQ(m_page.Evaluate("document.title").value, "\"clicked\"");
  ASSERT_TRUE(m_page.InsertText("O'Brien \xe4\xb8\xad"));
  EXPECT_EQ(m_page.Evaluate("document.getElementById('f').value").value,
            "\"O'Brien \xe4\xb8\xad\"");
}

TEST_F(KvBrowserTest, AFailedLoadGivesTheNetworkError) {
  // Port 1 of the loopback address has no server on a test machine: the connection is refused.
  EXPECT_FALSE(m_page.Navigate("http://127.0.0.1:1/x"));
  // Chromium's network error names contain this prefix; the exact error is left open.
  EXPECT_NE(m_page.Error().find("ERR_"), std::string::npos) << m_page.Error();
}

// Uses no fixture, so it runs without chromium too. The inherited TMPDIR is dropped and the
// profile's own comes last, after the other entries in their given order.
TEST(KvBrowserStart, TheBrowsersTemporaryFolderIsTheProfilesOwn) {
  std::string home = "HOME=/home/u", tmp = "TMPDIR=/tmp", path = "PATH=/usr/bin";
  char* given[] = {home.data(), tmp.data(), path.data(), nullptr};
  const std::vector<std::string> env = KvBrowser::KvChromiumProcess::Environment("/p/b", given);
  EXPECT_EQ(env, (std::vector<std::string>{"HOME=/home/u", "PATH=/usr/bin", "TMPDIR=/p/b/tmp"}));
  // An empty environment still gets its TMPDIR.
  char* none[] = {nullptr};
  EXPECT_EQ(KvBrowser::KvChromiumProcess::Environment("/p", none),
            std::vector<std::string>{"TMPDIR=/p/tmp"});
}

TEST(KvBrowserStart, WithoutAProgramNoBrowserArrives) {
  kvtest::TempFolder folder{"kvbrowser"};
  KvBrowser::KvBrowserPage page;
  // An empty program name and a path that does not exist both fail, and the page can still be
  // called afterwards: each call just reports failure.
  EXPECT_FALSE(page.Create(100, 100, folder / "p", ""));
  EXPECT_FALSE(page.Create(100, 100, folder / "p", folder / "no-such-program"));
  EXPECT_FALSE(page.Evaluate("1").ok);
  EXPECT_FALSE(page.Navigate("http://127.0.0.1:1/"));
}

}  // namespace
