// The cloud uploader against the Python test server, which reads each form with email.parser
// and answers what the test put into the item's part text; a stop against a listener that never
// answers.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "CloudTestServers.h"
#include "cadshell/cloud/CMD5Checksum.h"
#include "cadshell/cloud/IKvSendCloudOwner.h"
#include "cadshell/cloud/KvSendCloudCURL.h"
#include "platform/testing/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The upload thread as the uploader sees it: a stop flag under a lock.
class TestOwner : public IKvSendCloudOwner {
 public:
  bool IsStopRequested() override {
    std::lock_guard<std::mutex> hold(m_lock);
    ++asked;
    return m_stop;
  }
  void Stop() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop = true;
  }
  int asked = 0;

 private:
  std::mutex m_lock;
  bool m_stop = false;
};

// A part text asking the test server for an answer.
std::string PartAsking(const std::string& answer, const std::string& extra = "") {
  std::string escaped;
  for (char c : answer) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return "{" + extra + "\"reply\":\"" + escaped + "\"}";
}

std::string Random(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

class KvSendCloudCURLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sender.SetFieldName("senddata");
    m_sender.SetOwner(&m_owner);
  }
  std::string File(const std::string& name, size_t size) {
    return m_folder.Write(name, Random(size, static_cast<unsigned>(name.size() + size)));
  }
  kvtest::TempFolder m_folder{"kvsendcloud"};
  TestOwner m_owner;
  KvSendCloudCURL m_sender;
};

}  // namespace

TEST_F(KvSendCloudCURLTest, ThreeFilesGoAtOnceEachWithItsFileSubmitAndPartText) {
  kvcloudtest::CloudTestServer server(m_folder.Path(), {3, false});
  ASSERT_NE(server.Port(), 0);
  m_sender.SetUrl(server.Url("/upload"));
  const std::string names[] = {"plan.dwg", "view 1.kvd", "preview.png"};
  const size_t sizes[] = {200000, 1500, 1};
  for (int i = 0; i < 3; ++i) {
    const std::string answer =
        "{\"code\":0,\"filetype\":1,\"ossurl\":\"https://oss.example/" + std::to_string(i) + "\"}";
    m_sender.AddFile(File(names[i], sizes[i]),
                     PartAsking(answer, "\"item\":" + std::to_string(i) +
                                            ",\"name\":\"图纸 \\\"甲\\\" it's\","));
  }
  ASSERT_TRUE(m_sender.Upload());
  EXPECT_EQ(m_sender.ReplyCode(), 0);
  // The answers are read in the order of the files, however the transfers ended.
  EXPECT_EQ(m_sender.DisplayDataUrls(),
            (std::vector<std::string>{"https://oss.example/0", "https://oss.example/1",
                                      "https://oss.example/2"}));
  const std::vector<std::string> lines = server.LogLines();
  ASSERT_EQ(lines.size(), 3u);
  int seen = 0;
  for (const std::string& line : lines) {
    rapidjson::Document log;
    log.Parse(line.c_str());
    ASSERT_TRUE(log.IsObject()) << line;
    const rapidjson::Value& parts = log["parts"];
    const rapidjson::Value& part = parts["senddata"]["json"];
    ASSERT_TRUE(part.IsObject()) << "json.loads did not read the part text: " << line;
    const int i = part["item"].GetInt();
    seen |= 1 << i;
    EXPECT_STREQ(part["name"].GetString(), "图纸 \"甲\" it's");
    EXPECT_STREQ(parts["submit"]["text"].GetString(), "OK");
    EXPECT_STREQ(parts["file"]["filename"].GetString(), names[i].c_str());
    EXPECT_EQ(parts["file"]["size"].GetUint64(), sizes[i]);
    EXPECT_STREQ(
        parts["file"]["md5"].GetString(),
        CStringA(CMD5Checksum::GetMD5(CString(m_folder.File(names[i]).c_str()))).GetString());
  }
  EXPECT_EQ(seen, 7);
}

