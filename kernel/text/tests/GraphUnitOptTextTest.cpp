// Placement and drawing of single-line texts with self-made SHX fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "kernel/builder/tests/BuilderTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/text/tests/TextTestFonts.h"
#include "geometry/api/QyGeMatrix2d.h"

using namespace buildertest;

namespace {

// Buffers hold floats: logic coordinates near 2^29 are exact to 64 units.
constexpr double kFloatTol = 80.0;

using H = GraphUnitOpt::TextHorzMode;
using V = GraphUnitOpt::TextVertMode;

struct PlaceCase {
  int horz;
  int vert;
  double rotation;
  bool mirrorA;
  bool mirrorB;
  // Where the start point (0, 0 of the text) and the text's far end (width, 0) land.
  QyGePoint2d start;
  QyGePoint2d end;
};

TEST(ComputeTextTest, AlignsRotatesAndMirrorsAboutTheInsertionPoint) {
  const QyGePoint2d ins(10.0, 20.0);
  const double w = 6.0, h = 2.0;
  const PlaceCase cases[] = {
      {0, 0, 0.0, false, false, {10, 20}, {16, 20}},
      {1, 0, 0.0, false, false, {7, 20}, {13, 20}},
      {4, 2, 0.0, false, false, {7, 19}, {13, 19}},
      {2, 3, 0.0, false, false, {4, 18}, {10, 18}},
      {5, 1, 0.0, false, false, {10, 20}, {16, 20}},  // no effect
      // Ends at the insertion point, running upwards.
      {2, 0, std::numbers::pi / 2, false, false, {10, 14}, {10, 20}},
      // Upside down / backwards / both: a half turn.
      {0, 0, 0.0, true, false, {10, 20}, {16, 20}},
      {0, 0, 0.0, false, true, {10, 20}, {4, 20}},
      {0, 3, 0.0, true, true, {10, 22}, {4, 22}},
  };
  for (const PlaceCase& c : cases) {
    QyGePoint2d start;
    QyGeMatrix2d m;
    EXPECT_TRUE(GraphUnitOpt::ComputeText(ins, w, H(c.horz), V(c.vert), h, c.rotation, 0.0,
                                          c.mirrorA, c.mirrorB, false, nullptr, start, m));
    const QyGePoint2d s = m * start;
    const QyGePoint2d e = m * QyGePoint2d(start.x + w, start.y);
    EXPECT_NEAR(s.x, c.start.x, 1e-9) << c.horz << "/" << c.vert;
    EXPECT_NEAR(s.y, c.start.y, 1e-9) << c.horz << "/" << c.vert;
    EXPECT_NEAR(e.x, c.end.x, 1e-9) << c.horz << "/" << c.vert;
    EXPECT_NEAR(e.y, c.end.y, 1e-9) << c.horz << "/" << c.vert;
  }
  // Mirror A turns the top of the text below the base line.
  QyGePoint2d start;
  QyGeMatrix2d m;
  GraphUnitOpt::ComputeText(ins, w, H(0), V(0), h, 0.0, 0.0, true, false, false, nullptr, start, m);
  EXPECT_NEAR((m * QyGePoint2d(start.x, start.y + h)).y, 18.0, 1e-9);
  // The outer matrix applies last.
  const QyGeMatrix2d outer = QyGeMatrix2d::translation(QyGeVector2d(100.0, 0.0));
  GraphUnitOpt::ComputeText(ins, w, H(0), V(0), h, 0.0, 0.0, false, false, false, &outer, start, m);
  EXPECT_NEAR((m * start).x, 110.0, 1e-9);
}

class ShxTextTest : public BuilderFixture {
 protected:
  // The advance and height of one character of the text font.
  void Glyph(const char* c, double& w, double& hh) {
    int consumed = 0;
    KvShxFilesManage::CharType type;
    const stuShxPline* plines = nullptr;
    double extent = 0;
    ASSERT_TRUE(Kv::ShxFilesManager().GetData(Ids().text, Ids().big, c, w, hh, consumed, type,
                                              plines, extent));
  }
  const texttest::FontIds& Ids() const { return m_fonts.Ids(); }
  void Draw(const char* text, double x, double y, double h, double rotation = 0.0, double k = 1.0,
            int horz = 0, bool mirrorA = false, bool mirrorB = false) {
    builder->ShxText(QyGePoint2d(x, y), KvStringA(text), H(horz), V(0), Ids().text, Ids().big, h,
                     rotation, k, 0.0, mirrorA, mirrorB, false, nullptr);
  }

