// Files fetched from an FTP server of Python's (python3-pyftpdlib) on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "NetTestServers.h"
#include "drawcore/network/DownUpToFtp.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"

namespace {

CString Wide(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// Every byte value, line ends of both kinds and a long run: a text-mode transfer or a cut-off
// would change it.
std::string BinaryBytes() {
  std::string bytes;
  // The rounds give 300 * 256 = 76,800 bytes and the line ends below four more, 76,804 in all.
  for (int round = 0; round < 300; ++round)
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  bytes += "\r\n\n\r";
  return bytes;
}

// One server and its folder serve the whole suite through the static pointers, while each test
// gets its own local folder, message and debugText. Both pointers stay null without pyftpdlib,
// which SetUp turns into a skip.
class FtpDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!kvnettest::HavePyftpdlib()) return;
    s_folder = new kvtest::TempFolder("kvftp");
    s_folder->MakeFolder("pub/sub folder");
    s_folder->Write("pub/sub folder/图 1.bin", BinaryBytes());
    // The server is given pub as its folder, so the remote path "/sub folder/图 1.bin" names the
    // file just written.
    s_server = new kvnettest::FtpServer(s_folder->MakeFolder("pub"), "drawer", "s3cret-pw");
  }
  static void TearDownTestSuite() {
    // The server goes first because it serves files out of the folder. Deleting null does nothing,
    // so a setup that returned early needs no special case.
    delete s_server;
    s_server = nullptr;
    delete s_folder;
    s_folder = nullptr;
  }
  void SetUp() override {
    if (s_server == nullptr) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_NE(s_server->Port(), 0);
    // The sink holds this fixture's address, so TearDown must take it off before the fixture is
    // destroyed; GoogleTest calls TearDown even when SetUp skips or fails.
    WinSetDebugSink([this](std::string_view text) { debugText.append(text); });
  }
  void TearDown() override { WinSetDebugSink(nullptr); }

  // Returns DownloadFromFtp's own result, which the tests expect to be 1 on success and 0 on
  // failure.
  int Download(const char* password, const std::string& remote, const std::string& local) {
    return DownloadFromFtp(CString(_T("127.0.0.1")), CString(_T("drawer")), CString(password),
                           static_cast<INTERNET_PORT>(s_server->Port()), Wide(remote), Wide(local),
                           message);
  }

  static kvtest::TempFolder* s_folder;
  static kvnettest::FtpServer* s_server;
  kvtest::TempFolder local{"kvftplocal"};
  CString message;
  std::string debugText;
};

kvtest::TempFolder* FtpDownloadTest::s_folder = nullptr;
kvnettest::FtpServer* FtpDownloadTest::s_server = nullptr;

TEST_F(FtpDownloadTest, TheFileArrivesByteForByteAndReplacesAnOldOne) {
  // The target already holds 13 bytes of other content, so a download that refused to overwrite or
  // that appended would fail the comparison.
  const std::string target = local.Write("copy.bin", "an older file");
  ASSERT_EQ(Download("s3cret-pw", "/sub folder/图 1.bin", target), 1);
  EXPECT_TRUE(kvtest::ReadFile(target) == BinaryBytes());
  EXPECT_TRUE(message.IsEmpty());
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FtpDownloadTest, AWrongPasswordCannotConnectAndNoPasswordIsLogged) {
  const std::string target = local.File("copy.bin");
  EXPECT_EQ(Download("wrong-pw", "/sub folder/图 1.bin", target), 0);
  EXPECT_EQ(message, CString(_T("创建FTP连接失败!\n")));
  EXPECT_FALSE(std::filesystem::exists(target));
  // These two finds show that the sink caught output, so the password searches below do not pass
  // merely on an empty log.
  EXPECT_NE(debugText.find("创建FTP连接失败"), std::string::npos);
  EXPECT_NE(debugText.find("downuptoftp"), std::string::npos);
  message.Empty();
  // debugText gathers both calls, so the log now covers a refused and an accepted password.
  ASSERT_EQ(Download("s3cret-pw", "/sub folder/图 1.bin", target), 1);
  EXPECT_EQ(debugText.find("wrong-pw"), std::string::npos);
  EXPECT_EQ(debugText.find("s3cret-pw"), std::string::npos);
}

TEST_F(FtpDownloadTest, AMissingFileFailsAndKeepsTheLocalFile) {
  const std::string target = local.Write("copy.bin", "kept");
  EXPECT_EQ(Download("s3cret-pw", "/sub folder/none.bin", target), 0);
  EXPECT_EQ(message, CString(_T("文件下载失败")));
  EXPECT_EQ(kvtest::ReadFile(target), "kept");
  // One entry means the failed transfer left no partial file beside the kept one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.Path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_NE(debugText.find("文件下载失败 /sub folder/none.bin"), std::string::npos);
}

TEST(FtpDownloadTlsTest, AServerOfferingTlsIsAskedForItAndAnUnsignedCertificateIsRefused) {
  if (!kvnettest::HavePyftpdlib() || !kvtest::HavePythonModule("OpenSSL"))
    GTEST_SKIP() << "python3-pyftpdlib or python3-openssl is not installed";
  kvtest::TempFolder served("kvftp");
  served.MakeFolder("pub");
  served.Write("pub/a.bin", "bytes");
  kvnettest::TlsFtpServer server(served.File("pub"), "drawer", "pw-2");
  // A server that did not start could also yield 0 and the connection message expected below, so
  // the port is checked first.
  ASSERT_NE(server.Port(), 0);
  kvtest::TempFolder local("kvftplocal");
  CString message;
  // Were TLS not asked for, the login would pass in the clear and the file arrive.
  EXPECT_EQ(DownloadFromFtp(CString(_T("127.0.0.1")), CString(_T("drawer")), CString(_T("pw-2")),
                            static_cast<INTERNET_PORT>(server.Port()), CString(_T("/a.bin")),
                            CString(local.File("a.bin").c_str()), message),
            0);
  EXPECT_EQ(message, CString(_T("创建FTP连接失败!\n")));
  EXPECT_FALSE(std::filesystem::exists(local.File("a.bin")));
}

TEST(FtpDownloadNoServerTest, NobodyListeningCannotConnect) {
  int closed = 0;
  {
    // The script binds a port chosen by the system, prints it and ends without listening. The
    // inner scope destroys the server object before the download, leaving a port number on which
    // nothing should answer.
    kvnettest::PythonServer gone(
        "import socket\ns = socket.socket()\ns.bind(('127.0.0.1', 0))\n"
        "print(s.getsockname()[1], flush=True)\n",
        {});
    closed = gone.Port();
  }
  ASSERT_NE(closed, 0);
  kvtest::TempFolder local("kvftplocal");
  CString message;
  EXPECT_EQ(DownloadFromFtp(CString(_T("127.0.0.1")), CString(_T("a")), CString(_T("b")),
                            static_cast<INTERNET_PORT>(closed), CString(_T("/x")),
                            CString(local.File("x").c_str()), message),
            0);
  EXPECT_EQ(message, CString(_T("创建FTP连接失败!\n")));
}

}  // namespace
