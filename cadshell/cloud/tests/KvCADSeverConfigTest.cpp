// The server configuration against a loopback server that serves the configuration file.
#include <gtest/gtest.h>

#include <string>

#include "CloudServiceTestSupport.h"
#include "platform/testing/LoopbackHttpServer.h"

namespace {

using kvcloudtest::CloudServiceTest;

class ServerConfigTest : public CloudServiceTest {
 protected:
  void Serve(const std::string& body, int status = 200) {
    m_server.Serve("/kvcadcloud_config.txt", body, status);
    SetProfile(KvCADSeverConfig::kConfigFileAddressValue, m_server.Url("/kvcadcloud_config.txt"));
  }
  int Requests() const { return m_server.Requests("/kvcadcloud_config.txt"); }
  kvtest::LoopbackHttpServer m_server;
};

struct ConfigCase {
  const char* name;
  std::string body;
  bool loaded;
  std::wstring cloud;
  std::wstring userData;
  std::wstring upFile;
  bool debug;
  int maxKb;
};

TEST_F(ServerConfigTest, TheFileSetsAddressesAndOptionsOnlyFromValuesOfTheRightKind) {
  const ConfigCase cases[] = {
      {"plain",
       R"({"KvCADServerCloud":"https://c.example","KvUserDataServer":"https://u:1/p",)"
       R"("upfileServe":"up.example:81","KvDebug":true,"MaxSendFileSizeKb":500})",
       true, L"https://c.example", L"https://u:1/p", L"up.example:81", true, 500},
      {"single quotes wrapped",
       R"("{'KvCADServerCloud':'https://c.example','upfileServe':'up.example:81'}")", true,
       L"https://c.example", L"", L"up.example:81", false, 10240},
      {"old form backslash", R"({'KvCADServerCloud':'https://c\d'})", true, L"https://c\\d", L"",
       L"", false, 10240},
      {"apostrophe kept", R"({"KvCADServerCloud":"https://o'brien.example"})", true,
       L"https://o'brien.example", L"", L"", false, 10240},
      {"escape kept", R"({"KvCADServerCloud":"https://a\"b\\c"})", true, L"https://a\"b\\c", L"",
       L"", false, 10240},
      {"debug number ignored", R"({"KvCADServerCloud":"x","KvDebug":1})", true, L"x", L"", L"",
       false, 10240},
      {"debug false", R"({"KvCADServerCloud":"x","KvDebug":false})", true, L"x", L"", L"", false,
       10240},
      {"size text ignored", R"({"KvCADServerCloud":"x","MaxSendFileSizeKb":"20"})", true, L"x", L"",
       L"", false, 10240},
      {"size fraction ignored", R"({"KvCADServerCloud":"x","MaxSendFileSizeKb":2.5})", true, L"x",
       L"", L"", false, 10240},
      {"address number ignored", R"({"KvCADServerCloud":7,"KvUserDataServer":["a"]})", false, L"",
       L"", L"", false, 10240},
      {"empty address changes nothing", R"({"KvCADServerCloud":""})", false, L"", L"", L"", false,
       10240},
      {"not json", "<html>oops</html>", false, L"", L"", L"", false, 10240},
      {"array", R"(["KvCADServerCloud"])", false, L"", L"", L"", false, 10240},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteAll();
    WinSetProfilePath(m_folder.File(std::string(c.name) + ".ini"));
    Serve(c.body);
    KvCADSeverConfig* config = KvCADSeverConfig::GetInstance();
    EXPECT_EQ(config->LoadServerConfig(), c.loaded);
    EXPECT_EQ(std::wstring(config->GetCloudServerAddress().GetString()), c.cloud);
    EXPECT_EQ(std::wstring(config->GetUserDataServerAddress().GetString()), c.userData);
    EXPECT_EQ(Profile(L"KvCADServerCloudAddress"), c.cloud);
    EXPECT_EQ(Profile(L"KvUpFileServerAddress"), c.upFile);
    EXPECT_EQ(config->IsDebug(), c.debug);
    EXPECT_EQ(config->GetMaxSendFileSizeKb(), c.maxKb);
  }
}

TEST_F(ServerConfigTest, ASecondLoadAsksNothingEvenAfterAFailure) {
  Serve("not json");
  KvCADSeverConfig* config = KvCADSeverConfig::GetInstance();
  EXPECT_FALSE(config->LoadServerConfig());
  Serve(R"({"KvCADServerCloud":"https://c.example"})");
  EXPECT_FALSE(config->LoadServerConfig());
  EXPECT_EQ(Requests(), 1);

  DeleteAll();
  config = KvCADSeverConfig::GetInstance();
  EXPECT_TRUE(config->LoadServerConfig());
  EXPECT_TRUE(config->LoadServerConfig());
  EXPECT_EQ(Requests(), 2);
}

TEST_F(ServerConfigTest, WithoutSettingsNothingIsAskedAndEveryAddressIsEmpty) {
  m_server.Serve("/kvcadcloud_config.txt", R"({"KvCADServerCloud":"https://c.example"})");
  KvCADSeverConfig* config = KvCADSeverConfig::GetInstance();
  EXPECT_FALSE(config->LoadServerConfig());
  EXPECT_TRUE(config->GetCloudServerAddress().IsEmpty());
  EXPECT_TRUE(config->GetUpFileServerAddress().IsEmpty());
  EXPECT_TRUE(config->GetTzFileServerAddress().IsEmpty());
  EXPECT_TRUE(m_server.RequestLines().empty());
}

TEST_F(ServerConfigTest, AnErrorStatusOrAnUnreachableServerLeavesTheProfileInForce) {
  SetProfile(L"KvCADServerCloudAddress", "https://kept.example");
  Serve(R"(<html><h1>Not Found</h1></html>)", 404);
  EXPECT_TRUE(KvCADSeverConfig::GetInstance()->GetCloudServerAddress() == L"https://kept.example");
  EXPECT_FALSE(KvCADSeverConfig::GetInstance()->LoadServerConfig());
  EXPECT_EQ(Profile(L"KvCADServerCloudAddress"), L"https://kept.example");

  DeleteAll();
  SetProfile(KvCADSeverConfig::kConfigFileAddressValue, "http://127.0.0.1:1/kvcadcloud_config.txt");
  EXPECT_FALSE(KvCADSeverConfig::GetInstance()->LoadServerConfig());
  EXPECT_TRUE(KvCADSeverConfig::GetInstance()->GetCloudServerAddress() == L"https://kept.example");
}

TEST_F(ServerConfigTest, TheUploadAddressComesFromTheProfileElseTheFileWhichIsThenKept) {
  Serve(R"({'upfileServe':'up.example:81','tzfileServe':'tz.example'})");
  SetProfile(L"KvUpFileServerAddress", "profile.example:82");
  EXPECT_TRUE(KvCADSeverConfig::GetInstance()->GetUpFileServerAddress() == L"profile.example:82");
  EXPECT_EQ(Requests(), 0);

  DeleteAll();
  SetProfile(L"KvUpFileServerAddress", "");
  KvCADSeverConfig* config = KvCADSeverConfig::GetInstance();
  EXPECT_TRUE(config->GetUpFileServerAddress() == L"up.example:81");
  EXPECT_TRUE(config->GetUpFileServerAddress() == L"up.example:81");
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(Profile(L"KvUpFileServerAddress"), L"up.example:81");
  // Only the upload address is taken from that fetch; the load itself still comes.
  EXPECT_TRUE(config->GetTzFileServerAddress().IsEmpty());
}

}  // namespace