  texttest::TextFonts m_fonts;
};

TEST_F(ShxTextTest, FontsAreLoaded) {
  EXPECT_NE(Ids().text, 0);
  EXPECT_NE(Ids().big, 0);
  EXPECT_NE(Ids().shapes, 0);
}

TEST_F(ShxTextTest, GlyphStrokesArePlacedScaledAndAdvanced) {
  double w = 0, hh = 0;
  Glyph("H", w, hh);
  ASSERT_GT(hh, 0.0);
  const double h = 2.0, k = 0.5, s = h / hh;
  Draw("HH", 1.0, 2.0, h, 0.0, k);
  const std::vector<Seg> segs = AllSegments(OnlyUnit());
  ASSERT_EQ(segs.size(), 2u);
  // Each 'H' is one stroke from its pen point along the base line, one advance long.
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(segs[i].x1, L(1.0 + i * w * s * k), kFloatTol);
    EXPECT_NEAR(segs[i].y1, L(2.0), kFloatTol);
    EXPECT_NEAR(segs[i].x2, L(1.0 + (i + 1) * w * s * k), kFloatTol);
    EXPECT_NEAR(segs[i].y2, L(2.0), kFloatTol);
  }
}

TEST_F(ShxTextTest, RotatedRightAlignedTextEndsAtTheInsertionPointRunningUp) {
  double w = 0, hh = 0;
  Glyph("H", w, hh);
  const double h = 3.0;
  Draw("H", 5.0, 5.0, h, std::numbers::pi / 2, 1.0, 2);
  const std::vector<Seg> segs = AllSegments(OnlyUnit());
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_NEAR(segs[0].x1, L(5.0), kFloatTol);
  EXPECT_NEAR(segs[0].x2, L(5.0), kFloatTol);
  EXPECT_LT(segs[0].y1, segs[0].y2);
  EXPECT_NEAR(segs[0].y2, L(5.0), kFloatTol);
}

TEST_F(ShxTextTest, MirroredTextRunsBackwards) {
  Draw("HH", 5.0, 5.0, 2.0, 0.0, 1.0, 0, false, true);
  const std::vector<Seg> segs = AllSegments(OnlyUnit());
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_NEAR(segs[0].x1, L(5.0), kFloatTol);
  EXPECT_GT(segs[0].x1, segs[0].x2);
  EXPECT_GT(segs[0].x2 + kFloatTol, segs[1].x1);
}

// A glyph's strokes are rounded to floats at every place it stands, so each place could round
// them differently; with the glyph's origin on the float grid they round alike, and the same
// glyph drawn elsewhere is its strokes moved, bit for bit (the web viewer sends it as where it
// comes from), no stroke more than a float step from where the text puts it.
TEST_F(ShxTextTest, TheSameGlyphDrawnElsewhereIsItsStrokesMovedBitForBit) {
  struct Case {
    double x, y, rotation;
  };
  // Every place in one binade of floats (the document origin is 2^29 in logic units, where the
  // float step doubles).
  const Case cases[] = {{8.013, 12.77, 0.0},     {46.3071, 2.7907, 0.0}, {24.87, 3.479, 0.5},
                        {255.0417, 85.311, 0.5}, {5.0091, 5.0173, 1.3},  {82.7, 68.29, 1.3}};
  const double h = 2.3, k = 0.9;
  // Each of 'H', 'I' and 'H' is one stroke: its two ends apart by the glyph's shape.
  auto shape = [](const Seg& g) {
    return std::make_pair(double(g.x2) - g.x1, double(g.y2) - g.y1);
  };
  for (double rotation : {0.0, 0.5, 1.3}) {
    Space()->ReSet();
    Draw("HIH", 5.0, 5.0, h, rotation, k);
    const std::vector<Seg> first = AllSegments(OnlyUnit());
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(shape(first[0]), shape(first[2])) << rotation;
    for (const Case& c : cases) {
      if (c.rotation != rotation) continue;
      Space()->ReSet();
      Draw("HIH", c.x, c.y, h, rotation, k);
      const std::vector<Seg> there = AllSegments(OnlyUnit());
      ASSERT_EQ(there.size(), first.size());
      for (size_t i = 0; i < there.size(); ++i)
        EXPECT_EQ(shape(there[i]), shape(first[i])) << c.x << ", glyph " << i;
      // The first stroke starts at the insertion point, within a float step and the rounding.
      EXPECT_NEAR(there[0].x1, L(c.x), kFloatTol) << c.x;
      EXPECT_NEAR(there[0].y1, L(c.y), kFloatTol) << c.x;
    }
  }
}

