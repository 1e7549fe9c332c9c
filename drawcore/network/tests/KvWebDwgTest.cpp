// Drawings opened from web addresses through a recording reader: the temporary name's
// extension, the folder handed on, the document's name and the temporary file gone afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawcore/network/KvWebDwg.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace {

// Converts explicitly from UTF-8, so the result does not depend on the ANSI code page.
CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// The lists grow with each Open within a test, so their sizes show whether a callback ran and
// back() is the latest call.
class WebDwgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0);
    server.Serve("/plans/a.dwg", "0\nSECTION\n");
    server.Serve("/plans/b.png", "picture");
  }
  // Opens the address with a reader that answers `result` and records what it was given.
  bool Open(const CString& address, int result) {
    return OpenWebDwgFile(
        address, message,
        [&](const CString& path, const CString& folder) {
          paths.push_back(path);
          folders.push_back(folder);
          // The content must be read inside the callback, because the temporary file is deleted
          // before OpenWebDwgFile returns.
          contents.push_back(kvtest::ReadFile(WinNativePath(path.GetString())));
          return result;
        },
        [&](const CString& name) { names.push_back(name); });
  }
  bool Gone(const CString& path) {
    return !std::filesystem::exists(WinNativePath(path.GetString()));
  }

  kvtest::LoopbackHttpServer server;
  CString message;
  std::vector<CString> paths, folders, names;
  std::vector<std::string> contents;
};

TEST_F(WebDwgTest, ADrawingWithAQueryDownloadsUnderTheTemporaryExtensionAndIsDeletedAfter) {
  CString address = Text(server.Url("/plans/a.dwg?token=1"));
  address.Replace(_T("http://"), _T("HTTP://"));  // the scheme's case does not matter here
  ASSERT_TRUE(Open(address, 1));
  ASSERT_EQ(paths.size(), 1u);
  // The nine characters "..~kvtmp~" replace the drawing's own extension, so neither ".dwg" nor the
  // query is left at the end of the name.
  EXPECT_EQ(paths[0].Right(9), CString(_T("..~kvtmp~")));
  EXPECT_EQ(contents[0], "0\nSECTION\n");
  CString folder = Text(server.Url("/plans/"));
  folder.Replace(_T("http://"), _T("HTTP://"));
  // The folder is the address up to its last slash, without file name and query and with the
  // scheme's case kept. The document's name is the whole address, query included.
  EXPECT_EQ(folders[0], folder);
  EXPECT_EQ(names, std::vector<CString>{address});
  EXPECT_TRUE(Gone(paths[0]));
}

TEST_F(WebDwgTest, APictureKeepsItsExtensionAndAFailedReadNamesTheDocumentAndDeletesTheFile) {
  const CString address = Text(server.Url("/plans/b.png?x=2"));
  EXPECT_FALSE(Open(address, 0));
  ASSERT_EQ(paths.size(), 1u);
  // The query "?x=2" is cut off before the extension is taken.
  EXPECT_EQ(paths[0].Right(4), CString(_T(".png")));
  CString expected;
  expected.Format(_T("网址:%s上的文件错误，不能被打开，可能是服务器需要账号登陆验证"),
                  address.GetString());
  EXPECT_EQ(message, expected);
  // The name is handed on although the reader answered 0, so a failed read still names the
  // document.
  EXPECT_EQ(names, std::vector<CString>{address});
  EXPECT_TRUE(Gone(paths[0]));
}

TEST_F(WebDwgTest, LocalEmptyAndMissingDrawings) {
  EXPECT_TRUE(Open(_T("/work/plans/a.dxf"), 1));
  EXPECT_EQ(paths.back(), CString(_T("/work/plans/a.dxf")));
  // A local path goes to the reader unchanged and with an empty folder.
  EXPECT_TRUE(folders.back().IsEmpty());
  EXPECT_FALSE(Open(CString(), 0));
  EXPECT_EQ(message, CString(_T("路径字符串为空")));
  // The empty path still reaches the reader, which accounts for the second entry in paths. The
  // missing drawing fails at the download and adds none.
  EXPECT_TRUE(paths.back().IsEmpty());
  EXPECT_FALSE(Open(Text(server.Url("/plans/none.dwg")), 1));
  EXPECT_EQ(message, CString(_T("读网络文件数据失败,HTTP_STATUS_FAILED")));
  EXPECT_EQ(paths.size(), 2u);  // never read
  // None of the three gives the document a name: not the local drawing that opened, nor the empty
  // path, nor the failed download.
  EXPECT_TRUE(names.empty());
}

}  // namespace
