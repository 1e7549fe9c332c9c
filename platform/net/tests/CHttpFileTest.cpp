// Requests over the internet classes against the loopback server: what reaches the server, the
// answer read back, and the refusals that keep a request from going out wrong.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/net/CHttpConnection.h"
#include "platform/net/CHttpFile.h"
#include "platform/net/CInternetException.h"
#include "platform/net/CInternetSession.h"
#include "platform/testing/LoopbackHttpServer.h"

namespace {

// The framework builds a new fixture for every test, so each one starts with its own server, whose
// record of requests is empty. The members are destroyed in reverse order of declaration: the
// connection goes before the session it came from, and the server last. Requests are locals of the
// test bodies and so are gone before any of these.
class HttpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp at once and the test body is not run, so no test talks to
    // port 0.
    ASSERT_NE(server.Port(), 0);
    connection.reset(
        session.GetHttpConnection(_T("127.0.0.1"), 0, static_cast<INTERNET_PORT>(server.Port())));
  }
  // The caller owns the request that OpenRequest returns. The path may carry a query, which goes
  // out as part of the request line.
  std::unique_ptr<CHttpFile> Post(const char* path) {
    return std::unique_ptr<CHttpFile>(
        connection->OpenRequest(HTTP_VERB_POST, CString(path), nullptr, 1, nullptr, nullptr,
                                INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE));
  }
  // The code of the exception the call throws; 0 when it throws none.
  template <class Call>
  static DWORD Thrown(Call call) {
    // The exception comes as a pointer that the catcher must release, so the code is copied out
    // before Delete. Another type of exception is not caught here and fails the test.
    try {
      call();
    } catch (CInternetException* e) {
      const DWORD code = e->m_dwError;
      e->Delete();
      return code;
    }
    return 0;
  }

  kvtest::LoopbackHttpServer server;
  CInternetSession session;
  std::unique_ptr<CHttpConnection> connection;
};

TEST_F(HttpFileTest, PostSendsItsHeadersAndBodyAndReadsTheAnswer) {
  server.Serve("/up", "answer text", 200);
  auto request = Post("/up?x=1");
  request->AddRequestHeaders(_T("Content-Type: text/plain\r\nX-One: 1\r\n"));
  // A second header of the same name is left out when only new ones may be added.
  request->AddRequestHeaders(_T("content-type: other/kind\r\n"), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
  // The explicit length keeps the whole body: without it the string would end at the zero byte,
  // after "a". The zero byte and the CR LF show that the body goes out as bytes, not as text.
  const std::string body("a\0b\r\nc", 6);
  ASSERT_TRUE(request->SendRequestEx(static_cast<DWORD>(body.size())));
  // The two pieces, 3 and 3 bytes, add up to the 6 announced to SendRequestEx, which EndRequest
  // requires.
  request->Write(body.data(), 3);
  request->Write(body.data() + 3, 3);
  ASSERT_TRUE(request->EndRequest());
  DWORD status = 0;
  DWORD length = 0;
  ASSERT_TRUE(request->QueryInfoStatusCode(status));
  EXPECT_EQ(status, 200u);
  ASSERT_TRUE(request->QueryInfo(HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, length));
  EXPECT_EQ(length, 11u);
  std::string answer(64, '\0');
  answer.resize(request->Read(answer.data(), 64));
  EXPECT_EQ(answer, "answer text");
  // The first read has taken all 11 bytes, so the next returns 0, the sign of the end.
  EXPECT_EQ(request->Read(answer.data(), 64), 0u);

  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].line, "POST /up?x=1 HTTP/1.1");
  EXPECT_EQ(received[0].body, body);
  EXPECT_NE(received[0].head.find("Content-Type: text/plain\r\n"), std::string::npos);
  // The names differ only in case, so this also shows that header names are compared without
  // regard to it.
  EXPECT_EQ(received[0].head.find("other/kind"), std::string::npos);
  EXPECT_NE(received[0].head.find("Content-Length: 6\r\n"), std::string::npos);
  EXPECT_NE(received[0].head.find("User-Agent: KvDraw Session\r\n"), std::string::npos);
}

