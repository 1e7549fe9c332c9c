// Files named by web addresses fetched to local files: over HTTP from the loopback server and
// over FTP from Python's server, the temporary names, and the scoped temporary download.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "NetTestServers.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/network/KvWebFile.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

// The servers and folders of the harness give UTF-8 strings while the calls under test take
// CString, so each address and path passes through here.
CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// An empty path counts as absent before the file system is asked.
bool Exists(const CString& path) {
  return !path.IsEmpty() && std::filesystem::exists(WinNativePath(path.GetString()));
}

class WebFileTest : public ::testing::Test {
 protected:
  // Port 0 means that the server did not start; a fatal failure here keeps the case's body from
  // running.
  void SetUp() override { ASSERT_NE(server.Port(), 0); }
  kvtest::LoopbackHttpServer server;
  kvtest::TempFolder scratch{"kvwebfile"};
  CString message;
};

TEST_F(WebFileTest, AnHttpFileArrivesWholeAndAFailureKeepsTheOldFile) {
  std::string bytes;
  // The bytes run from 0 to 250 and start again, so zeros and line ends are among them. The period
  // shares no factor with a power-of-two block: 4096 % 251 is 80, so a lost or repeated block of
  // 4096 bytes shifts the pattern and the comparison sees it.
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i % 251);
  server.Serve("/plan.dxf", bytes);
  // The target exists beforehand, so the download has to replace a file and not only create one.
  const std::string target = scratch.Write("plan.dxf", "old");
  ASSERT_TRUE(
      DownloadWebFileToLocal(Text(server.Url("/plan.dxf?v=2")), Text(target), false, &message));
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both 100000-byte strings on a
  // mismatch.
  EXPECT_TRUE(kvtest::ReadFile(target) == bytes);
  // The query belongs to the request although the server knows the file by its bare path.
  EXPECT_EQ(server.RequestLines().at(0), "GET /plan.dxf?v=2 HTTP/1.1");

  // The first half has replaced the content, so it is set back before the failing fetch.
  kvtest::WriteFile(target, "old");
  EXPECT_FALSE(
      DownloadWebFileToLocal(Text(server.Url("/none.dxf")), Text(target), false, &message));
  EXPECT_EQ(message, CString(_T("读网络文件数据失败,HTTP_STATUS_FAILED")));
  EXPECT_EQ(kvtest::ReadFile(target), "old");
  // One entry, the target itself: neither the successful nor the failed fetch leaves a partial
  // file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(WebFileTest, UnusableAddressesEndWithTheirMessages) {
  const CString target = Text(scratch.File("x"));
  EXPECT_FALSE(DownloadWebFileToLocal(_T("http://"), target, false, &message));
  EXPECT_EQ(message, CString(_T("AfxParseURL失败:http://")));
  // Plain http to a host no setting lists never leaves the machine.
  EXPECT_FALSE(DownloadWebFileToLocal(_T("http://host.example/a.dxf"), target, false, &message));
  EXPECT_EQ(message, CString(_T("防问网络文件数据出现异常")));
  // An empty host stands for no FTP server. It is set here so that the result does not depend on
  // settings another case left.
  KvNetInitFtp(_T(""), _T(""), _T(""), 0);
  EXPECT_FALSE(DownloadWebFileToLocal(_T("ftp://host.example/a.dxf"), target, false, &message));
  EXPECT_EQ(message, CString(_T("取网络路径失败")));
  // One target served all three attempts, so a single look at the end covers them.
  EXPECT_FALSE(Exists(target));
}

TEST_F(WebFileTest, DownloadIfWebPathTakesOnlyLowerCaseSchemes) {
  server.Serve("/a.dxf", "drawing");
  const std::string target = scratch.File("a.dxf");
  CString upper = Text(server.Url("/a.dxf"));
  // Only the scheme changes; host, port and path stay those of the address that is fetched below,
  // so a refusal can come from nothing but the capitals.
  upper.Replace(_T("http://"), _T("HTTP://"));
  EXPECT_FALSE(DownloadIfWebPath(upper, Text(target), false));
  EXPECT_FALSE(DownloadIfWebPath(Text(scratch.Write("local.dxf", "x")), Text(target), false));
  // Has to stand before the real fetch, which adds a request line of its own.
  EXPECT_EQ(server.RequestLines().size(), 0u);
  ASSERT_TRUE(DownloadIfWebPath(Text(server.Url("/a.dxf")), Text(target), false));
  EXPECT_EQ(kvtest::ReadFile(target), "drawing");
  // The scheme in capitals still counts as an address where the test lower-cases it.
  EXPECT_TRUE(KvIsWebAddress(upper));
}

