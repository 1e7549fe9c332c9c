// The TArch conversion's workers against a loopback double of the conversion service: every
// end of a worker with its event and exit code, the upload's form, the download that is put in
// place only whole, and the stops of the pool.
#include "drawcore/network/KvTzFileDisplayWorker.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/core/KvFilePath.h"
#include "drawcore/core/KvTzFileDisplay.h"
#include "drawcore/network/KvServerDesWriteFile.h"
#include "drawcore/network/tests/NetTestServers.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/FileApi.h"
#include "platform/win/ProcessExit.h"

namespace {

using Event = std::pair<int, int>;
using Events = std::vector<Event>;
using Clock = std::chrono::steady_clock;

// No test writes a file at this path. The fixture uses it through its digest, which names the
// record.
constexpr const char* kDrawing = "/drawings/plan.dwg";
// 32 hexadecimal digits, the form of an MD5 digest. The key names the package, status and result
// files as well as the address of the converted drawing, and a record whose key has another form
// is refused.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
const std::string kExists = "/kvapp_uptzfile_fileisexits";
const std::string kUpload = "/kvapp_uptzfile";
const std::string kResult = std::string("/file/") + kKey + ".result.dwg";

// The kernel's host while a test runs: it keeps the TArch events in the order they came.
class EventLog : public IKernel {
 public:
  // Puts itself in as the host and remembers the one before, which the destructor puts back. Logs
  // must therefore end in the reverse order of their making.
  EventLog() : m_previous(std::exchange(KernelData::Instance().m_host, this)) {}
  ~EventLog() override { KernelData::Instance().m_host = m_previous; }
  void GetViewColor(unsigned char&, unsigned char&, unsigned char&) override {}
  // Events come from worker threads while the test's thread may be in Take, hence the lock.
  int PostConvertTzEvent(HWND, int type, int detail) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_events.emplace_back(type, detail);
    return 1;
  }
  // Hands over the events and leaves the list empty, so the next call sees only what came since.
  // The table of failures relies on this between its cases.
  Events Take() {
    std::lock_guard<std::mutex> hold(m_lock);
    return std::exchange(m_events, {});
  }

 private:
  IKernel* m_previous;
  std::mutex m_lock;
  Events m_events;
};

// A DXF with one line, made by ezdxf; empty without ezdxf.
std::string EzdxfDrawing(const kvtest::TempFolder& folder) {
  const std::string path = folder / "made.dxf";
  const std::string script =
      "import ezdxf; d = ezdxf.new(); d.modelspace().add_line((0, 0), (10, 5)); d.saveas('" + path +
      "')";
  // Any failure of the script, a missing interpreter included, gives a nonzero status and an empty
  // drawing, on which the callers skip their test.
  if (std::system(("/usr/bin/python3 -c \"" + script + "\" >/dev/null 2>&1").c_str()) != 0)
    return std::string();
  return KvT::getFileData(path);
}

