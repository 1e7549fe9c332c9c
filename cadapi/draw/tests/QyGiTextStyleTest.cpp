// The text style for drawing: defaults from the kernel's font manager, the values it is given,
// the TrueType face switch, measuring, and the viewport linetype scale scope.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"

namespace {

TEST(GiTextStyle, DefaultsNameTheKernelsDefaultFonts) {
  const QyGiTextStyle style;
  EXPECT_EQ(CString(style.fileName()), CString(KvShxFilesManage::GetDefTxtShx().c_str()));
  EXPECT_EQ(CString(style.bigFontFileName()), CString(KvShxFilesManage::GetDefBigTxtShx().c_str()));
  EXPECT_FALSE(CString(style.fileName()).IsEmpty());
  EXPECT_EQ(style.textSize(), 1.0);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.trackingPercent(), 1.0);
  EXPECT_FALSE(style.isBackward() || style.isUpsideDown() || style.isVertical() ||
               style.isUnderlined() || style.isOverlined());
  LPCTSTR face = nullptr;
  bool bold = true, italic = true;
  int charset = 9, pitch = 9;
  EXPECT_EQ(style.font(face, bold, italic, charset, pitch), 0);
  EXPECT_EQ(CString(face), CString(_T("")));
  EXPECT_FALSE(bold || italic);
  EXPECT_EQ(charset, 0);
  EXPECT_EQ(pitch, 0);
  EXPECT_EQ(style.loadStyleRec(), 0);
}

TEST(GiTextStyle, TheFullConstructorStoresItsValuesInOrder) {
  const QyGiTextStyle style(_T("romans.shx"), _T("hztxt.shx"), 2.5, 0.8, 0.25, 1.5, true, false,
                            true, true, false, _T("ignored"));
  EXPECT_EQ(CString(style.fileName()), CString(_T("romans.shx")));
  EXPECT_EQ(CString(style.bigFontFileName()), CString(_T("hztxt.shx")));
  EXPECT_EQ(style.textSize(), 2.5);
  EXPECT_EQ(style.xScale(), 0.8);
  EXPECT_EQ(style.obliquingAngle(), 0.25);
  EXPECT_EQ(style.trackingPercent(), 1.5);
  EXPECT_TRUE(style.isBackward());
  EXPECT_FALSE(style.isUpsideDown());
  EXPECT_TRUE(style.isVertical());
  EXPECT_TRUE(style.isOverlined());
  EXPECT_FALSE(style.isUnderlined());
}

TEST(GiTextStyle, SettersStoreUnchangedAndAnEmptyFaceReturnsToShx) {
  QyGiTextStyle style;
  style.setTextSize(-3.0);
  style.setXScale(0.0);
  style.setUpsideDown(true);
  style.setFileName(nullptr);
  EXPECT_EQ(style.textSize(), -3.0);
  EXPECT_EQ(style.xScale(), 0.0);
  EXPECT_TRUE(style.isUpsideDown());
  EXPECT_EQ(CString(style.fileName()), CString(_T("")));

  EXPECT_EQ(style.setFont(_T("DejaVu Sans"), true, true, 134, 2), 0);
  LPCTSTR face = nullptr;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(face, bold, italic, charset, pitch);
  EXPECT_EQ(CString(face), CString(_T("DejaVu Sans")));
  EXPECT_TRUE(bold && italic);
  EXPECT_EQ(charset, 134);
  EXPECT_EQ(pitch, 2);
  style.setFont(_T(""), false, false, 0, 0);
  style.font(face, bold, italic, charset, pitch);
  EXPECT_EQ(CString(face), CString(_T("")));
}

TEST(GiTextStyle, ExtentsMeasureWithTheStylesFontsAtItsSize) {
  FontManagerScope fonts;
  QyGiTextStyle style;
  style.setTextSize(2.0);
  style.setXScale(0.5);
  const QyGePoint2d empty = style.extents(_T(""));
  EXPECT_EQ(empty.x, 0.0);
  EXPECT_EQ(empty.y, 2.0);
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  const double expected = manager->ComputeShxTextWidth("AB", 0, 0, 2.0, 0.5);
  const QyGePoint2d ab = style.extents(_T("AB"));
  EXPECT_DOUBLE_EQ(ab.x, expected);
  EXPECT_EQ(ab.y, 2.0);
  // Twice the width factor, twice the width.
  style.setXScale(1.0);
  EXPECT_DOUBLE_EQ(style.extents(_T("AB")).x, 2.0 * expected);
}

TEST(GiTextStyle, ViewportLinetypeScaleHoldsForTheScope) {
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  EXPECT_EQ(traits.ViewportLinetypeScale(), -1.0);
  {
    KvSetViewPortLinetypeSclae scope(&traits, 4.0);
    EXPECT_EQ(traits.ViewportLinetypeScale(), 4.0);
  }
  EXPECT_EQ(traits.ViewportLinetypeScale(), -1.0);
}

}  // namespace
