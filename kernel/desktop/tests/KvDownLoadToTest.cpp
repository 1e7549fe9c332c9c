// Fetching a named file into a fresh temporary file or into a chosen path that must not exist,
// and the encoding of names for addresses.
#include "kernel/desktop/KvDownLoadTo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/WinPath.h"

namespace {

CString Text(const std::string& ascii) { return CString(ascii.c_str()); }
std::string Native(const CString& path) { return WinNativePath(path.GetString()); }

TEST(KvDownLoadTo, FetchesIntoATemporaryFileOrIntoAFreePathOnly) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/web/a.dwg", "drawing bytes");
  const CString fetched = KvT::DownLoad2(Text(server.Url("/web/a.dwg")));
  ASSERT_FALSE(fetched.IsEmpty());
  EXPECT_EQ(kvtest::ReadFile(Native(fetched)), "drawing bytes");
  std::filesystem::remove(Native(fetched));
  EXPECT_TRUE(KvT::DownLoad2(Text(server.Url("/web/missing.dwg"))).IsEmpty());

  kvtest::TempFolder folder("KvDownLoadTo");
  const CString target = Text(folder / "font.shx");
  ASSERT_TRUE(KvT::DownLoad3(Text(server.Url("/web/a.dwg")), target));
  EXPECT_EQ(kvtest::ReadFile(Native(target)), "drawing bytes");
  // An existing file stays as it is, whatever the server gives.
  server.Serve("/web/a.dwg", "other bytes");
  EXPECT_FALSE(KvT::DownLoad3(Text(server.Url("/web/a.dwg")), target));
  EXPECT_EQ(kvtest::ReadFile(Native(target)), "drawing bytes");
  // A failed transfer leaves nothing at the path.
  const CString missing = Text(folder / "missing.shx");
  EXPECT_FALSE(KvT::DownLoad3(Text(server.Url("/web/missing.shx")), missing));
  EXPECT_FALSE(std::filesystem::exists(Native(missing)));
  EXPECT_FALSE(KvT::DownLoad3(Text(server.Url("/web/a.dwg")), CString()));
}

TEST(KvDownLoadTo, EncodesEveryByteButTheUnreservedOnes) {
  struct Row {
    const TCHAR* text;
    const char* encoded;
  };
  const Row rows[] = {
      {_T("txt.shx"), "txt.shx"},
      {_T("a b+c.shx"), "a%20b%2Bc.shx"},
      {_T("../x?y#z&w=%"), "..%2Fx%3Fy%23z%26w%3D%25"},
      {_T("A-Z_0~9"), "A-Z_0~9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.encoded);
    EXPECT_EQ(KvT::UrlEncode(row.text), Text(row.encoded));
  }
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(KvT::UrlEncode(L"\x5B57.shx"), Text("%E5%AD%97.shx"));
#endif
}

}  // namespace