// The announced length binds both ways, but the two errors come to light at different calls. Too
// much is known as soon as it is written (3 bytes against 2), too little only at the end (2 of 5).
// The server's empty record shows that nothing goes out before the length has been found right.
TEST_F(HttpFileTest, ABodyOtherThanAnnouncedIsNeverSent) {
  auto longer = Post("/up");
  longer->SendRequestEx(2);
  EXPECT_EQ(Thrown([&] { longer->Write("abc", 3); }), DWORD{CInternetException::kBadRequest});
  auto shorter = Post("/up");
  shorter->SendRequestEx(5);
  shorter->Write("ab", 2);
  EXPECT_EQ(Thrown([&] { shorter->EndRequest(); }), DWORD{CInternetException::kBadRequest});
  EXPECT_TRUE(server.Requests().empty());
}

// A status such as 404 is still a complete answer, so EndRequest succeeds and the caller has to
// look at the status. Only a transfer that brings no answer throws.
TEST_F(HttpFileTest, AnErrorStatusIsAnAnswerAndAClosedPortAFailure) {
  auto missing = Post("/none");
  missing->SendRequestEx(0);
  ASSERT_TRUE(missing->EndRequest());
  DWORD status = 0;
  missing->QueryInfoStatusCode(status);
  EXPECT_EQ(status, 404u);

  // A port nobody listens on: the port of a server that has gone.
  INTERNET_PORT closed = 0;
  {
    // The inner block ends this server's life before its port number is used.
    kvtest::LoopbackHttpServer gone;
    closed = static_cast<INTERNET_PORT>(gone.Port());
  }
  std::unique_ptr<CHttpConnection> nowhere(session.GetHttpConnection(_T("127.0.0.1"), 0, closed));
  std::unique_ptr<CHttpFile> request(nowhere->OpenRequest(HTTP_VERB_POST, _T("/up")));
  request->SendRequestEx(0);
  // The code is kTransferBase plus the library's own error number. Success is 0 there, so anything
  // above the base is a real transfer error, and the test does not fix which one.
  EXPECT_GT(Thrown([&] { request->EndRequest(); }), DWORD{CInternetException::kTransferBase});
}

TEST_F(HttpFileTest, AReadFollowsRedirectionsOnlyToAllowedAddresses) {
  server.Serve("/new.dxf", "moved drawing");
  server.Serve("/old.dxf", "", 302, "Location: " + server.Url("/new.dxf") + "\r\n");
  server.Serve("/away.dxf", "", 302, "Location: http://host.example/a.dxf\r\n");
  server.Serve("/loop.dxf", "", 302, "Location: " + server.Url("/loop.dxf") + "\r\n");
  std::unique_ptr<CHttpFile> moved(connection->OpenRequest(HTTP_VERB_GET, _T("/old.dxf")));
  ASSERT_TRUE(moved->SendRequest());
  std::string answer(64, '\0');
  answer.resize(moved->Read(answer.data(), 64));
  EXPECT_EQ(answer, "moved drawing");
  // A redirection to a host that is not allowed and one that never ends are reported with the same
  // code.
  for (const TCHAR* path : {_T("/away.dxf"), _T("/loop.dxf")}) {
    std::unique_ptr<CHttpFile> refused(connection->OpenRequest(HTTP_VERB_GET, path));
    EXPECT_EQ(Thrown([&] { refused->SendRequest(); }),
              CInternetException::kTransferBase + DWORD{CURLE_TOO_MANY_REDIRECTS});
  }
  // The first request and five followed redirections make 6; the sixth redirection is refused.
  EXPECT_EQ(server.Requests("/loop.dxf"), 6);
}

