// The program's browser pane as a new user meets it, on a private X display with a fresh home
// folder and the cloud named by a loopback server: the cloud page's pixels show in the pane, a
// click on a link that asks for a new window loads it in the pane, a download goes to the
// desktop's opener (an xdg-open on the path that records its arguments), a login report with an
// apostrophe in the name reaches the caption within a second, and a close with the pane in
// front ends with 0 and brings the pane back in front at the next start. Without chromium on
// the path the pane stays blank and a close ends at once. The tests link no part of the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = CADSHELL_PROGRAM;
constexpr const char* kChromium = "/usr/bin/chromium";

bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

bool Near(uint32_t p, uint32_t colour) {
  auto close = [](int a, int b) { return a - b < 40 && b - a < 40; };
  return close(p >> 16 & 0xFF, colour >> 16 & 0xFF) && close(p >> 8 & 0xFF, colour >> 8 & 0xFF) &&
         close(p & 0xFF, colour & 0xFF);
}

// The pixels of the colour, and the left top one of them.
int Find(const kvtest::XWindowPixels& pixels, uint32_t colour, int* left, int* top) {
  int n = 0;
  *left = *top = -1;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (!Near(pixels.At(x, y), colour)) continue;
      if (n++ == 0) *left = x, *top = y;
    }
  }
  return n;
}

constexpr uint32_t kRed = 0xE02020;
constexpr uint32_t kBlue = 0x2040E0;
constexpr uint32_t kGreen = 0x20C040;
constexpr uint32_t kYellow = 0xF0E020;

std::string Block(const char* colour, const char* href, const char* extra) {
  return std::string("<a id='b' href='") + href + "' " + extra +
         " style='position:absolute;left:0;top:0;width:240px;height:120px;background:" + colour +
         "'></a>";
}

class CadShellBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kChromium, X_OK) != 0) GTEST_SKIP() << "no chromium installed";
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    // The cloud's first page: red, with a blue link that asks for a new window and, a moment
    // after it is shown, the login report.
    server.Serve("/",
                 "<html><body style='margin:0;background:#e02020'>" +
                     Block("#2040e0", "/second.html", "target='_blank'") +
                     "<script>setTimeout(function () {"
                     " fetch('/reported').then(function () {"
                     " kvLoginStatus(JSON.stringify({username: \"O'Brien\"})); }); },"
                     " 1500);</script></body></html>",
                 200, "Content-Type: text/html; charset=utf-8\r\n");
    server.Serve("/reported", "ok");
    server.Serve("/second.html", "<html><body style='margin:0;background:#20c040'>" +
                                     Block("#f0e020", "/d.bin", "") + "</body></html>");
    server.Serve("/d.bin", "data", 200,
                 "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; "
                 "filename=d.bin\r\n");
    server.OnRequest([this](const std::string& path) {
      if (path != "/reported") return;
      std::lock_guard<std::mutex> hold(lock);
      reportedAt = std::chrono::steady_clock::now();
    });
    // An opener that records what it was asked to open, first on the path.
    folder.MakeFolder("bin");
    folder.Write("bin/xdg-open",
                 "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + folder.File("opened") + "\"\n");
    chmod(folder.File("bin/xdg-open").c_str(), 0755);
  }
  void WriteProfile(bool paneActive, const std::string& cloud) {
    folder.Write("profile.ini", "[_CadShellEntity]\nKvCADServerCloudAddress=" + cloud +
                                    "\n[CadShell_VALUE]\nCadShell_ACTIVE_CLOUDFRAME=" +
                                    (paneActive ? "1" : "0") + "\n");
  }
  void Start(const std::string& path) {
    kvtest::EnvironmentScope pathScope{"PATH", path};
    program =
        std::make_unique<kvtest::DisplayClient>(xvfb.Name(), std::vector<std::string>{kProgram});
    ASSERT_TRUE(program->Started());
    std::string found;
    ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
    window = static_cast<uint32_t>(std::stoul(found));
  }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  }
  std::string Title() {
    std::string title;
    Xdotool({"getwindowname", std::to_string(window)}, &title);
    while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
    return title;
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  void Keep(const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    Pixels().WritePng(::testing::TempDir() + "cadshell_browser_" + name + ".png");
  }
  // Clicks the block of the colour, once it shows.
  bool ClickBlock(uint32_t colour) {
    int left = 0, top = 0;
    if (!WaitFor([&] { return Find(Pixels(), colour, &left, &top) > 20000; })) return false;
    return Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(left + 100),
                    std::to_string(top + 50), "click", "1"}) == 0;
  }

  kvtest::TempFolder folder{"cadshellbrowser"};
  std::string home = folder.MakeFolder("home");
  kvtest::EnvironmentScope homeScope{"HOME", home};
  kvtest::EnvironmentScope configScope{"XDG_CONFIG_HOME", nullptr};
  kvtest::EnvironmentScope cacheScope{"XDG_CACHE_HOME", nullptr};
  kvtest::EnvironmentScope profileScope{"KVCAD_PROFILE", folder.File("profile.ini")};
  kvtest::LoopbackHttpServer server;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
  std::mutex lock;
  std::chrono::steady_clock::time_point reportedAt{};
};