TEST_F(ShxTextTest, UnderlineAndOverlineAddOneSegmentPerCharacter) {
  double w = 0, hh = 0;
  Glyph("I", w, hh);
  const double h = 2.0, s = h / hh;
  Draw("%%UII%%U", 0.0, 0.0, h);
  std::vector<Seg> segs = AllSegments(OnlyUnit());
  // Two upright strokes and two underline pieces at 0.2 of the height below the base line.
  int under = 0;
  for (const Seg& g : segs)
    if (std::fabs(g.y1 - L(-0.2 * h)) < kFloatTol && std::fabs(g.y2 - L(-0.2 * h)) < kFloatTol) {
      ++under;
      EXPECT_NEAR(std::fabs(g.x2 - g.x1), w * s * 1024.0, kFloatTol);
    }
  EXPECT_EQ(segs.size(), 4u);
  EXPECT_EQ(under, 2);

  Space()->ReSet();
  Draw("%%OI", 0.0, 0.0, h);
  segs = AllSegments(OnlyUnit());
  ASSERT_EQ(segs.size(), 2u);
  int over = 0;
  for (const Seg& g : segs)
    over += std::fabs(g.y1 - L(1.2 * h)) < kFloatTol && std::fabs(g.y2 - L(1.2 * h)) < kFloatTol;
  EXPECT_EQ(over, 1);
}

TEST_F(ShxTextTest, DoubleByteCharactersComeFromTheBigFont) {
  Draw("H\xB0\xA1", 0.0, 0.0, 2.0);
  const std::vector<Seg> segs = AllSegments(OnlyUnit());
  ASSERT_EQ(segs.size(), 2u);
  // The big font's stroke rises to the right.
  EXPECT_GT(segs[1].y2, segs[1].y1 + 1000.0);
}

// The font's own space draws nothing and advances as its shape says: 3 pen units of a glyph 20
// high, next to the 4 of 'H'.
TEST_F(ShxTextTest, TheFontsOwnSpaceAdvancesByItsShape) {
  const double h = 2.0;
  Draw("H H", 1.0, 0.0, h);
  const std::vector<Seg> segs = AllSegments(OnlyUnit());
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_NEAR(segs[1].x1, L(1.0 + (0.4 + 0.3) * h), kFloatTol);
  EXPECT_NEAR(segs[1].x2, L(1.0 + (0.4 + 0.3 + 0.4) * h), kFloatTol);
}

// A character that neither font has is drawn as the default glyph (a question mark whose ink
// ends 6/12 of the text height after its start, advancing by 10/12): a text of them, or ending
// in one, ends at its point when right-aligned and is centred on it when centred, and so does
// the unit's box.
TEST_F(ShxTextTest, TextEndingInTheDefaultGlyphIsPlacedByItsInk) {
  const struct {
    const char* text;
    int horz;  // 1 centred, 2 right
  } cases[] = {{"AAAA", 2}, {"A", 2}, {"HA", 2}, {"AAAA", 1}, {"HA", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.horz == 1 ? " centred" : " right"));
    Space()->ReSet();
    Draw(c.text, 10.0, 5.0, 1.0, 0.0, 1.0, c.horz);
    const SpaceData::stuGraphUnit* unit = OnlyUnit();
    ASSERT_NE(unit, nullptr);
    double left = 1e300, right = -1e300;
    for (const Seg& g : AllSegments(unit)) {
      left = std::min({left, double(g.x1), double(g.x2)});
      right = std::max({right, double(g.x1), double(g.x2)});
    }
    if (c.horz == 2) {
      EXPECT_NEAR(right, L(10.0), kFloatTol);
    } else {
      EXPECT_NEAR((left + right) / 2, L(10.0), kFloatTol);
    }
    EXPECT_NEAR(unit->x2, right, kFloatTol);
  }
}

TEST_F(ShxTextTest, NothingToDrawLeavesNoUnit) {
  Draw("", 0.0, 0.0, 2.0);
  Draw(" ", 0.0, 0.0, 2.0);
  Draw("%%U%%O", 0.0, 0.0, 2.0);
  // Far outside the logic range.
  Draw("H", 1e9, 1e9, 2.0);
  std::vector<SpaceData::stuGraphUnit*> chains;
  Space()->GetAll(chains);
  EXPECT_TRUE(chains.empty() || chains.back() == nullptr);
}

TEST_F(ShxTextTest, ReceivingBuilderKeepsNoUnit) {
  UseReceivingBuilder();
  Draw("H", 0.0, 0.0, 2.0);
  EXPECT_TRUE(builder->received.empty());
}

}  // namespace
