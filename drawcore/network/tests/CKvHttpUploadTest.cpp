// The hand-made multipart upload over the internet classes: how the server is taken from the
// address, what the server receives (read back with Python's email.parser) and the messages of
// each way an upload fails.
#include <gtest/gtest.h>

#include <string>

#include "NetTestServers.h"
#include "drawcore/network/CKvHttpUpload.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"

namespace {

struct ServerCase {
  const TCHAR* address;
  int port;
  const TCHAR* server;
  int usedPort;
};

class HttpUploadServerTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(HttpUploadServerTest, TheServerNameAndPortComeFromTheAddress) {
  CKvHttpUpload upload;
  EXPECT_EQ(upload.SetServer(GetParam().address, GetParam().port, 0), 1);
  EXPECT_EQ(upload.ServerName(), CString(GetParam().server));
  EXPECT_EQ(int{upload.Port()}, GetParam().usedPort);
}

TEST(HttpUploadConnectionTest, TheSameServerAndPortKeepTheOpenConnection) {
  CKvHttpUpload upload;
  ASSERT_EQ(upload.SetServer(_T("http://Host.example:8080"), 0, 0), 1);
  const CHttpConnection* first = upload.Connection();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(upload.SetServer(_T("http://host.example"), 8080, 0), 1);
  EXPECT_EQ(upload.Connection(), first);
  EXPECT_EQ(upload.SetServer(_T("http://host.example"), 8081, 0), 1);
  EXPECT_EQ(upload.Port(), 8081);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpUploadServerTest,
    ::testing::Values(
        ServerCase{_T("http://www.Host.example:8080"), 0, _T("http://www.host.example"), 8080},
        ServerCase{_T("http://Host.example:8080"), 0, _T("host.example"), 8080},
        ServerCase{_T("http://host.example:abc"), 0, _T("host.example:abc"), 0},
        // A given port wins: the colon and its digits stay in the name.
        ServerCase{_T("http://host.example:8080"), 81, _T("host.example:8080"), 81},
        ServerCase{_T("HTTPS://www.Host.example:8443"), 0, _T("https://www.host.example"), 8443},
        ServerCase{_T("https://Host.example"), 0, _T("host.example"), 0}));

class HttpUploadSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0);
    ASSERT_EQ(upload.SetServer(CString(server.Url("").c_str()), 0, 0), 1);
  }
  int Send(const std::string& bytes, const TCHAR* path, const TCHAR* tag, const TCHAR* field) {
    return upload.SendFile(bytes.data(), static_cast<DWORD>(bytes.size()),
                           _T("application/octet-stream"), _T("/work/a drawing.dxf"), path, tag,
                           message, field);
  }
  CString Expected(const TCHAR* format, int status = 0) const {
    CString text;
    text.Format(format, _T("127.0.0.1"), server.Port(), status);
    return text;
  }

  kvtest::LoopbackHttpServer server;
  kvtest::TempFolder scratch{"kvupload"};
  CKvHttpUpload upload;
  CString message;
};

TEST_F(HttpUploadSendTest, TheFormCarriesTheFileBytesAndTheLengthIsHeadFileAndTail) {
  server.Serve("/up", "stored as 7");
  std::string bytes("\r\n--not a boundary\r\n\0\xff", 23);
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7);
  ASSERT_EQ(Send(bytes, _T("/up?user=1"), _T(""), _T("")), 1);
  EXPECT_EQ(message, CString(_T("stored as 7")));
  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  const auto& request = received[0];
  EXPECT_EQ(request.line, "POST /up?user=1 HTTP/1.1");
  const size_t total =
      static_cast<size_t>(CKvHttpUpload::MakeHead(_T("file"), _T("/work/a drawing.dxf"),
                                                  _T("application/octet-stream"))
                              .GetLength()) +
      bytes.size() + static_cast<size_t>(CKvHttpUpload::MakeTail().GetLength());
  EXPECT_EQ(request.body.size(), total);
  EXPECT_NE(request.head.find("Content-Length: " + std::to_string(total) + "\r\n"),
            std::string::npos);
  const std::string type = "multipart/form-data; boundary=---------------------------7d6bb34502ce";
  EXPECT_NE(request.head.find("Content-Type: " + type + "\r\n"), std::string::npos);
  // Without a field name the file goes as "file", named by its local path without a tag.
  const auto parts = kvnettest::ParseForm(type, request.body, scratch.Path());
  ASSERT_EQ(parts.count("file"), 1u);
  EXPECT_EQ(parts.at("file").filename, "/work/a drawing.dxf");
  EXPECT_TRUE(parts.at("file").data == bytes);
  ASSERT_EQ(parts.count("submitted"), 1u);
  EXPECT_FALSE(parts.at("submitted").data.empty());
}

TEST_F(HttpUploadSendTest, TheFieldNameAndTagNameThePartAndAnEmptyAnswerIsSuccess) {
  server.Serve("/up", "");
  ASSERT_EQ(Send("abc", _T("/up"), _T("plan.dxf"), _T("drawing")), 1);
  EXPECT_EQ(message, CString(_T("成功")));
  const auto parts =
      kvnettest::ParseForm("multipart/form-data; boundary=---------------------------7d6bb34502ce",
                           server.Requests().at(0).body, scratch.Path());
  ASSERT_EQ(parts.count("drawing"), 1u);
  EXPECT_EQ(parts.at("drawing").filename, "plan.dxf");
  EXPECT_EQ(parts.at("drawing").data, "abc");
}

TEST_F(HttpUploadSendTest, EachFailureEndsWithItsMessage) {
  server.Serve("/broken", "no", 500);
  EXPECT_EQ(Send("abc", _T("/broken"), _T(""), _T("")), 0);
  EXPECT_EQ(message, Expected(_T("服务器返回一些错误信息,服务器名:%s,端口:%d,错误码:%d"), 500));

  int closed = 0;
  {
    kvtest::LoopbackHttpServer gone;
    closed = gone.Port();
  }
  CString address;
  address.Format(_T("http://127.0.0.1:%d"), closed);
  ASSERT_EQ(upload.SetServer(address, 0, 0), 1);
  EXPECT_EQ(Send("abc", _T("/up"), _T(""), _T("")), 0);
  CString refused;
  refused.Format(_T("与服务器通信失败,服务器名:127.0.0.1,端口:%d"), closed);
  EXPECT_EQ(message, refused);

  CKvHttpUpload unconnected;
  EXPECT_EQ(unconnected.SendFile("abc", 3, _T("application/octet-stream"), _T("a"), _T("/up"),
                                 _T(""), message, _T("")),
            0);
  EXPECT_EQ(message, CString(_T("连接服务器失败,服务器名:,端口:0")));
}

TEST(HttpUploadSecureTest, AServerWithACertificateNobodySignedIsRefused) {
  kvtest::TempFolder scratch("kvupload");
  kvnettest::SelfSignedHttpsServer server(scratch.Path());
  ASSERT_NE(server.Port(), 0);
  CKvHttpUpload upload;
  CString address;
  address.Format(_T("https://127.0.0.1:%d"), server.Port());
  ASSERT_EQ(upload.SetServer(address, 0, 0), 1);
  CString message;
  EXPECT_EQ(upload.SendFile("abc", 3, _T("application/octet-stream"), _T("a"), _T("/up"), _T(""),
                            message, _T("")),
            0);
  CString refused;
  refused.Format(_T("与服务器通信失败,服务器名:127.0.0.1,端口:%d"), server.Port());
  EXPECT_EQ(message, refused);
}

}  // namespace