TEST_F(CadShellBrowser, TheCloudShowsInThePaneItsLinksOpenThereAndTheNextStartBringsItBack) {
  WriteProfile(true, server.Url("/"));
  ASSERT_NO_FATAL_FAILURE(Start(folder.File("bin") + ":/usr/bin:/bin"));
  // The pane is in front: its title follows the frame's, and the cloud's red page fills it.
  EXPECT_TRUE(WaitFor([&] { return Title().find("CAD.KvCloud") != std::string::npos; })) << Title();
  int left = 0, top = 0;
  const bool shown = WaitFor([&] { return Find(Pixels(), kRed, &left, &top) > 100000; });
  Keep("cloud");
  ASSERT_TRUE(shown);
  EXPECT_GT(server.Requests("/"), 0);

  // The login report reaches the caption within a second of the page's sending it (the caption
  // is looked at every 1000 ms; half a second more for the display's round trips).
  ASSERT_TRUE(WaitFor([&] { return Title().find("<O'Brien>") != std::string::npos; })) << Title();
  {
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_LT(std::chrono::steady_clock::now() - reportedAt, std::chrono::milliseconds(1500));
  }

  // A link for a new window loads in the pane itself: the green page shows there.
  ASSERT_TRUE(ClickBlock(kBlue));
  EXPECT_TRUE(WaitFor([&] { return Find(Pixels(), kGreen, &left, &top) > 100000; }));
  EXPECT_GT(server.Requests("/second.html"), 0);
  Keep("second");
  // A download goes to the desktop's opener, with its web address.
  ASSERT_TRUE(ClickBlock(kYellow));
  EXPECT_TRUE(WaitFor([&] {
    return kvtest::ReadFile(folder.File("opened")) == server.Url("/d.bin") + "\n";
  })) << kvtest::ReadFile(folder.File("opened"));

  // Closed with the pane in front: the browser closes first, then the program ends with 0 ...
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
  EXPECT_NE(kvtest::ReadFile(folder.File("profile.ini")).find("CadShell_ACTIVE_CLOUDFRAME=1"),
            std::string::npos);
  // ... and the next start brings the pane back in front.
  ASSERT_NO_FATAL_FAILURE(Start(folder.File("bin") + ":/usr/bin:/bin"));
  EXPECT_TRUE(WaitFor([&] { return Title().find("CAD.KvCloud") != std::string::npos; })) << Title();
  EXPECT_TRUE(WaitFor([&] { return Find(Pixels(), kRed, &left, &top) > 100000; }));
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

TEST_F(CadShellBrowser, WithoutChromiumThePaneStaysBlankAndACloseEndsAtOnce) {
  WriteProfile(true, server.Url("/"));
  // A path with the recording opener only: no chromium is found.
  ASSERT_NO_FATAL_FAILURE(Start(folder.File("bin")));
  EXPECT_TRUE(WaitFor([&] { return Title().find("CAD.KvCloud") != std::string::npos; })) << Title();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  int left = 0, top = 0;
  EXPECT_EQ(Find(Pixels(), kRed, &left, &top), 0);
  EXPECT_EQ(server.Requests("/"), 0);
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
}

}  // namespace

namespace {

// Every connect of the program and of the browser's processes, with no cloud address set: only
// the display's socket, the machine's own services and the loopback address are reached. The
// engine's reachability probe connects a datagram socket to a public address, which sends
// nothing; nothing is ever sent there, and no stream is connected outside.
TEST_F(CadShellBrowser, WithNoAddressNothingConnectsOutside) {
  if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "no strace installed";
  WriteProfile(true, "");
  const std::string log = folder.File("connects.log");
  {
    kvtest::EnvironmentScope pathScope{"PATH", "/usr/bin:/bin"};
    // The leak check cannot run under a tracer.
    const char* asan = std::getenv("ASAN_OPTIONS");
    kvtest::EnvironmentScope asanScope{
        "ASAN_OPTIONS",
        (asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0"};
    program = std::make_unique<kvtest::DisplayClient>(
        xvfb.Name(), std::vector<std::string>{"/usr/bin/strace", "-f", "-qq", "-yy", "-e",
                                              "trace=connect,sendto,sendmsg", "-o", log, kProgram});
  }
  ASSERT_TRUE(program->Started());
  std::string found;
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
  window = static_cast<uint32_t>(std::stoul(found));
  // The browser has started and settled on its empty page.
  std::this_thread::sleep_for(std::chrono::seconds(6));
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(60000), 0);
  const std::string lines = kvtest::ReadFile(log);
  ASSERT_FALSE(lines.empty());
  std::vector<std::string> probed;
  size_t at = 0;
  while (at < lines.size()) {
    const size_t end = lines.find('\n', at);
    const std::string line = lines.substr(at, end == std::string::npos ? end : end - at);
    at = end == std::string::npos ? lines.size() : end + 1;
    const size_t pton = line.find("inet_pton(");
    const size_t addr = line.find("inet_addr(\"");
    if (pton == std::string::npos && addr == std::string::npos) continue;
    const bool loopback =
        line.find("\"127.") != std::string::npos || line.find("\"::1\"") != std::string::npos;
    if (loopback) continue;
    const bool datagramConnect =
        line.find(" connect(") != std::string::npos && line.find("<UDP") != std::string::npos;
    EXPECT_TRUE(datagramConnect) << line;
  }
  for (const char* send : {" sendto(", " sendmsg("}) {
    for (size_t s = lines.find(send); s != std::string::npos; s = lines.find(send, s + 1)) {
      const std::string line = lines.substr(s, lines.find('\n', s) - s);
      const bool socket =
          line.find("<UDP") != std::string::npos || line.find("<TCP") != std::string::npos;
      EXPECT_TRUE(!socket || line.find("127.0.0.1") != std::string::npos) << line;
    }
  }
}

}  // namespace
