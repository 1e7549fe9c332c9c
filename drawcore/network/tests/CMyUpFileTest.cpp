// Uploads on libcurl: the form's parts as Python's email.parser reads them, the reply as a JSON
// object whatever the server answers, the choice of road, the JSON post and its time limit, and
// the check of downloaded files.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>

#include "NetTestServers.h"
#include "drawcore/network/CMyUpFile.h"
#include "drawcore/network/CMyUpFileCURL.h"
#include "drawcore/network/KvNetSettings.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"

namespace {

std::string Utf8(const CString& text) {
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
}

// The reply's code and answer; code -1 when the reply is not a JSON object.
struct Reply {
  int code = -1;
  bool hasAnswer = false;
  std::string answer;
};

Reply ReadReply(const std::string& text) {
  rapidjson::Document document;
  Reply reply;
  if (document.Parse(text.c_str()).HasParseError() || !document.IsObject() ||
      !document.HasMember("curlecode"))
    return reply;
  reply.code = document["curlecode"].GetInt();
  if (document.HasMember("rsp")) {
    reply.hasAnswer = true;
    reply.answer = document["rsp"].GetString();
  }
  return reply;
}

// The boundary's content type of a received request.
std::string ContentType(const std::string& head) {
  const size_t at = head.find("Content-Type: ");
  if (at == std::string::npos) return std::string();
  return head.substr(at + 14, head.find("\r\n", at) - at - 14);
}

class UpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0);
    up.m_server = CString(server.Url("").c_str());
    up.m_path = _T("/up");
    drawing = scratch.Write("平面 1.dxf", std::string("0\r\nSECTION\r\n\0\xff", 14));
  }
  void TearDown() override { KvNetSetUseCurl(true); }

  kvtest::LoopbackHttpServer server;
  kvtest::TempFolder scratch{"kvupfile"};
  CMyUpFile up;
  std::string drawing;
  CString message;
};

TEST_F(UpFileTest, TheFormHoldsTheFileSubmitAndTheParametersAsJson) {
  // The answer holds quotes and a backslash: the reply must stay one JSON object all the same.
  const std::string answer = "{'result':\"ok\", \"path\":\"C:\\\\a\"}";
  server.Serve("/up", answer);
  up.m_tag = _T("C:\\plans\\\"new\" 图纸.dxf");
  up.m_component = _T("comp\\x\"1\"");
  ASSERT_EQ(up.UpFile(CString(WinMultiByteToWide(drawing, CP_UTF8).c_str()), message, 0), 1);
  const Reply reply = ReadReply(Utf8(message));
  EXPECT_EQ(reply.code, 0);
  EXPECT_EQ(reply.answer, answer);

  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].line, "POST /up HTTP/1.1");
  const auto parts =
      kvnettest::ParseForm(ContentType(received[0].head), received[0].body, scratch.Path());
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(parts.at("file").data == kvtest::ReadFile(drawing));
  // The file's own name, in UTF-8 as it stands on the disk (email.parser's headers take ASCII
  // only, so the raw part head is looked at).
  EXPECT_NE(received[0].body.find("name=\"file\"; filename=\"平面 1.dxf\""), std::string::npos);
  EXPECT_EQ(parts.at("submit").data, "OK");
  const kvnettest::FormPart& parameters = parts.at("senddata");
  ASSERT_TRUE(parameters.isJson) << parameters.data;
  EXPECT_EQ(parameters.jsonComponent, "comp\\x\"1\"");
  EXPECT_EQ(parameters.jsonTag, "C:\\plans\\\"new\" 图纸.dxf");
  // Plain ASCII: the same bytes in the program's code page and in UTF-8.
  for (char ch : parameters.data) EXPECT_LT(static_cast<unsigned char>(ch), 0x80u);
}

TEST_F(UpFileTest, AServerThatAnswersNothingGivesTheCodeAlone) {
  server.Serve("/up", "");
  ASSERT_EQ(up.UpFile(CString(WinMultiByteToWide(drawing, CP_UTF8).c_str()), message, 0), 1);
  EXPECT_EQ(message, CString(_T("{\"curlecode\":0}")));
}

