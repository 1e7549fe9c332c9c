// The extents of single-line texts: SHX widths and TrueType advances.
#include <gtest/gtest.h>

#include <memory>

#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/text/KvTextWidth.h"
#include "kernel/text/KvTrueTypeMetrics.h"
#include "kernel/text/tests/TextTestFonts.h"

namespace {

using H = GraphUnitOpt::TextHorzMode;
using V = GraphUnitOpt::TextVertMode;

// The box of a left-aligned, unrotated text at (1, 2).
KvExtents Box(const char* text, const char* face, double height, double k, int64_t font = 0,
              int64_t big = 0, bool bold = false) {
  // Starts from default extents, and the call's result is dropped, so a caller sees a failed
  // measurement only through the box.
  KvExtents e;
  KvT::CalcTextWidth(e, QyGePoint3d(1.0, 2.0, 0.0), QyGeVector3d(0, 0, 1), 0.0, height, k, 0.0,
                     text, false, false, false, H(0), V(0), font, big, nullptr, face, bold, false,
                     0, 0);
  return e;
}

// The insertion x of 1.0 is in both corners and cancels out, leaving the text's own width.
double Width(const KvExtents& e) { return e.maxPoint().x - e.minPoint().x; }

// With no text, the insertion point (1, 2) is merged into the box: the minimum moves from (5, 5)
// to (1, 2) while the maximum x stays 6. A null text pointer counts as empty.
TEST(CalcTextWidthTest, EmptyTextOnlyGrowsTheExtents) {
  KvExtents e(QyGePoint2d(5, 5), QyGePoint2d(6, 6));
  KvT::CalcTextWidth(e, QyGePoint3d(1.0, 2.0, 0.0), QyGeVector3d(0, 0, 1), 0.0, 2.0, 1.0, 0.0,
                     nullptr, false, false, false, H(0), V(0), 0, 0, nullptr, nullptr, false, false,
                     0, 0);
  EXPECT_DOUBLE_EQ(e.minPoint().x, 1.0);
  EXPECT_DOUBLE_EQ(e.minPoint().y, 2.0);
  EXPECT_DOUBLE_EQ(e.maxPoint().x, 6.0);
}

TEST(CalcTextWidthTest, ShxTextReplacesTheExtentsWithItsBox) {
  // Must be built before the ids are read, since its constructor loads the fonts.
  texttest::TextFonts fonts;
  const int64_t t = fonts.Ids().text, b = fonts.Ids().big;
  // The old box surrounds the text on all sides, so merging instead of replacing would leave -50
  // and 50 in the result and fail the checks.
  KvExtents e(QyGePoint2d(-50, -50), QyGePoint2d(50, 50));
  KvT::CalcTextWidth(e, QyGePoint3d(1.0, 2.0, 0.0), QyGeVector3d(0, 0, 1), 0.0, 2.0, 0.5, 0.0, "HH",
                     false, false, false, H(0), V(0), t, b, nullptr, "", false, false, 0, 0);
  // The font manager supplies the expected width for the same height 2.0 and width factor 0.5. The
  // height is not narrowed by that factor: the top is 2 + 2 = 4.
  const double w = Kv::ShxFilesManager().ComputeShxTextWidth("HH", t, b, 2.0, 0.5);
  // A zero width on both sides would let the comparison below pass without proving anything.
  ASSERT_GT(w, 0.0);
  EXPECT_DOUBLE_EQ(e.minPoint().x, 1.0);
  EXPECT_DOUBLE_EQ(e.minPoint().y, 2.0);
  EXPECT_NEAR(e.maxPoint().x, 1.0 + w, 1e-9);
  EXPECT_NEAR(e.maxPoint().y, 4.0, 1e-9);
}

TEST(CalcTextWidthTest, UnknownFaceTakesTheFixedAdvance) {
  // Half the 400-unit cell per character, scaled by height / 400 and 1.42.
  const char* face = "No Such Face Kv 7d1e";
  // If the face were installed, its real advances would be measured and the fixed numbers below
  // would not apply.
  EXPECT_FALSE(KvText::HasTrueTypeFace(face, false));
  // One character is 4 / 400 * 1.42 * 200 = 2.84 wide, so "abc" gives 8.52. The next check has two
  // characters at width factor 2, which gives 11.36.
  EXPECT_NEAR(Width(Box("abc", face, 4.0, 1.0)), 3 * 4.0 / 400.0 * 1.42 * 200.0, 1e-9);
  // %%U and %%O are not characters; a double-byte pair is one.
  EXPECT_NEAR(Width(Box("%%Ua%%O\xB0\xA1", face, 4.0, 2.0)), 2 * 4.0 / 400.0 * 1.42 * 2.0 * 200.0,
              1e-9);
}

TEST(CalcTextWidthTest, InstalledFaceScalesWithHeightAndWidthFactor) {
  const char* face = "DejaVu Sans";
  // scripts/setup.sh installs the face.
  ASSERT_TRUE(KvText::HasTrueTypeFace(face, false));
  const double w = Width(Box("Wi", face, 1.0, 1.0));
  // Zero would satisfy both scaling checks below, so a real width is required first.
  EXPECT_GT(w, 0.0);
  EXPECT_NEAR(Width(Box("Wi", face, 3.0, 1.0)), 3 * w, 1e-9);
  EXPECT_NEAR(Width(Box("Wi", face, 1.0, 0.5)), 0.5 * w, 1e-9);
  // A proportional face: W is wider than i.
  EXPECT_GT(Width(Box("W", face, 1.0, 1.0)), Width(Box("i", face, 1.0, 1.0)));
}

// The manager is shared by the whole test process, so it is taken out only around the calls.
// Answers and boxes are stored and checked after it is back.
TEST(CalcTextWidthTest, WithoutAFontManagerNothingIsMeasured) {
  // A kernel that was never started has no font manager.
  std::shared_ptr<KvShxFilesManage> saved = KernelData::Instance().m_shxFilesManager;
  // The saved copy keeps the manager and its loaded fonts alive while the kernel's pointer is
  // null.
  KernelData::Instance().m_shxFilesManager.reset();
  const char* faces[] = {"", "DejaVu Sans"};
  bool answers[2] = {true, true};
  KvExtents boxes[2];
  for (int i = 0; i < 2; ++i) {
    // The box lies away from the insertion point (1, 2), so even growing by that point would show
    // as a minimum x of 1 instead of 5.
    boxes[i] = KvExtents(QyGePoint2d(5, 5), QyGePoint2d(6, 6));
    answers[i] = KvT::CalcTextWidth(boxes[i], QyGePoint3d(1.0, 2.0, 0.0), QyGeVector3d(0, 0, 1),
                                    0.0, 2.0, 1.0, 0.0, "HH", false, false, false, H(0), V(0), 0, 0,
                                    nullptr, faces[i], false, false, 0, 0);
  }
  KvExtents empty(QyGePoint2d(5, 5), QyGePoint2d(6, 6));
  const bool emptyAnswer = KvT::CalcTextWidth(
      empty, QyGePoint3d(1.0, 2.0, 0.0), QyGeVector3d(0, 0, 1), 0.0, 2.0, 1.0, 0.0, "", false,
      false, false, H(0), V(0), 0, 0, nullptr, nullptr, false, false, 0, 0);
  // Put back before any check runs, because other tests in the process load and measure fonts
  // through it.
  KernelData::Instance().m_shxFilesManager = saved;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(faces[i]);
    EXPECT_FALSE(answers[i]);
    EXPECT_DOUBLE_EQ(boxes[i].minPoint().x, 5.0);
    EXPECT_DOUBLE_EQ(boxes[i].maxPoint().y, 6.0);
  }
  // An empty text needs no font.
  EXPECT_TRUE(emptyAnswer);
  EXPECT_DOUBLE_EQ(empty.minPoint().x, 1.0);
}

// The results are Windows charset numbers: 134 for simplified Chinese, 186 for Baltic, and 0 for
// Western code page 1252.
TEST(CalcTextWidthTest, CharsetFollowsTheCodePage) {
  EXPECT_EQ(KvText::CharsetOfCodePage(936), 134);
  EXPECT_EQ(KvText::CharsetOfCodePage(1257), 186);
  EXPECT_EQ(KvText::CharsetOfCodePage(1252), 0);
}

}  // namespace