// A service whose download breaks off: it answers the question that it holds the drawing, then
// sends a status 200 and the first ten of a thousand promised bytes and closes.
class BrokenDownloadService {
 public:
  BrokenDownloadService() {
    m_listener = kvnettest::ListenOnLoopback(m_port);
    if (m_listener < 0) return;
    m_thread = std::thread([this] {
      // Exactly two connections are served, the question and then the download. The destructor
      // joins this thread, so a test that makes fewer connections would hang there in accept.
      for (int i = 0; i < 2; ++i) Answer();
    });
  }
  ~BrokenDownloadService() {
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
  int Port() const { return m_port; }

 private:
  void Answer() {
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the head; a body may still be partly unread afterwards.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    std::string reply;
    // The question comes as a POST and the download does not, so the method alone selects the
    // reply.
    if (request.rfind("POST", 0) == 0) {
      const std::string body = "{\"fileisexist\":1}";
      reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\nConnection: close\r\n\r\n" + body;
    } else {
      // The head promises 1000 bytes and ten follow, so the client can tell the break only by
      // comparing the length, not by the status.
      reply = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789";
    }
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    // The question's body is read before the close, so the client sees the answer, not a reset.
    ::shutdown(client, SHUT_WR);
    // Reads until the client closes its side or the connection fails. Closing with unread bytes
    // could reset the connection and lose the reply.
    while (::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(client);
  }

  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
};

class TzWorkerTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A failed ASSERT here keeps the test body from running, so no worker starts without a folder
    // or a service.
    ASSERT_FALSE(scratch.Path().empty());
    ASSERT_NE(service.Port(), 0);
    Kv::SetKvTzTmpFileDir(scratch.Path().c_str());
    KvTzFileDisplayWorker::SetResultFolder(scratch.Path());
    Kv::SetProcessTzServer(CString(service.Url("").c_str()));
    // With no download server named, the converted drawing is fetched from the processing server,
    // which is why one loopback service can play both parts.
    Kv::SetDownloadTzServer(CString());
    // Stands in for the cipher: it keeps the plain parameters for the test to compare and answers
    // fixed digits. It runs on a worker's thread, so the copy is made under the lock.
    KvTzFileDisplayWorker::SetEncipher([this](const std::string& parameters, std::string& hex) {
      std::lock_guard<std::mutex> hold(lock);
      enciphered = parameters;
      hex = "C0FFEE";
      return true;
    });
  }
  // These settings belong to the process, not to the fixture, and would carry over into later
  // tests. A null encipherer brings back the control's own cipher.
  void TearDown() override {
    KvTzFileDisplayWorker::SetEncipher(nullptr);
    KvTzFileDisplayWorker::SetResultFolder("");
    Kv::SetProcessTzServer(CString());
    Kv::SetKvTzTmpFileDir("");
  }
  // The record is found by the digest of the drawing's path. The other three files are found by
  // the key inside the record, so two paths with the same key share one result.
  std::string Record() const {
    return scratch / ("kvtzpath_" + KvT::getMd5(std::string(kDrawing)) + ".json");
  }
  std::string Package() const { return scratch / (std::string("kvtz_") + kKey + ".7z"); }
  std::string Status() const { return scratch / (std::string("kvtz_") + kKey + ".json"); }
  std::string Result() const { return scratch / (std::string("kvtz_") + kKey + ".result"); }
  // What the drawing-file module leaves for a drawing with TArch objects.
  void Prepared() {
    scratch.Write(std::filesystem::path(Record()).filename(),
                  std::string("{\"filemd5\":\"") + kKey + "\"}");
    scratch.Write(std::filesystem::path(Package()).filename(), "7z package bytes");
  }
  // A service that lacks the drawing, takes the upload and serves the converted drawing.
  void Service(const std::string& drawing) {
    // The 0 makes the worker upload. The upload's reply is in single quotes, which strict JSON
    // forbids but the worker must accept.
    service.Serve(kExists, "{\"fileisexist\":0}");
    service.Serve(kUpload, "{'code':0}");
    service.Serve(kResult, drawing);
  }
  // Starts one worker and waits for its end; its exit code.
  int RunWorker() {
    // Waits for the first exit code the pool ever holds, so it suits a pool that has run no worker
    // yet. If none comes within 20 seconds it returns 259, which no test expects.
    EXPECT_TRUE(KvStartTzFileDisplay(pool, CString(kDrawing), nullptr));
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (pool.ExitCodes().empty() && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::vector<int> codes = pool.ExitCodes();
    return codes.empty() ? 259 : codes.back();
  }
  int Traffic() const { return static_cast<int>(service.RequestLines().size()); }

  std::mutex lock;
  std::string enciphered;  // the parameters the encipherer was given last
  kvtest::TempFolder scratch{"KvTzWorker"};
  kvtest::LoopbackHttpServer service;
  EventLog log;
  // Declared last and so destroyed first, while the event log, the service and the folder that its
  // workers use still exist.
  KvTzFileDisplayThreadPool pool;
};

// A converted drawing is written where the control loads it from: the per-user temporary folder,
// never the TArch folder, which other users may share.
TEST_F(TzWorkerTest, ConvertedDrawingsGoToThePerUserTemporaryFolder) {
  KvTzFileDisplayWorker::SetResultFolder("");
  // ResultFolder has no slash at its end and WinTempFolder has one, so the slash is added before
  // comparing.
  EXPECT_EQ(KvTzFileDisplayWorker::ResultFolder() + "/", WinTempFolder());
  EXPECT_NE(KvTzFileDisplayWorker::ResultFolder(),
            std::string(Kv::GetKvTzTmpFileDir().GetString()));
}

// Without an encipherer of a test's the workers encipher with the control's server cipher.
TEST_F(TzWorkerTest, TheParametersGoOutInTheServerCipher) {
  const std::string drawing = EzdxfDrawing(scratch);
  if (drawing.empty()) GTEST_SKIP() << "python3-ezdxf is missing";
  KvTzFileDisplayWorker::SetEncipher(nullptr);
  Prepared();
  Service(drawing);
  EXPECT_EQ(RunWorker(), 0);
  int major = 0;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  const std::string parameters = "{\"c\":" + std::to_string(major) +
                                 ",\"d\":" + std::to_string(minor) + ",\"e\":1,\"md5\":\"" + kKey +
                                 "\",\"buildname\":\"KvCAD60\"}";
  CStringA hex;
  // The expected digits are made here with the same key. The comparison works because equal text
  // and key give equal digits.
  ASSERT_TRUE(KvServerDesWriteFile::EncryptToHex(CStringA(parameters.c_str()), hex));
  ASSERT_EQ(service.Bodies(kExists).size(), 1u);
  EXPECT_EQ(service.Bodies(kExists)[0],
            std::string("{\"param\":\"") + hex.GetString() + "\",\"md5\":\"" + kKey + "\"}");
}

TEST_F(TzWorkerTest, AConvertedDrawingIsAskedForUploadedAndDownloaded) {
  const std::string drawing = EzdxfDrawing(scratch);
  if (drawing.empty()) GTEST_SKIP() << "python3-ezdxf is missing";
  Prepared();
  Service(drawing);
  EXPECT_EQ(RunWorker(), 0);
  // Type 4 goes with the upload, type 5 with the download, and type 1 is the end, whose second
  // number tells the outcome; 15 is success.
  EXPECT_EQ(log.Take(), (Events{{4, 0}, {5, 0}, {1, 15}}));
  EXPECT_EQ(KvT::getFileData(Result()), drawing);
  // The question and the upload carry the enciphered parameters and the package key.
  int major = 0;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  {
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(enciphered, "{\"c\":" + std::to_string(major) + ",\"d\":" + std::to_string(minor) +
                              ",\"e\":1,\"md5\":\"" + kKey + "\",\"buildname\":\"KvCAD60\"}");
  }
  const std::string body = std::string("{\"param\":\"C0FFEE\",\"md5\":\"") + kKey + "\"}";
  ASSERT_EQ(service.Bodies(kExists).size(), 1u);
  EXPECT_EQ(service.Bodies(kExists)[0], body);
  ASSERT_EQ(service.Bodies(kUpload).size(), 1u);
  const std::string form = service.Bodies(kUpload)[0];
  for (const std::string part :
       {"name=\"file\"", "7z package bytes", "name=\"submit\"", "name=\"senddata\"", body.c_str()})
    EXPECT_NE(form.find(part), std::string::npos) << part;
  // Nothing half-written is left beside the result.
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
    EXPECT_EQ(entry.path().string().find(".result."), std::string::npos) << entry.path();
}

TEST_F(TzWorkerTest, AServiceThatHoldsTheDrawingGetsNoUpload) {
  Prepared();
  Service("converted");
  // Replaces the answer 0 that Service has just set. Without an upload, the event of type 4 is
  // absent too.
  service.Serve(kExists, "{\"fileisexist\":1}");
  EXPECT_EQ(RunWorker(), 0);
  EXPECT_EQ(log.Take(), (Events{{5, 0}, {1, 15}}));
  EXPECT_EQ(service.Requests(kUpload), 0);
  EXPECT_EQ(KvT::getFileData(Result()), "converted");
}

TEST_F(TzWorkerTest, ADrawingConvertedBeforeNeedsNoService) {
  Prepared();
  // The result file alone is enough: the worker reports success without the 4 and 5 events and
  // sends no request.
  scratch.Write(std::filesystem::path(Result()).filename(), "converted before");
  EXPECT_EQ(RunWorker(), 0);
  EXPECT_EQ(log.Take(), (Events{{1, 15}}));
  EXPECT_EQ(Traffic(), 0);
}

// Every early end: what the files or the service say, the end event and the exit code.
TEST_F(TzWorkerTest, EachFailureEndsWithItsEventAndCode) {
  // Each case starts from a service where all goes well; arrange then changes the one thing that
  // should fail.
  struct Case {
    const char* what;
    std::function<void(TzWorkerTest&)> arrange;
    Events events;
    int exitCode;
  };
  // The text is captured by copy, because the returned function runs long after this call has
  // ended.
  const auto record = [](const std::string& text) {
    return [text](TzWorkerTest& t) {
      t.scratch.Write(std::filesystem::path(t.Record()).filename(), text);
    };
  };
  // Writes a valid record and a status file but no package, so the worker has to end on what the
  // status says.
  const auto status = [](const std::string& text) {
    return [text](TzWorkerTest& t) {
      t.scratch.Write(std::filesystem::path(t.Record()).filename(),
                      std::string("{\"filemd5\":\"") + kKey + "\"}");
      t.scratch.Write(std::filesystem::path(t.Status()).filename(), text);
    };
  };
  const auto serve = [](std::string path, std::string body, int code) {
    return [path, body, code](TzWorkerTest& t) {
      t.Prepared();
      t.Service("converted");
      t.service.Serve(path, body, code);
    };
  };
  // The exit code alone does not name the failure: a refused question and a refused upload both
  // give 6, and only the details 17 and 10 tell them apart. The plain word "converted" passes as a
  // drawing elsewhere, while an HTML page with status 200 counts as no drawing.
  const Case cases[] = {
      {"empty record", record(""), {{1, 6}}, 2},
      {"record not JSON", record("{filemd5"), {{1, 7}}, 3},
      {"no package key", record("{\"filemd5\":7}"), {{1, 8}}, 4},
      {"a key that is no digest", record("{\"filemd5\":\"../../x\"}"), {{1, 8}}, 4},
      {"no TArch objects", status("{\"isHaveTzEntity\":false}"), {{1, 2}}, 9},
      {"the package was not saved", status("{\"saveFileFailed\":true}"), {{1, 3}}, 10},
      {"enciphering failed",
       [](TzWorkerTest& t) {
         t.Prepared();
         KvTzFileDisplayWorker::SetEncipher([](const std::string&, std::string&) { return false; });
       },
       {{1, 9}},
       5},
      {"question refused", serve(kExists, "{}", 500), {{1, 17}}, 6},
      {"question answer not JSON", serve(kExists, "<html>", 200), {{1, 18}}, 7},
      {"upload refused", serve(kUpload, "busy", 503), {{4, 0}, {1, 10}}, 6},
      {"no service reply", serve(kUpload, "", 200), {{4, 0}, {1, 12}}, 8},
      {"service reply not JSON", serve(kUpload, "{code:0", 200), {{4, 0}, {1, 13}}, 12},
      {"service says no", serve(kUpload, "{'code':1}", 200), {{4, 0}, {1, 14}}, 13},
      {"the code as a text", serve(kUpload, "{'code':'0'}", 200), {{4, 0}, {1, 14}}, 13},
      {"no converted drawing", serve(kResult, "gone", 404), {{4, 0}, {5, 0}, {1, 16}}, -1},
      {"the web server's not-found page",
       serve(kResult, "<html><body><h1>Not Found</h1></body></html>\n", 200),
       {{4, 0}, {5, 0}, {1, 16}},
       -1},
      {"no service named",
       [](TzWorkerTest& t) {
         t.Prepared();
         Kv::SetProcessTzServer(CString());
       },
       {{1, 17}},
       6},
  };
  for (const Case& c : cases) {
    // A record, package or result left by the case before would change the way this worker takes,
    // so the folder starts empty.
    std::filesystem::remove_all(scratch.Path());
    std::filesystem::create_directories(scratch.Path());
    const int before = Traffic();
    // Server, encipherer and replies are set anew for each case, since the case before may have
    // replaced any of them. This must come before arrange.
    Kv::SetProcessTzServer(CString(service.Url("").c_str()));
    KvTzFileDisplayWorker::SetEncipher([](const std::string&, std::string& hex) {
      hex = "AB";
      return true;
    });
    service.Serve(kExists, "{\"fileisexist\":0}");
    service.Serve(kUpload, "{'code':0}");
    service.Serve(kResult, "converted");
    c.arrange(*this);
    // The pool is shared and its exit codes pile up, so the end of this worker shows as one code
    // more than before.
    const size_t ended = pool.ExitCodes().size();
    ASSERT_TRUE(KvStartTzFileDisplay(pool, CString(kDrawing), nullptr));
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (pool.ExitCodes().size() == ended && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(pool.ExitCodes().size(), ended) << c.what;
    EXPECT_EQ(pool.ExitCodes().back(), c.exitCode) << c.what;
    EXPECT_EQ(log.Take(), c.events) << c.what;
    // A failed download leaves no result that a later read would trust.
    if (c.exitCode != 0) {
      EXPECT_FALSE(std::filesystem::exists(Result())) << c.what;
    }
    // The event and the code equal those of a refused question. Only the unchanged request count
    // shows that nothing was sent.
    if (std::string(c.what) == "no service named") {
      EXPECT_EQ(Traffic(), before);
    }
  }
}

TEST_F(TzWorkerTest, AStopEndsAWaitingWorkerAtOnceWithoutAnEvent) {
  ASSERT_TRUE(KvStartTzFileDisplay(pool, CString(kDrawing), nullptr));
  // No record was written, so the worker is waiting for one; the pause gives it time to get there.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const auto start = Clock::now();
  pool.Shutdown();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100 + 50));
  // A failed download ends with -1 as well, but with events. Here the empty log marks the stop. A
  // pool that was shut down takes no further worker.
  EXPECT_EQ(pool.ExitCodes(), std::vector<int>{-1});
  EXPECT_EQ(log.Take(), Events{});
  EXPECT_FALSE(KvStartTzFileDisplay(pool, CString(kDrawing), nullptr));
}