TEST_F(UpFileTest, WithTheSwitchOffPlainHttpTakesTheHandMadeForm) {
  KvNetSetUseCurl(false);
  server.Serve("/up", "");
  ASSERT_EQ(up.UpFile(CString(WinMultiByteToWide(drawing, CP_UTF8).c_str()), message, 0), 1);
  EXPECT_EQ(message, CString(_T("成功")));
  const auto parts = kvnettest::ParseForm(ContentType(server.Requests().at(0).head),
                                          server.Requests().at(0).body, scratch.Path());
  EXPECT_EQ(parts.count("submitted"), 1u);
  EXPECT_EQ(parts.count("senddata"), 0u);
}

TEST_F(UpFileTest, HttpsTakesLibcurlEvenWithTheSwitchOffAndAnUnsignedCertificateIsRefused) {
  KvNetSetUseCurl(false);
  kvnettest::SelfSignedHttpsServer secure(scratch.Path());
  ASSERT_NE(secure.Port(), 0);
  up.m_server = _T("https://127.0.0.1");
  up.m_port.Format(_T("%d"), secure.Port());
  EXPECT_EQ(up.UpFile(CString(WinMultiByteToWide(drawing, CP_UTF8).c_str()), message, 0), 0);
  // The reply of the libcurl road, with the failed verification's code.
  EXPECT_EQ(ReadReply(Utf8(message)).code, 60);
}

TEST_F(UpFileTest, MissingServerOrFileFail) {
  CMyUpFile empty;
  EXPECT_EQ(empty.UpFile(_T("/x"), message, 0), 0);
  EXPECT_EQ(message, CString(_T("服务器名为空")));
  server.Serve("/up", "ok");
  EXPECT_EQ(up.UpFile(CString(scratch.File("none.dxf").c_str()), message, 0), 0);
  EXPECT_GT(ReadReply(Utf8(message)).code, 0);
}

struct UrlCase {
  const TCHAR* port;
  const TCHAR* url;
};

class UpFileUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UpFileUrlTest, APortOtherThan80StandsBetweenServerAndPath) {
  CMyUpFile up;
  up.m_server = _T("http://host.example");
  up.m_path = _T("/save/up.php");
  up.m_port = GetParam().port;
  EXPECT_EQ(up.MakeUrl(), CString(GetParam().url));
}

INSTANTIATE_TEST_SUITE_P(Ports, UpFileUrlTest,
                         ::testing::Values(UrlCase{_T(""), _T("http://host.example/save/up.php")},
                                           UrlCase{_T("80"), _T("http://host.example/save/up.php")},
                                           UrlCase{_T("8080"),
                                                   _T("http://host.example:8080/save/up.php")}));

TEST(UpFileCurlTest, TwoItemsGoTogetherAndTheReplyHoldsOneAnswer) {
  kvtest::LoopbackHttpServer server;
  kvtest::TempFolder scratch("kvupfile");
  server.Serve("/up", "one answer");
  CMyUpFileCURL uploader(server.Url("/up"), "senddata");
  uploader.AddItem(scratch.Write("a.dxf", "first"), "{}");
  uploader.AddItem(scratch.Write("b.dxf", "second"), "{}");
  ASSERT_TRUE(uploader.SendFiles());
  EXPECT_EQ(ReadReply(uploader.Reply()).answer, "one answer");
  ASSERT_EQ(server.Requests().size(), 2u);
  std::string files;
  for (const auto& request : server.Requests())
    files += kvnettest::ParseForm(ContentType(request.head), request.body, scratch.Path())
                 .at("file")
                 .data;
  EXPECT_TRUE(files == "firstsecond" || files == "secondfirst") << files;
}

