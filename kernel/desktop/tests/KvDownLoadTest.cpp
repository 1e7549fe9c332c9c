// Fetching files from web addresses: only http and https, into fresh temporary files that are
// removed again when the transfer fails; and the address cut down for logs and file names.
#include "kernel/desktop/KvDownLoad.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

CString Text(const std::string& ascii) { return CString(ascii.c_str()); }
std::string Native(const CString& path) { return WinNativePath(path.GetString()); }
CString TemporaryFolder() {
  TCHAR buffer[4096] = {};
  const DWORD n = ::GetTempPath(4096, buffer);
  return CString(buffer, static_cast<int>(n));
}

// The fetched files of this process now in the temporary folder.
int FetchedFiles() {
  const std::string prefix = "KvDownLoad" + std::to_string(::getpid()) + "-";
  int count = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Native(TemporaryFolder()), ignored))
    count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

TEST(KvDownLoad, FetchesTheBodyIntoAPrivateFileWithTheNamesExtension) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  const std::string body("\x89PNG\r\n\x1a\n and more", 18);
  server.Serve("/pictures/plan.PNG", body);
  CString local;
  ASSERT_TRUE(KvT::DownLoad(Text(server.Url("/pictures/plan.PNG?token=abc")), local));
  EXPECT_EQ(server.Requests("/pictures/plan.PNG"), 1);
  EXPECT_EQ(local.Right(4), CString(_T(".PNG")));
  EXPECT_EQ(kvtest::ReadFile(Native(local)), body);
  struct stat info {};
  ASSERT_EQ(::stat(Native(local).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  CString again;
  ASSERT_TRUE(KvT::DownLoad(Text(server.Url("/pictures/plan.PNG")), again));
  EXPECT_NE(again, local);  // every fetch makes a file of its own
  EXPECT_EQ(server.Requests("/pictures/plan.PNG"), 2);
  std::filesystem::remove(Native(local));
  std::filesystem::remove(Native(again));
}

TEST(KvDownLoad, FollowsRedirectionsOnlyToWebAddresses) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/a.png", "picture bytes");
  server.Serve("/moved.png", "", 302, "Location: " + server.Url("/a.png") + "\r\n");
  server.Serve("/local.png", "", 302, "Location: file:///etc/hostname\r\n");
  CString local;
  ASSERT_TRUE(KvT::DownLoad(Text(server.Url("/moved.png")), local));
  EXPECT_EQ(kvtest::ReadFile(Native(local)), "picture bytes");
  std::filesystem::remove(Native(local));
  const int before = FetchedFiles();
  CString refused = _T("unchanged");
  EXPECT_FALSE(KvT::DownLoad(Text(server.Url("/local.png")), refused));
  EXPECT_EQ(refused, CString(_T("unchanged")));
  EXPECT_EQ(FetchedFiles(), before);
}

// Anything but an http or https address is refused before any transfer; a failed transfer
// leaves no file behind.
TEST(KvDownLoad, RefusalsAndFailuresLeaveNothing) {
  kvtest::LoopbackHttpServer server;
  server.Serve("/a.png", "picture bytes");
  server.Serve("/gone.png", "no", 500);
  const std::string port = std::to_string(server.Port());
  const std::string refused[] = {
      "ftp://127.0.0.1:" + port + "/a.png",
      "file:///etc/hostname",
      "127.0.0.1:" + port + "/a.png",
      "",
      "httpx://127.0.0.1:" + port + "/a.png",
      server.Url("/missing.png"),
      server.Url("/gone.png"),
      "http://127.0.0.1:1/a.png",
  };
  const int before = FetchedFiles();
  for (const std::string& address : refused) {
    SCOPED_TRACE(address);
    CString local = _T("unchanged");
    EXPECT_FALSE(KvT::DownLoad(Text(address), local));
    EXPECT_EQ(local, CString(_T("unchanged")));
  }
  EXPECT_EQ(server.Requests("/a.png"), 0);
  EXPECT_EQ(FetchedFiles(), before);
}

// Temporary files are made at once, private, and never twice under one name.
TEST(KvDownLoad, TemporaryFilesAreNewAndPrivate) {
  const CString first = KvT::GetTmpFileNameEx(_T("KvImageMark"));
  const CString second = KvT::GetTmpFileNameEx(_T("KvImageMark"));
  ASSERT_FALSE(first.IsEmpty());
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_NE(first, second);
  for (const CString& path : {first, second}) {
    EXPECT_EQ(path.Find(TemporaryFolder() + _T("KvImageMark")), 0);
    struct stat info {};
    ASSERT_EQ(::stat(Native(path).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);
    std::filesystem::remove(Native(path));
  }
}

TEST(KvDownLoad, AddressesAreCutDownForLogsAndFileNames) {
  struct Row {
    const char* address;
    const char* forLog;
    const char* fileName;
  };
  const Row rows[] = {
      {"http://host/a/b.png", "http://host/a/b.png", "b.png"},
      {"https://user:secret@host:8080/a/b.png?token=1#x", "https://host:8080/a/b.png", "b.png"},
      {"http://host/dir/?name=c.png", "http://host/dir/", ""},
      {"http://host", "http://host", ""},
      {"http://host/a/..", "http://host/a/..", ""},
      {"http://host/a/x\\..\\y.png", "http://host/a/x\\..\\y.png", ""},
      {"http://me@host/p@q.png", "http://host/p@q.png", "p@q.png"},
      {"HTTPS://HOST/Q.JPG#frag", "HTTPS://HOST/Q.JPG", "Q.JPG"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(KvT::WebPathForLog(Text(row.address)), Text(row.forLog));
    EXPECT_EQ(KvT::WebPathFileName(Text(row.address)), Text(row.fileName));
  }
}

TEST(KvDownLoad, AWebPathIsAnHttpOrHttpsAddressOfSomething) {
  struct Row {
    const char* path;
    bool web;
  };
  const Row rows[] = {
      {"HTTP://a/b", true},      {"https://a/b", true}, {"http://host", true},
      {"hTtPs://h/x.png", true}, {"http://", false},    {"https://", false},
      {"http:/a/b", false},      {"ftp://a/b", false},  {"file:///tmp/a", false},
      {"/tmp/http://a", false},  {" http://a", false},  {"", false},
      {"C:\\a\\b.dwg", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(KvT::IsWebPath(Text(row.path)), row.web);
  }
}

}  // namespace
