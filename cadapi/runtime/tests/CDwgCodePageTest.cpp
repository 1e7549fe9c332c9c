// DWG code-page names: the table, its fall-back, and a conversion of a sample through iconv
// for every name; also the planar extents.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "cadapi/runtime/CDwgCodePage.h"
#include "cadapi/runtime/KvDbGlobal.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "platform/win/CodePage.h"

namespace {

// Converts text from UTF-8 into the code page and back through iconv; the result.
std::string RoundTrip(const char* iconvName, const std::string& utf8) {
  auto convert = [](const char* to, const char* from, const std::string& in, bool& ok) {
    iconv_t h = iconv_open(to, from);
    if (h == reinterpret_cast<iconv_t>(-1)) {
      ok = false;
      return std::string();
    }
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    ok = iconv(h, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) &&
         iconv(h, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);  // held back
    iconv_close(h);
    out.resize(out.size() - dstLeft);
    return out;
  };
  bool ok = true;
  const std::string encoded = convert(iconvName, "UTF-8", utf8, ok);
  if (!ok) return "<encode failed>";
  const std::string back = convert("UTF-8", iconvName, encoded, ok);
  return ok ? back : "<decode failed>";
}

TEST(CDwgCodePage, EveryNameConvertsASampleThroughIconv) {
  int count = 0;
  const TCHAR* const* names = CDwgCodePage::Names(count);
  ASSERT_EQ(count, 45);
  EXPECT_EQ(CDwgCodePage::Get().Map().size(), 45u);
  for (int i = 0; i < count; ++i) {
    const CString name(names[i]);
    SCOPED_TRACE(CStringA(name).GetString());
    const int32_t codePage = CDwgCodePage::Get().Find(name);
    const char* iconvName = WinCodePageName(static_cast<UINT>(codePage));
    ASSERT_NE(iconvName, nullptr) << codePage;
    EXPECT_EQ(RoundTrip(iconvName, "Kv draw 52 (A-z)"), "Kv draw 52 (A-z)");
  }
  // A character outside ASCII in the pages that hold one.
  struct Row {
    int32_t codePage;
    const char* utf8;
  };
  const Row rows[] = {{936, "图层"},       {950, "圖層"},  {932, "レイヤ"},  {949, "레이어"},
                      {1361, "레이어"},    {1251, "Слой"}, {1253, "Στρώμα"}, {1200, "图层"},
                      {28592, "Vrstva č"}, {10001, "é"},   {1255, "שכבה"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.codePage);
    const char* iconvName = WinCodePageName(static_cast<UINT>(row.codePage));
    ASSERT_NE(iconvName, nullptr);
    EXPECT_EQ(RoundTrip(iconvName, row.utf8), row.utf8);
  }
}

TEST(CDwgCodePage, LookUps) {
  const CDwgCodePage& table = CDwgCodePage::Get();
  EXPECT_EQ(table.Find(CString(_T("big5"))), 950);
  EXPECT_EQ(table.Find(CString(_T("iso8859_8"))), 1255);
  EXPECT_EQ(table.Find(CString(_T("mac-roman"))), 10001);
  EXPECT_EQ(table.Find(CString(_T("no such page"))), 936);
  EXPECT_EQ(table.Find(CString(_T("BIG5"))), 936);  // keys are exact
}

TEST(QyDbExtents, PlanarArithmetic) {
  QyDbExtents e;
  EXPECT_FALSE(e.IsValid());
  EXPECT_EQ(e.minPoint(), QyGePoint3d(0, 0, 0));
  EXPECT_EQ(e.maxPoint(), QyGePoint3d(-1, -1, 0));
  e.addPoint(QyGePoint3d(2, 3, 9));
  EXPECT_TRUE(e.IsValid());
  EXPECT_EQ(e.minPoint(), QyGePoint3d(2, 3, 0));
  EXPECT_EQ(e.maxPoint(), QyGePoint3d(2, 3, 0));
  e.addExt(QyDbExtents());
  EXPECT_EQ(e.maxPoint(), QyGePoint3d(2, 3, 0));
  e.addExt(QyDbExtents(QyGePoint3d(5, -1, 7), QyGePoint3d(4, 8, 9)));
  EXPECT_EQ(e.minPoint(), QyGePoint3d(2, -1, 0));
  EXPECT_EQ(e.maxPoint(), QyGePoint3d(5, 8, 0));
  const QyDbExtents corners(QyGePoint3d(3, 1, 5), QyGePoint3d(1, 2, 6));
  EXPECT_EQ(corners.minPoint(), QyGePoint3d(1, 1, 0));
  EXPECT_EQ(corners.maxPoint(), QyGePoint3d(3, 2, 0));
  EXPECT_TRUE(corners.IsValid());
}

}  // namespace

namespace {

bool ShiftedUcs(QyGeMatrix3d& ucs) {
  ucs = QyGeMatrix3d::translation(QyGeVector3d(1, 2, 3));
  return true;
}

TEST(KvDbGlobal, PointsBetweenWorldAndUcs) {
  double p[3] = {10, 20, 30};
  double q[3] = {0, 0, 0};
  EXPECT_TRUE(Kv::qydbWcs2Ucs(p, q, false));  // no active document: unchanged
  EXPECT_EQ(q[2], 30);
  Kv::SetUcsMatrixSource(&ShiftedUcs);
  EXPECT_TRUE(Kv::qydbWcs2Ucs(p, q, false));
  EXPECT_EQ(q[0], 9);
  EXPECT_EQ(q[2], 27);
  EXPECT_TRUE(Kv::qydbUcs2Wcs(q, q, true));  // in place
  EXPECT_EQ(q[1], 20);
  Kv::SetUcsMatrixSource(nullptr);
  // No application object in a headless process: no host window either.
  EXPECT_EQ(Kv::qyedGetAcadWinApp(), nullptr);
  EXPECT_EQ(Kv::qyedGetAcadFrame(), nullptr);
  EXPECT_EQ(Kv::qdsw_acadMainWnd(), nullptr);
  EXPECT_EQ(Kv::qyedGetAcadDoc(), nullptr);
  EXPECT_EQ(Kv::qdsw_acadDocWnd(), nullptr);
  EXPECT_EQ(Kv::qyedSetCurrentView(nullptr, nullptr), Qycore::eInvalidInput);
}

}  // namespace