TEST_F(KvSendCloudCURLTest, TheAnswersDecideTheAddressesAndTheResult) {
  kvcloudtest::CloudTestServer server(m_folder.Path(), {});
  ASSERT_NE(server.Port(), 0);
  const struct {
    const char* what;
    std::vector<std::string> answers;
    bool result;
    int code;
    std::vector<std::string> display;
    std::string picture, dwg, tzId;
    std::vector<std::string> tzData;
  } cases[] = {
      {"a preview and a drawing but no display data",
       {R"({"code":0,"filetype":0,"ossurl":"p"})", R"({"code":0,"filetype":2,"ossurl":"d"})"},
       false,
       0,
       {},
       "p",
       "d",
       "",
       {}},
      {"a non-zero code stops the reading",
       {R"({"code":0,"ossurl":"v1"})", R"({"code":7,"ossurl":"v2"})",
        R"({"code":0,"ossurl":"v3"})"},
       false,
       7,
       {"v1"},
       "",
       "",
       "",
       {}},
      {"a TArch item without data files keeps no id",
       {R"({"code":0,"ossurl":"v"})",
        R"({"code":0,"filetype":3,"tzdwgfileid":"T1","buffiles":[]})"},
       true,
       0,
       {"v"},
       "",
       "",
       "",
       {}},
      {"a TArch item with data files",
       {R"({"code":0,"filetype":3,"tzdwgfileid":"T2","buffiles":["b1",5,"b2"]})",
        R"({"code":0,"filetype":1,"ossurl":"v"})"},
       true,
       0,
       {"v"},
       "",
       "",
       "T2",
       {"b1", "b2"}},
      {"unreadable answers and empty addresses are skipped",
       {"not json", R"({"code":0,"filetype":1,"ossurl":""})", R"({"ossurl":"v"})"},
       true,
       0,
       {"v"},
       "",
       "",
       "",
       {}},
      {"no answer carries a code", {R"({"ossurl":"v"})", "[1,2]"}, true, -1, {"v"}, "", "", "", {}},
      {"a code that is no integer is no code",
       {R"({"code":"7","ossurl":"v"})"},
       true,
       -1,
       {"v"},
       "",
       "",
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KvSendCloudCURL sender;
    sender.SetUrl(server.Url("/upload"));
    sender.SetFieldName("senddata");
    sender.SetOwner(&m_owner);
    for (size_t i = 0; i < c.answers.size(); ++i)
      sender.AddFile(File("f" + std::to_string(i), 10), PartAsking(c.answers[i]));
    EXPECT_EQ(sender.Upload(), c.result);
    EXPECT_EQ(sender.ReplyCode(), c.code);
    EXPECT_EQ(sender.DisplayDataUrls(), c.display);
    EXPECT_EQ(sender.PictureUrl(), c.picture);
    EXPECT_EQ(sender.DwgUrl(), c.dwg);
    EXPECT_EQ(sender.TzFileId(), c.tzId);
    EXPECT_EQ(sender.TzDataUrls(), c.tzData);
  }
}

TEST_F(KvSendCloudCURLTest, AStopEndsATransferThatNeverEndsWithinThreeSeconds) {
  kvcloudtest::SilentListener silent;
  m_sender.SetUrl(silent.Url("/upload"));
  m_sender.AddFile(File("big.dwg", 4 << 20), "{}");
  m_sender.AddFile(File("small.dwg", 100), "{}");
  std::thread stopper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    m_owner.Stop();
  });
  const auto start = Clock::now();
  EXPECT_FALSE(m_sender.Upload());
  const auto took = Clock::now() - start;
  stopper.join();
  EXPECT_LT(took, std::chrono::milliseconds(3500));
  EXPECT_GE(took, std::chrono::milliseconds(450));
  EXPECT_TRUE(m_sender.DisplayDataUrls().empty());
}

TEST_F(KvSendCloudCURLTest, UploadsThatCannotGoFail) {
  kvcloudtest::CloudTestServer server(m_folder.Path(), {});
  ASSERT_NE(server.Port(), 0);
  const std::string answer = PartAsking(R"({"code":0,"ossurl":"v"})");
  {
    SCOPED_TRACE("stopped before it started");
    TestOwner stopped;
    stopped.Stop();
    KvSendCloudCURL sender;
    sender.SetUrl(server.Url("/upload"));
    sender.SetOwner(&stopped);
    sender.AddFile(File("a", 10), answer);
    EXPECT_FALSE(sender.Upload());
  }
  {
    SCOPED_TRACE("no owner");
    KvSendCloudCURL sender;
    sender.SetUrl(server.Url("/upload"));
    sender.AddFile(File("a", 10), answer);
    EXPECT_FALSE(sender.Upload());
  }
  {
    SCOPED_TRACE("a missing file");
    KvSendCloudCURL sender;
    sender.SetUrl(server.Url("/upload"));
    sender.SetOwner(&m_owner);
    sender.AddFile(m_folder.File("missing"), answer);
    EXPECT_FALSE(sender.Upload());
  }
  {
    SCOPED_TRACE("an address the network rule refuses");
    KvSendCloudCURL sender;
    sender.SetUrl("http://upload.example/upload");
    sender.SetOwner(&m_owner);
    sender.AddFile(File("a", 10), answer);
    EXPECT_FALSE(sender.Upload());
  }
  // None of them reached the server.
  EXPECT_TRUE(server.LogLines().empty());
}

TEST_F(KvSendCloudCURLTest, AServerWithACertificateNobodySignedIsRefused) {
  kvcloudtest::CloudTestServer server(m_folder.Path(), {0, true});
  ASSERT_NE(server.Port(), 0);
  m_sender.SetUrl(server.Url("/upload"));
  m_sender.AddFile(File("a", 10), PartAsking(R"({"code":0,"ossurl":"v"})"));
  EXPECT_FALSE(m_sender.Upload());
  EXPECT_TRUE(m_sender.DisplayDataUrls().empty());
  EXPECT_TRUE(server.LogLines().empty());
}
