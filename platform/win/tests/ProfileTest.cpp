#include "platform/win/Profile.h"
#include "platform/win/WinError.h"
#include "platform/win/WinPath.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Profile, PrivateProfileValuesAndLists) {
  kvtest::TempFolder dir;
  std::string file = dir / "app.ini";
  {
    std::ofstream out(file, std::ios::binary);
    out << "; settings\r\n[Main]\r\nName = \"quoted value\"  "
           "\r\nCount=-999999999\r\n\r\n[Other]\nx=1\n";
  }
  char buf[64];
  EXPECT_EQ(GetPrivateProfileStringA("main", "NAME", "def", buf, 64, file.c_str()), 12u);
  EXPECT_STREQ(buf, "quoted value");
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Main", "Count", 5, file.c_str())), -999999999);
  EXPECT_EQ(GetPrivateProfileIntA("Main", "Missing", 5, file.c_str()), 5u);
  EXPECT_EQ(GetPrivateProfileStringA("Main", "Missing", "dflt  ", buf, 64, file.c_str()), 4u);
  EXPECT_STREQ(buf, "dflt");
  EXPECT_EQ(GetPrivateProfileStringA("Main", "Name", "", buf, 6, file.c_str()), 5u);  // cut to fit
  EXPECT_STREQ(buf, "quote");
  // Lists: names separated by terminators, two at the end.
  DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, 64, file.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("Main\0Other\0\0", 12));
  n = GetPrivateProfileStringA("Main", nullptr, "", buf, 64, file.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("Name\0Count\0\0", 12));
  // Cut to fit: still two terminators at the end.
  n = GetPrivateProfileStringA("Main", nullptr, "", buf, 8, file.c_str());
  EXPECT_EQ(n, 6u);
  EXPECT_EQ(std::string(buf, 8), std::string("Name\0C\0\0", 8));
}

TEST(Profile, WritesKeepTheRestOfTheFile) {
  kvtest::TempFolder dir;
  std::wstring file = WinWidePath(dir / "w.ini");
  EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"a", L"1", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"b", L"\x56FE\x5C42", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"s", L"A", L"2", file.c_str()));  // same key, other case
  EXPECT_TRUE(WritePrivateProfileStringW(L"T", L"x", L"y", file.c_str()));
  EXPECT_EQ(slurp(dir / "w.ini"), "[S]\r\na=2\r\nb=\xE5\x9B\xBE\xE5\xB1\x82\r\n[T]\r\nx=y\r\n");
  wchar_t buf[16];
  GetPrivateProfileStringW(L"S", L"b", L"", buf, 16, file.c_str());
  EXPECT_STREQ(buf, L"\x56FE\x5C42");
  EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"a", nullptr, file.c_str()));  // removes the key
  EXPECT_TRUE(
      WritePrivateProfileStringW(L"T", nullptr, nullptr, file.c_str()));  // removes the section
  EXPECT_EQ(slurp(dir / "w.ini"), "[S]\r\nb=\xE5\x9B\xBE\xE5\xB1\x82\r\n");
  // Text that would break the file's lines is refused and changes nothing.
  EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"c", L"two\nlines", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringW(L"S]", L"c", L"v", file.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k=v", L"v", file.c_str()));
  EXPECT_EQ(slurp(dir / "w.ini"), "[S]\r\nb=\xE5\x9B\xBE\xE5\xB1\x82\r\n");
}

// A key that would read back as a section header or a comment is refused, leaving the file
// as it was, so the next write cannot land in a section nobody asked for.
TEST(Profile, KeysThatReadAsHeadersOrCommentsAreRefused) {
  kvtest::TempFolder dir;
  std::string file = dir / "k.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("S", "a", "1", file.c_str()));
  const std::string before = slurp(file);
  for (const char* key : {"[x", "  [x]", ";x", "\t;x"}) {
    SCOPED_TRACE(key);
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringA("S", key, "v", file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(WritePrivateProfileStringA("S", key, nullptr, file.c_str()));
    EXPECT_EQ(slurp(file), before);
    EXPECT_TRUE(WritePrivateProfileStringA("S", "a", "2", file.c_str()));
    char buf[8];
    GetPrivateProfileStringA("S", "a", "", buf, 8, file.c_str());
    EXPECT_STREQ(buf, "2");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "a", "1", file.c_str()));
  }
  WinSetProfilePath(file);
  EXPECT_FALSE(WinWriteProfileString(L"S", L"[y", L"v"));
  EXPECT_FALSE(WinWriteProfileInt(L"S", L";y", 3));
  WinSetProfilePath("");
  EXPECT_EQ(slurp(file), before);
  // Such characters later in a key are ordinary.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "a;b[c", "v", file.c_str()));
  char buf[8];
  GetPrivateProfileStringA("S", "a;b[c", "", buf, 8, file.c_str());
  EXPECT_STREQ(buf, "v");
}

// A write keeps the byte-order mark the file began with, so no line behind it changes meaning.
TEST(Profile, WritesKeepTheByteOrderMark) {
  kvtest::TempFolder dir;
  std::string file = dir / "bom.ini";
  const std::string bom = "\xEF\xBB\xBF";
  {
    // Behind the mark a second one: the first line is no section header.
    std::ofstream out(file, std::ios::binary);
    out << bom << bom << "[MAIN]\nCOUNT=3\n";
  }
  ASSERT_TRUE(WritePrivateProfileStringA("main", "count", "7", file.c_str()));
  char buf[8];
  GetPrivateProfileStringA("main", "count", "", buf, 8, file.c_str());
  EXPECT_STREQ(buf, "7");
  EXPECT_EQ(slurp(file), bom + bom + "[MAIN]\r\nCOUNT=3\r\n[main]\r\ncount=7\r\n");
}

TEST(Profile, ApplicationProfileSeesChangesAndSurvivesConcurrentWriters) {
  kvtest::TempFolder dir;
  WinSetProfilePath(dir / "sub/profile.ini");  // folders are made on the first write
  EXPECT_EQ(WinGetProfileInt(L"Software\\KvCloud\\List", L"Sel", 7), 7);
  EXPECT_TRUE(WinWriteProfileInt(L"Software\\KvCloud\\List", L"Sel", 3));
  EXPECT_EQ(WinGetProfileInt(L"Software\\KvCloud\\List", L"Sel", 7), 3);
  // Another writer changes the file: the next read sees it.
  {
    std::ofstream out(dir / "sub/profile.ini", std::ios::binary);
    out << "[Software\\KvCloud\\List]\r\nSel=9\r\n";
  }
  EXPECT_EQ(WinGetProfileInt(L"Software\\KvCloud\\List", L"Sel", 7), 9);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < 10; ++i) WinWriteProfileInt(L"Count", L"k" + std::to_wstring(t), i);
    });
  for (auto& w : writers) w.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(WinGetProfileInt(L"Count", L"k" + std::to_wstring(t), -1), 9);
  EXPECT_EQ(WinGetProfileString(L"Count", L"none", L"d"), L"d");
  WinSetProfilePath("");
}

}  // namespace