TEST_F(WebFileTest, TemporaryNamesAreMadeForTheCallerAloneAndKeepTheExtension) {
  // Making a name also creates its file, so each one is noted here for removal at the end.
  std::vector<std::string> made;
  const auto make = [&made](const CString& extension) {
    const CString path = MakeWebTempFileName(extension);
    made.push_back(WinNativePath(path.GetString()));
    return path;
  };
  // The extension is passed without its dot, and the name supplies it.
  const CString first = make(_T("png"));
  EXPECT_EQ(first.Right(4), CString(_T(".png")));
  EXPECT_NE(first.Find(_T("-")), -1);
  // The name is taken at once, empty: a second caller in the same second, in this process or
  // another, gets another file instead of sharing one that either may delete.
  EXPECT_TRUE(Exists(first));
  EXPECT_EQ(std::filesystem::file_size(made.back()), 0u);
  // Asked for while the first file still exists, as two callers at the same moment would.
  const CString second = make(_T("png"));
  EXPECT_NE(second, first);
  EXPECT_TRUE(Exists(second));
  const CString bare = make(CString());
  // The search for a dot begins at the last slash, so a dot in a folder's name does not count.
  EXPECT_EQ(bare.Find(_T('.'), bare.ReverseFind(_T('/'))), -1);
  // The checks above are all EXPECT, which go on after a failure, so this clean-up is reached
  // either way.
  for (const std::string& path : made) std::filesystem::remove(path);
}

TEST_F(WebFileTest, AFailedFetchLeavesNoTemporaryFileBehind) {
  // A temporary folder of the case's own: other programs fill the shared one meanwhile.
  const kvtest::EnvironmentScope temp("TMPDIR", scratch.MakeFolder("tmp"));
  // Read after TMPDIR was changed, so that the folder counted is the one the downloads use.
  const std::string folder = WinTempFolder();
  ASSERT_FALSE(folder.empty());
  const auto count = [&folder] {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
  };
  // Starts as true, so the check below proves that a failed fetch writes false and does not merely
  // leave the flag alone.
  bool isTemp = true;
  EXPECT_TRUE(GetWebFile(Text(server.Url("/missing.png")), isTemp).IsEmpty());
  EXPECT_FALSE(isTemp);
  EXPECT_FALSE(DownloadIfWebPath(Text(server.Url("/missing.dxf")), CString(), false));
  // Covers both calls above: the one that returns a temporary path and the one given an empty
  // target.
  EXPECT_EQ(count(), 0);
}

TEST_F(WebFileTest, AScopedDownloadDeletesOnlyItsOwnTemporaryFile) {
  server.Serve("/mark.png", "picture bytes");
  CString downloaded;
  {
    // The inner block ends the object's life before the file is looked for again; the path is
    // copied out because the object is gone by then. The query must not end up in the extension.
    CDownLoadToTempFile file(Text(server.Url("/mark.png?size=2")));
    ASSERT_TRUE(file.IsTemp());
    downloaded = file.Path();
    EXPECT_EQ(downloaded.Right(4), CString(_T(".png")));
    EXPECT_EQ(kvtest::ReadFile(WinNativePath(downloaded.GetString())), "picture bytes");
  }
  EXPECT_FALSE(Exists(downloaded));
  const std::string local = scratch.Write("menu.mnu", "local");
  {
    // A local path passes through unchanged and is not marked temporary, so the destructor leaves
    // the user's own file in place.
    CDownLoadToTempFile file(Text(local));
    EXPECT_FALSE(file.IsTemp());
    EXPECT_EQ(file.Path(), Text(local));
  }
  EXPECT_EQ(kvtest::ReadFile(local), "local");
  CDownLoadToTempFile missing(Text(server.Url("/none.png")));
  EXPECT_TRUE(missing.Path().IsEmpty());
  EXPECT_FALSE(missing.IsTemp());
}

TEST(WebFileFtpTest, AnFtpAddressUsesTheAccountAndItsPath) {
  if (!kvnettest::HavePyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
  kvtest::TempFolder served("kvftp");
  served.MakeFolder("plans");
  // The length is given because the text ends in a zero byte, where the plain constructor would
  // stop after 8 of the 9 bytes. The zero and the CR LF pairs also show a transfer that treats the
  // file as text.
  served.Write("plans/a.dxf", std::string("0\r\nEOF\r\n\0", 9));
  kvnettest::FtpServer ftp(served.Path(), "drawer", "pw-1");
  ASSERT_NE(ftp.Port(), 0);
  KvNetInitFtp(_T("127.0.0.1"), _T("drawer"), _T("pw-1"), static_cast<INTERNET_PORT>(ftp.Port()));
  CString server, user;
  INTERNET_PORT port = 0;
  KvNetGetFtp(server, user, port);
  EXPECT_EQ(user, CString(_T("drawer")));
  kvtest::TempFolder local("kvwebfile");
  CString message;
  ASSERT_TRUE(DownloadWebFileToLocal(_T("ftp://files.example/plans/a.dxf"),
                                     Text(local.File("a.dxf")), false, &message));
  EXPECT_EQ(kvtest::ReadFile(local.File("a.dxf")), std::string("0\r\nEOF\r\n\0", 9));
  EXPECT_FALSE(DownloadWebFileToLocal(_T("ftp://files.example/plans/none.dxf"),
                                      Text(local.File("b.dxf")), false, &message));
  EXPECT_EQ(message, CString(_T("下载ftp文件失败,文件下载失败")));
  // The settings outlive the case, so they are emptied again for those that follow.
  KvNetInitFtp(_T(""), _T(""), _T(""), 0);
}

}  // namespace
