// Display names after a language load, the own format's magic test and the code-page
// conversions of the global API.
#include "cadapi/global/KvGlobalModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyRxClass.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/KvFileModules.h"
#include "kernel/desktop/KvLanguage.h"
#endif

namespace {

#ifndef KV_SERVER_FAMILY
class English : public IKvLanguageSource {
 public:
  bool GetLanguageString(const char* key, CStringW& text) override {
    if (std::strcmp(key, "ID_ARX_LINE") == 0)
      text = L"Line";
    else if (std::strcmp(key, "ID_ARX_kRed") == 0)
      text = L"Red";
    else if (std::strcmp(key, "ID_ARX_CIRCLE") == 0)
      text = L"";  // no text: name kept
    else
      return false;
    return true;
  }
  CStringW GetLanguage() override { return L"en"; }
};

TEST(KvGlobalModule, LanguageRefreshRenamesClassesThatHaveATextOnly) {
  Kv::InitArx(0, nullptr);
  const CString circle(QyDbCircle::desc()->App());
  English english;
  Kv::SetLanguageSource(&english);
  Kv::upArxLanguage();
  Kv::SetLanguageSource(nullptr);
  EXPECT_EQ(CString(QyDbLine::desc()->App()), CString(_T("Line")));
  EXPECT_EQ(CString(QyDbCircle::desc()->App()), circle);
  EXPECT_EQ(ArxData::Get().colorNames[1], CString(_T("Red")));
  Kv::upArxLanguage();  // without a language the colour names go back to their defaults
  EXPECT_EQ(ArxData::Get().colorNames[1], CString(CStringW(L"红")));
  QyDbLine::desc()->setAppName(CString(CStringW(L"直线")));
}

TEST(KvGlobalModule, OwnFormatMagicInBuffersAndFiles) {
  unsigned char head[80] = {};
  const char16_t magic[] = u"KvDraw File";
  for (int i = 0; i < 11; ++i) {
    head[2 * i] = static_cast<unsigned char>(magic[i] & 0xFF);
    head[2 * i + 1] = static_cast<unsigned char>(magic[i] >> 8);
  }
  EXPECT_FALSE(Kv::IsKvgFile(head, 64));  // a buffer must be longer than 64 bytes
  EXPECT_TRUE(Kv::IsKvgFile(head, 65));
  head[22] = 'x';  // no zero unit after the text
  EXPECT_FALSE(Kv::IsKvgFile(head, 80));
  head[22] = 0;
  const std::string base = ::testing::TempDir() + "kv_magic_" + std::to_string(::getpid());
  for (int size : {63, 64}) {
    const std::string path = base + "_" + std::to_string(size) + ".kvg";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head), size);
    EXPECT_EQ(Kv::IsKvgFile(CString(CStringA(path.c_str()))), size == 64) << size;
    std::remove(path.c_str());
  }
  EXPECT_FALSE(Kv::IsKvgFile(CString(CStringA((base + "_missing").c_str()))));
}
// The text zbarimg reads from a symbol handed out row by row, drawn 4 pixels a module with 4
// light modules round it; empty without zbar-tools.
std::string DecodeRows(const unsigned char* modules, int width, int stride) {
  const int quiet = 4, scale = 4, size = (width + 2 * quiet) * scale;
  const std::string path =
      ::testing::TempDir() + "kv_qrencode_" + std::to_string(::getpid()) + ".pgm";
  {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << size << " " << size << "\n255\n";
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const int c = x / scale - quiet, r = y / scale - quiet;
        const bool dark = c >= 0 && r >= 0 && c < width && r < width && modules[r * stride + c];
        out.put(static_cast<char>(dark ? 0 : 255));
      }
    }
  }
  std::string text;
  if (FILE* pipe = popen(("/usr/bin/zbarimg --raw -q " + path + " 2>/dev/null").c_str(), "r")) {
    char buffer[1024];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
  }
  std::remove(path.c_str());
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(KvGlobalModule, QrSymbolsComeOutRowByRowAndDecode) {
  unsigned char* modules = reinterpret_cast<unsigned char*>(1);
  int width = 9, stride = 0;
  EXPECT_FALSE(Kv::QREncode(CString(), false, modules, width, stride));
  EXPECT_EQ(modules, nullptr);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(stride, 177);
  ASSERT_TRUE(Kv::QREncode(CString(_T("abc")), false, modules, width, stride));
  EXPECT_EQ(width, 21);
  EXPECT_EQ(stride, 177);
  // Rows: the top-left finder's top row is dark across, its second row dark only at its ends.
  for (int c = 0; c < 7; ++c) EXPECT_EQ(modules[c], 1) << c;
  EXPECT_EQ(modules[177 + 1], 0);
  EXPECT_EQ(modules[177 * 20], 1);      // the bottom-left finder
  EXPECT_EQ(modules[13 * 177 + 8], 1);  // the dark module: row 13, column 8 in version 1
  const bool zbar = access("/usr/bin/zbarimg", X_OK) == 0;
  if (zbar) {
    EXPECT_EQ(DecodeRows(modules, width, stride), "abc");
  }
  std::free(modules);
  const CString chinese(CStringW(L"中文测试"));
  ASSERT_TRUE(Kv::QREncode(chinese, false, modules, width, stride));
  if (zbar) {
    EXPECT_EQ(DecodeRows(modules, width, stride),
              std::string("\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95"));
  }
  std::free(modules);
  ASSERT_TRUE(Kv::QREncode(CString(_T("HTTP://KV/12345")), true, modules, width, stride));
  if (zbar) {
    EXPECT_EQ(DecodeRows(modules, width, stride), "HTTP://KV/12345");
  }
  std::free(modules);
  if (!zbar) GTEST_SKIP() << "zbar-tools is missing: the symbols were not read back";
}

TEST(KvGlobalModule, CodePageConversionsForwardToTheBaseLibrary) {
  char* utf8 = nullptr;
  int length = 0;
  const char gb[] = "\xD6\xD0\xCE\xC4";  // two characters in code page 936
  Kv::GB2312ToUTF_8(utf8, gb, 4, &length);
  ASSERT_NE(utf8, nullptr);
  EXPECT_EQ(std::string(utf8, length), std::string("\xE4\xB8\xAD\xE6\x96\x87"));
  std::string back;
  Kv::UTF_8ToGB2312(back, utf8, length);
  EXPECT_EQ(back, std::string(gb));
  delete[] utf8;
  wchar_t wide = 0;
  Kv::Gb2312ToUnicode(&wide, gb);
  EXPECT_EQ(wide, L'\x4E2D');
  char pair[2] = {0, 0};
  Kv::UnicodeToGB2312(pair, L'\x6587');
  EXPECT_EQ(std::string(pair, 2), std::string("\xCE\xC4"));
}
#endif

}  // namespace