// A GET's answer is taken in as it is read, never much ahead of the reader, in pieces of the
// size asked for and then 0 at its end.
TEST_F(HttpFileTest, AGetIsReadAsItArrivesInThePiecesAsked) {
  // The length is one byte over a multiple of the read-ahead size, so the end falls just past a
  // full buffer. The pattern repeats every 253 bytes, so a lost or doubled block shows unless its
  // size is a multiple of that.
  std::string big;
  for (size_t i = 0; i < 5 * CHttpFile::kReadAheadBytes + 1; ++i)
    big += static_cast<char>((i * 31) % 253);
  server.Serve("/big.bin", big);
  server.Serve("/two.bin", std::string(20480, 'x'));
  std::unique_ptr<CHttpFile> request(connection->OpenRequest(HTTP_VERB_GET, _T("/big.bin")));
  ASSERT_TRUE(request->SendRequest());
  DWORD length = 0;
  ASSERT_TRUE(request->QueryInfo(HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, length));
  EXPECT_EQ(length, big.size());
  std::string read, piece(20479, '\0');
  size_t mostAhead = 0;
  while (const UINT got = request->Read(piece.data(), 20479)) {
    read.append(piece.data(), got);
    mostAhead = std::max<size_t>(mostAhead, request->GetLength());
  }
  // Compared inside EXPECT_TRUE, so that a failure does not print both long strings.
  EXPECT_TRUE(read == big);
  // Measured after each read, what waits for the reader may pass the read-ahead size by at most
  // 256 KiB, here 262144 bytes.
  EXPECT_LE(mostAhead, CHttpFile::kReadAheadBytes + (size_t{256} << 10));

  std::unique_ptr<CHttpFile> two(connection->OpenRequest(HTTP_VERB_GET, _T("/two.bin")));
  ASSERT_TRUE(two->SendRequest());
  // 20480 bytes read in pieces of 20479 give 20479, then 1, then 0: a short piece is not yet the
  // end.
  EXPECT_EQ(two->Read(piece.data(), 20479), 20479u);
  EXPECT_EQ(two->Read(piece.data(), 20479), 1u);
  EXPECT_EQ(two->Read(piece.data(), 20479), 0u);
}

TEST_F(HttpFileTest, AGetThatBreaksOffFailsItsRead) {
  // Ten bytes of a chunked answer whose end never comes before the server closes.
  server.Serve("/cut.bin", "a\r\n0123456789", 200, "Transfer-Encoding: chunked\r\n");
  std::unique_ptr<CHttpFile> request(connection->OpenRequest(HTTP_VERB_GET, _T("/cut.bin")));
  // Sending succeeds because the status and headers did arrive; the break shows only while the
  // body is read.
  ASSERT_TRUE(request->SendRequest());
  DWORD status = 0;
  request->QueryInfoStatusCode(status);
  EXPECT_EQ(status, 200u);
  std::string piece(64, '\0');
  EXPECT_GT(Thrown([&] {
              while (request->Read(piece.data(), 64) != 0) {
              }
            }),
            DWORD{CInternetException::kTransferBase});
  // The failure is thrown once. A further read reports the end instead of throwing again.
  EXPECT_EQ(request->Read(piece.data(), 64), 0u);
}

TEST(HttpConnectionTest, TheAddressKeepsAGivenSchemeAndOtherwiseFollowsTheSecureFlag) {
  CInternetSession session;
  CHttpConnection plain(&session, _T("host.example"), 0, 8080);
  // A given port is written out for both schemes, and a path without a leading slash gets one.
  // Port 0 adds no port to the address.
  EXPECT_EQ(plain.AddressOf(_T("/a?b"), false), CString(_T("http://host.example:8080/a?b")));
  EXPECT_EQ(plain.AddressOf(_T("a"), true), CString(_T("https://host.example:8080/a")));
  CHttpConnection named(&session, _T("http://www.host.example"), 0, 0);
  EXPECT_EQ(named.AddressOf(_T("/a"), true), CString(_T("http://www.host.example/a")));
}

TEST(HttpConnectionTest, PlainHttpToAHostNoSettingListsIsRefusedBeforeAnythingIsSent) {
  CInternetSession session;
  CHttpConnection connection(&session, _T("host.example"), 0, 80);
  std::unique_ptr<CHttpFile> request(connection.OpenRequest(HTTP_VERB_POST, _T("/a")));
  DWORD code = 0;
  try {
    // Opening the request does not throw; the address is judged when sending starts.
    request->SendRequestEx(0);
  } catch (CInternetException* e) {
    code = e->m_dwError;
    e->Delete();
  }
  EXPECT_EQ(code, DWORD{CInternetException::kBadAddress});
}

}  // namespace
