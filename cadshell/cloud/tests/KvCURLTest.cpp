// The program's simple requests against loopback servers: what is sent, what comes back, and
// that a silent server, a stop or a certificate nobody signed ends a request.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "CloudTestServers.h"
#include "cadshell/cloud/KvCURL.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sets the flag a while after it is made, from a thread of its own.
class LateStop {
 public:
  explicit LateStop(std::chrono::milliseconds after)
      : m_thread([this, after] {
          std::this_thread::sleep_for(after);
          flag = true;
        }) {}
  ~LateStop() { m_thread.join(); }
  std::atomic<bool> flag{false};

 private:
  std::thread m_thread;
};

// Shortened limits for a case, the program's own put back after it.
class LimitsScope {
 public:
  LimitsScope(long connect, long transfer)
      : m_connect(KvCURL::ConnectSeconds()), m_transfer(KvCURL::TransferSeconds()) {
    KvCURL::SetTimeLimits(connect, transfer);
  }
  ~LimitsScope() { KvCURL::SetTimeLimits(m_connect, m_transfer); }

 private:
  long m_connect;
  long m_transfer;
};

}  // namespace

TEST(KvCURL, TheProcessObjectIsMadeOnceAndEndsWithTheProgram) {
  KvCURL::Create();
  KvCURL* first = KvCURL::Get();
  ASSERT_NE(first, nullptr);
  KvCURL::Create();
  EXPECT_EQ(KvCURL::Get(), first);
  KvCURL::Delete();
  EXPECT_EQ(KvCURL::Get(), nullptr);
}

TEST(KvCURL, GetToTextAppendsTheBodyWhateverTheStatus) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/config.txt", "{\"cloud\":\"https://c.example\"}");
  server.Serve("/gone", "<h1>Not Found</h1>", 404);
  std::string text = "kept:";
  EXPECT_TRUE(KvCURL::GetToText(server.Url("/config.txt"), text));
  EXPECT_EQ(text, "kept:{\"cloud\":\"https://c.example\"}");
  std::string page;
  EXPECT_TRUE(KvCURL::GetToText(server.Url("/gone"), page));
  EXPECT_EQ(page, "<h1>Not Found</h1>");
}

TEST(KvCURL, AddressesTheNetworkRuleRefusesMakeNoRequest) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/x", "body");
  const std::string port = std::to_string(server.Port());
  for (const std::string& url :
       {std::string(), std::string("ftp://127.0.0.1:") + port + "/x",
        std::string("file:///etc/passwd"), std::string("http://host.example/x")}) {
    SCOPED_TRACE(url);
    std::string text;
    EXPECT_FALSE(KvCURL::GetToText(url, text));
    EXPECT_FALSE(KvCURL::PostJson(url, "{}", text));
    EXPECT_EQ(text, "");
  }
  EXPECT_EQ(server.Requests().size(), 0u);
}

TEST(KvCURL, PostJsonSendsTheJsonAndEndsEveryPieceOfTheAnswerWithALineBreak) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/stat", "{\"code\":0}");
  std::string output;
  ASSERT_TRUE(KvCURL::PostJson(server.Url("/stat"), "{\"名\":\"it's\"}", output));
  EXPECT_EQ(output, "{\"code\":0}\n");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].line.substr(0, 10), "POST /stat");
  EXPECT_NE(requests[0].head.find("Content-Type:application/json;charset=UTF-8\r\n"),
            std::string::npos);
  EXPECT_EQ(requests[0].body, "{\"名\":\"it's\"}");

  // An answer that arrives in three pieces gets three line breaks.
  kvtest::TempFolder folder("kvcurl");
  kvcloudtest::CloudTestServer chunked(folder.Path(), {});
  ASSERT_NE(chunked.Port(), 0);
  output.clear();
  ASSERT_TRUE(KvCURL::PostJson(chunked.Url("/chunks"), "{}", output));
  EXPECT_EQ(output, "a\nb\nc\n");

  EXPECT_FALSE(KvCURL::PostJson(server.Url("/stat"), "", output));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(KvCURL, RequestsHaveTimeAndConnectLimits) {
  // A configuration or statistics request to a server that never answers no longer waits for
  // hours: the whole request is limited, and so is its connect.
  EXPECT_EQ(KvCURL::TransferSeconds(), 20);
  EXPECT_GT(KvCURL::ConnectSeconds(), 0);
  EXPECT_LE(KvCURL::ConnectSeconds(), KvCURL::TransferSeconds());
  LimitsScope shortened(1, 1);
  kvcloudtest::SilentListener silent;
  for (const bool post : {false, true}) {
    SCOPED_TRACE(post ? "post" : "get");
    const auto start = Clock::now();
    std::string text;
    EXPECT_FALSE(post ? KvCURL::PostJson(silent.Url("/c"), "{}", text)
                      : KvCURL::GetToText(silent.Url("/c"), text));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
  }
}

TEST(KvCURL, AStopFlagEndsARequestToAServerThatNeverAnswers) {
  kvcloudtest::SilentListener silent;
  for (const bool post : {false, true}) {
    SCOPED_TRACE(post ? "post" : "get");
    const auto start = Clock::now();
    std::string text;
    {
      LateStop stop(std::chrono::milliseconds(300));
      EXPECT_FALSE(post ? KvCURL::PostJson(silent.Url("/c"), "{}", text, &stop.flag)
                        : KvCURL::GetToText(silent.Url("/c"), text, &stop.flag));
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  }
}

TEST(KvCURL, AServerWithACertificateNobodySignedIsRefused) {
  kvtest::TempFolder folder("kvcurl");
  kvcloudtest::CloudTestServer server(folder.Path(), {0, true});
  ASSERT_NE(server.Port(), 0);
  std::string text;
  EXPECT_FALSE(KvCURL::GetToText(server.Url("/chunks"), text));
  EXPECT_FALSE(KvCURL::PostJson(server.Url("/chunks"), "{}", text));
  EXPECT_EQ(text, "");
}

TEST(KvCURL, DownloadedFileCheck) {
  kvtest::TempFolder folder("kvcurl");
  const struct {
    const char* what;
    std::string content;  // no file at all when "-"
    bool usable;
  } cases[] = {
      {"missing", "-", false},
      {"empty", "", false},
      {"not found page", "<html><h1>Not Found</h1></html>\nmore", false},
      {"setup bytes", std::string("MZ\x90\0\x03", 5) + "rest", true},
      {"not found on a later line", "first line\n<h1>Not Found</h1>\n", true},
      {"not found past the first 10240 bytes", std::string(10300, 'x') + "<h1>Not Found</h1>",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File(c.what);
    if (c.content != "-") kvtest::WriteFile(path, c.content);
    EXPECT_EQ(KvCURL::CheckDownloadedFile(path), c.usable);
  }
}

TEST(KvCURL, WriteToFileWritesTheBytesAndGivesTheirCount) {
  kvtest::TempFolder folder("kvcurl");
  const std::string path = folder.File("setup.bin");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  char bytes[] = "0123456789";
  EXPECT_EQ(KvCURL::WriteToFile(bytes, 1, 10, file), 10u);
  EXPECT_EQ(KvCURL::WriteToFile(bytes, 2, 3, file), 6u);
  std::fclose(file);
  EXPECT_EQ(kvtest::ReadFile(path), "0123456789012345");
  EXPECT_EQ(KvCURL::WriteToFile(bytes, 1, 10, nullptr), 0u);
}