TEST(UpFileCurlTest, EachItemKeepsItsOwnAnswerAndAStopEndsTheTransfers) {
  kvtest::LoopbackHttpServer server;
  kvtest::TempFolder scratch("kvupfile");
  server.Serve("/up", "stored");
  CMyUpFileCURL uploader(server.Url("/up"), "senddata");
  uploader.AddItem(scratch.Write("a.dxf", "first"), "{}");
  uploader.AddItem(scratch.Write("b.dxf", "second"), "{}");
  ASSERT_TRUE(uploader.SendFiles());
  EXPECT_EQ(uploader.ItemReply(0), "stored");
  EXPECT_EQ(uploader.ItemReply(1), "stored");
  EXPECT_EQ(uploader.ItemReply(2), "");
  EXPECT_FALSE(uploader.Stopped());

  // A server that never answers: the stop check ends both the upload and a JSON post long
  // before their time limits.
  kvnettest::SilentServer silent;
  ASSERT_NE(silent.Port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/up";
  const auto start = std::chrono::steady_clock::now();
  auto stopSoon = [start] {
    return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300);
  };
  CMyUpFileCURL stopped(url, "senddata");
  stopped.AddItem(scratch.Write("c.dxf", "third"), "{}");
  stopped.SetStop(stopSoon);
  EXPECT_FALSE(stopped.SendFiles());
  EXPECT_TRUE(stopped.Stopped());
  std::string output;
  EXPECT_FALSE(
      CMyUpFileCURL::PostJson(url, "{}", output, CMyUpFileCURL::PostLimits{10, 60, stopSoon}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST(PostJsonTest, TheBodyGoesAsJsonAndEachPieceOfTheAnswerEndsWithALineBreak) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/convert", "{\"ok\":1}");
  std::string output;
  ASSERT_TRUE(CMyUpFileCURL::PostJson(server.Url("/convert"), "{\"a\":\"b\"}", output));
  EXPECT_EQ(output, "{\"ok\":1}\n");
  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].body, "{\"a\":\"b\"}");
  EXPECT_NE(received[0].head.find("Content-Type:application/json;charset=UTF-8"),
            std::string::npos);
  EXPECT_FALSE(CMyUpFileCURL::PostJson(server.Url("/convert"), "", output));
  // Plain http to a host no setting lists is never asked.
  EXPECT_FALSE(CMyUpFileCURL::PostJson("http://host.example/convert", "{}", output));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(PostJsonTest, AServerThatNeverAnswersEndsWithinTheTimeLimit) {
  kvnettest::SilentServer silent;
  ASSERT_NE(silent.Port(), 0);
  CMyUpFileCURL::SetTimeLimits(1, 1);
  const auto start = std::chrono::steady_clock::now();
  std::string output;
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/convert";
  EXPECT_FALSE(CMyUpFileCURL::PostJson(url, "{}", output));
  CMyUpFileCURL uploader(url, "senddata");
  kvtest::TempFolder scratch("kvupfile");
  uploader.AddItem(scratch.Write("a.dxf", "first"), "{}");
  EXPECT_FALSE(uploader.SendFiles());
  EXPECT_EQ(ReadReply(uploader.Reply()).code, 28);
  CMyUpFileCURL::SetTimeLimits(10, 60);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
}

struct DownloadedCase {
  const char* name;
  const char* bytes;  // null: no file
  bool usable;
};

class CheckDownloadedFileTest : public ::testing::TestWithParam<DownloadedCase> {};

TEST_P(CheckDownloadedFileTest, OnlyAFirstLineThatIsNoNotFoundPageCounts) {
  kvtest::TempFolder scratch("kvupfile");
  const std::string path =
      GetParam().bytes != nullptr ? scratch.Write("r", GetParam().bytes) : scratch.File("r");
  EXPECT_EQ(CMyUpFileCURL::CheckDownloadedFile(path), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckDownloadedFileTest,
    ::testing::Values(DownloadedCase{"Missing", nullptr, false}, DownloadedCase{"Empty", "", false},
                      DownloadedCase{"NotFound", "<html><h1>Not Found</h1></html>\n", false},
                      DownloadedCase{"Drawing", "0\nSECTION\n", true},
                      DownloadedCase{"NotFoundLater", "0\n<h1>Not Found</h1>\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