// The control window hears, as a posted message without arguments, that the converted drawing
// is there.
TEST_F(TzWorkerTest, TheControlWindowIsAskedToLoadTheConvertedDrawing) {
  Prepared();
  scratch.Write(std::filesystem::path(Result()).filename(), "converted before");
  HWND window = CreateWindowRecord([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(KvStartTzFileDisplay(pool, CString(kDrawing), window));
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (pool.ExitCodes().empty() && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(pool.ExitCodes(), std::vector<int>{0});
  MSG message{};
  // PeekMessage does not wait, so the message must already be in the queue when the exit code
  // appears. The equal lower and upper bounds let no other message through.
  EXPECT_TRUE(PeekMessage(&message, window, KvTzFileDisplayWorker::kConvertedMessage,
                          KvTzFileDisplayWorker::kConvertedMessage, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_EQ(message.lParam, 0);
  DestroyWindow(window);
  EXPECT_EQ(log.Take(), (Events{{1, 15}}));
}

// The record of a drawing is found under the name the drawing-file module gives it: the digest
// of the path in code page 936, also while the ANSI code page is another.
TEST_F(TzWorkerTest, TheRecordIsNamedByThePathInCodePage936) {
  kvtest::CodePageScope utf8(65001);
  // hashlib.md5("/图纸/平面.dwg".encode("gbk")).hexdigest()
  scratch.Write("kvtzpath_02013bd92bdb94ebf7eb55c65495db1e.json",
                std::string("{\"filemd5\":\"") + kKey + "\"}");
  // The result goes by the key and not by the path. The worker therefore gets here only if it
  // found the record under the digest above.
  scratch.Write(std::filesystem::path(Result()).filename(), "converted before");
  ASSERT_TRUE(KvStartTzFileDisplay(pool, CString(L"/图纸/平面.dwg"), nullptr));
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (pool.ExitCodes().empty() && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(pool.ExitCodes(), std::vector<int>{0});
  EXPECT_EQ(log.Take(), (Events{{1, 15}}));
}

TEST_F(TzWorkerTest, ADownloadThatBreaksOffLeavesNoResult) {
  BrokenDownloadService broken;
  ASSERT_NE(broken.Port(), 0);
  // With a download server named, the question goes there too: the double answers it, and the
  // processing service counts no request at the end.
  Kv::SetDownloadTzServer(CString(broken.Url().c_str()));
  Prepared();
  EXPECT_EQ(RunWorker(), -1);
  Kv::SetDownloadTzServer(CString());
  EXPECT_EQ(log.Take(), (Events{{5, 0}, {1, 16}}));
  EXPECT_FALSE(std::filesystem::exists(Result()));
  // Looks for ".result" without a second dot, so it catches the finished name as well as a partly
  // written one. The upload test looks for ".result." because there the finished file must stay.
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
    EXPECT_EQ(entry.path().string().find(".result"), std::string::npos) << entry.path();
  EXPECT_EQ(Traffic(), 0);
}

TEST_F(TzWorkerTest, AStopEndsATransferThatGetsNoAnswer) {
  // A service that takes the connection and never answers.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 here, so the system picks a free one, and getsockname reads it back for
  // the address.
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(silent, 4), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  Kv::SetProcessTzServer(
      CString(("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str()));
  Prepared();
  ASSERT_TRUE(KvStartTzFileDisplay(pool, CString(kDrawing), nullptr));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto start = Clock::now();
  pool.Shutdown();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  // A stop during the transfer ends like a refused question, with code 6 and an event, unlike a
  // stop during the wait for the record, which gives -1 and no event.
  EXPECT_EQ(pool.ExitCodes(), std::vector<int>{6});
  EXPECT_EQ(log.Take(), (Events{{1, 17}}));
  ::close(silent);
}

TEST_F(TzWorkerTest, AWorkerThatWillNotStopEndsTheProcessWithAFailureStatus) {
  // The encipherer below uses these locals by reference on the worker's thread, so they must
  // outlive the worker. This lock hides the fixture's member of the same name.
  std::mutex lock;
  std::condition_variable changed;
  bool release = false;
  std::atomic<bool> entered{false};
  KvTzFileDisplayWorker::SetEncipher([&](const std::string&, std::string& hex) {
    entered = true;
    std::unique_lock<std::mutex> hold(lock);
    // Holds the worker in a call that does not notice the stop until the test sets release.
    changed.wait(hold, [&] { return release; });
    hex = "AB";
    return true;
  });
  Prepared();
  ASSERT_TRUE(KvStartTzFileDisplay(pool, CString(kDrawing), nullptr));
  while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::vector<int> statuses;
  const auto start = Clock::now();
  {
    // While the scope lives, an exit of the process reaches this function instead, so the test can
    // go on and read the status. Shutdown must therefore run inside it.
    KvProcessExitScope scope([&](int status) { statuses.push_back(status); });
    pool.Shutdown();
  }
  const auto waited = Clock::now() - start;
  // Shutdown gives the worker about five seconds before it forces the exit; the lower bound leaves
  // 100 ms for timing.
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::seconds(8));
  EXPECT_EQ(statuses, std::vector<int>{KvTzFileDisplayThreadPool::kForcedExitStatus});
  {
    std::lock_guard<std::mutex> hold(lock);
    release = true;
  }
  changed.notify_all();
  // Released, the worker meets the stop at its next check.
  while (pool.WorkerCount() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The worker still ends in order after its release. Unlike a stop during the wait for the
  // record, this one posts an end event, with detail 4.
  EXPECT_EQ(pool.ExitCodes(), std::vector<int>{-1});
  EXPECT_EQ(log.Take(), (Events{{1, 4}}));
}

}  // namespace
