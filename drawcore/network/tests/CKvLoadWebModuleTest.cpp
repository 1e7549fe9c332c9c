// Plug-in modules from a web server: fetched over https from a local server with a certificate
// of the test's own, checked against the trust manifest, loaded, then taken from the user's
// cache; a changed byte, a plain http address and names that leave their folder are refused.
#include "drawcore/network/CKvLoadWebModule.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/core/KvFilePath.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#include "platform/win/Trust.h"

extern char** environ;

namespace {

const std::string kPluginFile = "KvDrawTestPlugin52(2017)x64.kpl";

// An https server on 127.0.0.1 over a folder, written in Python; it notes each request's path.
constexpr const char* kServer = R"(import functools, http.server, os, ssl, sys
root, cert, key, port_file, log_file = sys.argv[1:6]
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        with open(log_file, 'a') as log:
            log.write(self.path + '\n')
server = http.server.HTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + '.part', 'w') as out:
    out.write(str(server.server_address[1]))
os.rename(port_file + '.part', port_file)
server.serve_forever()
)";

class WebModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    Kv::InitArx(0, nullptr);
    plugin = KvT::getFileData(std::string(KV_TEST_PLUGIN_DIR) + "/" + kPluginFile);
    ASSERT_FALSE(plugin.empty());
    scratch.MakeFolder("trusted");
    Trust(plugin);
    site = scratch.MakeFolder("site");
    scratch.Write("site/" + kPluginFile, plugin);
    const std::string cert = scratch / "cert.pem";
    const std::string key = scratch / "key.pem";
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
    const std::string script = scratch.Write("server.py", kServer);
    const std::string portFile = scratch / "port";
    std::vector<std::string> args = {"/usr/bin/python3",  script, site, cert, key, portFile,
                                     scratch / "requests"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&server, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(portFile) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port = KvT::getFileData(portFile);
    ASSERT_FALSE(port.empty()) << "the https server did not start";
    CKvLoadWebModule::SetCertificateAuthoritiesForTest(cert);
    CKvLoadWebModule::SetTemporaryFolderForTest(scratch / "tmp");
    std::filesystem::create_directories(scratch / "tmp");
  }
  void TearDown() override {
    Kv::qyrxUnloadModule(_T("KvDrawTestPlugin"));
    CKvLoadWebModule::SetCertificateAuthoritiesForTest("");
    CKvLoadWebModule::SetTemporaryFolderForTest("");
    if (server > 0) {
      ::kill(server, SIGTERM);
      ::waitpid(server, nullptr, 0);
    }
  }
  // The manifest names the bytes as the module file's.
  void Trust(const std::string& bytes) {
    const std::string copy = scratch.Write("trusted/" + kPluginFile, bytes);
    scratch.Write("manifest", WinFileSha256(copy) + "  " + kPluginFile + "\n");
  }
  std::string Address(const std::string& path = "/" + kPluginFile) const {
    return "https://127.0.0.1:" + port + path;
  }
  bool Load(const std::string& address, const std::string& version = "1.0") {
    return CKvLoadWebModule::Load(CString(address.c_str()), CString(version.c_str()));
  }
  int Requests() const {
    std::ifstream log(scratch / "requests");
    int count = 0;
    for (std::string line; std::getline(log, line);) ++count;
    return count;
  }
  bool Loaded() const { return Kv::qyedDynamicLinker()->isModuleLoaded(_T("KvDrawTestPlugin")); }
  // The cached copy for a version.
  std::string Cached(const std::string& version) const {
    for (const auto& root : std::filesystem::directory_iterator(scratch / "tmp"))
      for (const auto& folder : std::filesystem::directory_iterator(root.path()))
        if (folder.path().filename().string().ends_with("#" + version))
          return (folder.path() / kPluginFile).string();
    return std::string();
  }

  kvtest::TempFolder scratch{"KvWebModule"};
  std::string plugin;
  std::string site;
  std::string port;
  pid_t server = 0;
  WinTrustManifestScope manifest{scratch / "manifest"};
  WinDebugCapture capture;
};

TEST_F(WebModuleTest, AModuleIsFetchedCheckedLoadedThenTakenFromTheCache) {
  ASSERT_TRUE(Load(Address()));
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(Requests(), 1);
  const std::string cached = Cached("1.0");
  ASSERT_FALSE(cached.empty());
  EXPECT_NE(capture.Text().find("CKvLoadWebModule 加载:" + cached + "成功"), std::string::npos);
  // The cache belongs to the user alone.
  const auto rights =
      std::filesystem::status(std::filesystem::path(cached).parent_path().parent_path())
          .permissions();
  EXPECT_EQ(rights & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  Kv::qyrxUnloadModule(_T("KvDrawTestPlugin"));
  ASSERT_TRUE(Load(Address()));
  EXPECT_EQ(Requests(), 1);
  // Another version text fetches again into a folder of its own.
  Kv::qyrxUnloadModule(_T("KvDrawTestPlugin"));
  ASSERT_TRUE(Load(Address(), "2.0"));
  EXPECT_EQ(Requests(), 2);
  EXPECT_FALSE(Cached("2.0").empty());
}

TEST_F(WebModuleTest, AChangedByteIsNeverLoaded) {
  ASSERT_TRUE(Load(Address()));
  Kv::qyrxUnloadModule(_T("KvDrawTestPlugin"));
  // The copy in the cache changed after its download.
  const std::string cached = Cached("1.0");
  std::string changed = plugin;
  changed[changed.size() / 2] ^= 1;
  { std::ofstream(cached, std::ios::binary) << changed; }
  EXPECT_FALSE(Load(Address()));
  EXPECT_FALSE(Loaded());
  EXPECT_FALSE(std::filesystem::exists(cached));
  EXPECT_NE(capture.Text().find("CKvLoadWebModule 加载:" + cached + "失败"), std::string::npos);
  // The server's copy changed: fetched, refused, deleted.
  scratch.Write("site/" + kPluginFile, changed);
  EXPECT_FALSE(Load(Address(), "3.0"));
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(Requests(), 2);
  EXPECT_FALSE(std::filesystem::exists(Cached("3.0")));
}

TEST_F(WebModuleTest, AddressesAndVersionsThatAreNotPlainAreRefusedWithoutTraffic) {
  const struct {
    std::string address;
    std::string version;
  } cases[] = {
      {"http://127.0.0.1:" + port + "/" + kPluginFile, "1.0"},
      {Address("/"), "1.0"},
      {Address("/a..kpl"), "1.0"},
      {Address("/a\\..\\b.kpl"), "1.0"},
      {Address(), "../1.0"},
      {Address(), "1/0"},
      {"KvDrawTestPlugin.kpl", "1.0"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Load(c.address, c.version)) << c.address << " " << c.version;
    EXPECT_FALSE(Loaded());
  }
  EXPECT_EQ(Requests(), 0);
}

TEST_F(WebModuleTest, AFailedDownloadSaysSoAndLeavesNothing) {
  EXPECT_FALSE(Load(Address("/Missing.kpl")));
  EXPECT_NE(capture.Text().find("CKvLoadWebModule 下载:" + Address("/Missing.kpl") + "失败"),
            std::string::npos);
  EXPECT_TRUE(Cached("1.0").empty() || !std::filesystem::exists(Cached("1.0")));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch / "tmp"))
    EXPECT_TRUE(entry.is_directory()) << entry.path();
}

}  // namespace
