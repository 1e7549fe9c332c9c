// Complex line types: the builder's walk in logic coordinates, the two walks in any space and
// the drawing of embedded texts and shapes, with self-made SHX fonts.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/builder/KvComplexDashedLine.h"
#include "kernel/builder/tests/BuilderTestSupport.h"
#include "kernel/text/tests/TextTestFonts.h"

using namespace buildertest;

namespace {

Kv::stuComplexLineTypeUnit Plain(double length) {
  Kv::stuComplexLineTypeUnit e;
  e.type = 1;
  e.length = length;
  return e;
}

class ComplexDashedTest : public BuilderFixture {
 protected:
  Kv::stuComplexLineTypeUnit Shape(int32_t number, double scale, uint32_t rotationMode = 0,
                                   double rotation = 0.0) {
    Kv::stuComplexLineTypeUnit e;
    e.type = 3;
    e.shapeNumber = number;
    e.fontId = static_cast<uint64_t>(m_fonts.Ids().shapes);
    e.scale = scale;
    e.rotationMode = rotationMode;
    e.rotation = rotation;
    return e;
  }
  Kv::stuComplexLineTypeUnit Text(const char* text, double scale) {
    Kv::stuComplexLineTypeUnit e;
    e.type = 2;
    e.text = text;
    e.fontId = static_cast<uint64_t>(m_fonts.Ids().text);
    e.bigFontId = static_cast<uint64_t>(m_fonts.Ids().big);
    e.scale = scale;
    return e;
  }
  static void Free(SpaceData::stuDashedLinePropery* prop) {
    SpaceData::FreePropDataDashedLine(prop);
  }
  static void FreeText(SpaceData::stuShxTextProperyUnit* run) {
    KvBuilder::RunGatherer<SpaceData::stuShxTextProperyUnit>::FreeRuns(run);
  }
  // The dash ends of a property as pairs, in order.
  static std::vector<Kv::stuLineSeg> Dashes(const SpaceData::stuDashedLinePropery* prop) {
    std::vector<Kv::stuLineSeg> out;
    for (const RunView& r : RunsOf(prop->first))
      for (uint32_t i = 0; i + 1 < r.count; i += 2)
        out.push_back({double(r.x[i]), double(r.y[i]), double(r.x[i + 1]), double(r.y[i + 1])});
    return out;
  }

  texttest::TextFonts m_fonts;
};

TEST_F(ComplexDashedTest, SegmentIsLaidFromItsLeftEndAndStartsAndEndsWithInk) {
  // Gap first: the first piece is drawn all the same; 10.5 units end inside a gap.
  const std::vector<Kv::stuComplexLineTypeUnit> pattern{Plain(-1.0), Plain(1.0)};
  SpaceData::stuDashedLinePropery* prop =
      builder->CreateComplexDashedLine(L(10.5), L(0), L(0), L(0), &pattern, false, nullptr);
  ASSERT_NE(prop, nullptr);
  const std::vector<Kv::stuLineSeg> d = Dashes(prop);
  ASSERT_GE(d.size(), 3u);
  EXPECT_EQ(d.front().x1, L(0));
  EXPECT_EQ(d.front().x2, L(1));
  EXPECT_EQ(d[1].x1, L(1));  // then every dash of the pattern
  EXPECT_EQ(d[2].x1, L(3));
  EXPECT_EQ(d.back().x2, L(10.5));
  EXPECT_EQ(d.back().x1, L(10));
  EXPECT_EQ(prop->firstText, nullptr);
  Free(prop);
}

TEST_F(ComplexDashedTest, ShortSegmentIsSolidOrLeftToTheCaller) {
  const std::vector<Kv::stuComplexLineTypeUnit> pattern{Plain(0.5), Plain(-0.5)};
  const double y = L(0);
  SpaceData::stuDashedLineProperyUnit* last = nullptr;
  SpaceData::stuDashedLinePropery* prop =
      builder->CreateComplexDashedLine(L(0), y, L(0) + 4095, y, &pattern, true, &last);
  ASSERT_NE(prop, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last, prop->first);
  EXPECT_EQ(last->count, 2u);
  Free(prop);
  EXPECT_EQ(builder->CreateComplexDashedLine(L(0), y, L(0) + 4095, y, &pattern, false, nullptr),
            nullptr);
  prop = builder->CreateComplexDashedLine(L(0), y, L(0) + 4096, y, &pattern, false, nullptr);
  ASSERT_NE(prop, nullptr);
  // 512 on, 512 off: four dashes, and the last gap reaches the end with ink.
  EXPECT_EQ(Dashes(prop).size(), 5u);
  Free(prop);
}

// A builder whose step limit a test sets.
class LimitBuilder : public TestBuilder {
 public:
  using TestBuilder::TestBuilder;
  void SetLimit(uint32_t n) { maxDashedLineNum = n; }
};

TEST_F(ComplexDashedTest, StepLimitEndsThePatternAndAFullScratchStartsANewRun) {
  delete builder;
  auto* limited = new LimitBuilder(handle, true);
  builder = limited;
  limited->SetLimit(6000);
  // 2560 dashes of 1 logic unit's length and gaps before the end is reached.
  const double unit = 1.0 / 1024.0;
  const std::vector<Kv::stuComplexLineTypeUnit> pattern{Plain(2 * unit), Plain(-2 * unit)};
  builder->SetDisplayParam(&param);
  SpaceData::stuDashedLineProperyUnit* last = nullptr;
  SpaceData::stuDashedLinePropery* prop = builder->CreateComplexDashedLine(
      L(0), L(0), L(0) + 4 * 2560 + 1, L(0), &pattern, false, &last);
  ASSERT_NE(prop, nullptr);
  const std::vector<RunView> runs = RunsOf(prop->first);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].count, 5120u);
  EXPECT_EQ(runs[1].count, 2u);
  EXPECT_EQ(last, prop->first->next);
  Free(prop);

  // With 10 steps, five dashes are laid and the rest of the segment stays empty.
  limited->SetLimit(10);
  prop = builder->CreateComplexDashedLine(L(0), L(0), L(0) + 4 * 2560 + 1, L(0), &pattern, false,
                                          &last);
  ASSERT_NE(prop, nullptr);
  const std::vector<Kv::stuLineSeg> d = Dashes(prop);
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d.back().x2, L(0) + 18);
  Free(prop);
  limited->SetLimit(0);
  prop = builder->CreateComplexDashedLine(L(0), L(0), L(10), L(0), &pattern, false, &last);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->first, nullptr);
  Free(prop);
}

TEST_F(ComplexDashedTest, ShapesArePlacedWhereTheFollowingElementFits) {
  const std::vector<Kv::stuComplexLineTypeUnit> pattern{Plain(1.0), Shape(2, 1.0), Plain(-1.0)};
  // 10 units: shapes at 1, 3, 5, 7; at 9 the following gap would run past the end.
  SpaceData::stuDashedLinePropery* prop =
      builder->CreateComplexDashedLine(L(0), L(0), L(10), L(0), &pattern, false, nullptr);
  ASSERT_NE(prop, nullptr);
  std::vector<RunView> shapes = RunsOf(prop->firstText);
  ASSERT_EQ(shapes.size(), 4u);
  for (size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(shapes[i].count, 2u);
    EXPECT_NEAR(shapes[i].x[0], L(1.0 + 2.0 * i), 1.0);
    EXPECT_GT(shapes[i].x[1], shapes[i].x[0]);
  }
  Free(prop);
}

TEST_F(ComplexDashedTest, RelativeRotationFollowsTheSegment) {
  const std::vector<Kv::stuComplexLineTypeUnit> pattern{Plain(1.0), Shape(2, 1.0, 1, 0.0),
                                                        Plain(-1.0)};
  for (const bool upwards : {true, false}) {
    SpaceData::stuDashedLinePropery* prop =
        upwards
            ? builder->CreateComplexDashedLine(L(0), L(0), L(0), L(10), &pattern, false, nullptr)
            : builder->CreateComplexDashedLine(L(0), L(10), L(0), L(0), &pattern, false, nullptr);
    ASSERT_NE(prop, nullptr);
    const std::vector<RunView> shapes = RunsOf(prop->firstText);
    ASSERT_FALSE(shapes.empty());
    // The bar runs along the segment's own direction: a quarter turn up, three down.
    EXPECT_NEAR(double(shapes[0].x[1]), double(shapes[0].x[0]), 1.0);
    if (upwards)
      EXPECT_GT(shapes[0].y[1], shapes[0].y[0]);
    else
      EXPECT_LT(shapes[0].y[1], shapes[0].y[0]);
    Free(prop);
  }
}

TEST_F(ComplexDashedTest, EmbeddedTextIsScaledAndUnderlined) {
  // "H": one stroke along the base line; with %%U one more run per glyph below it.
  SpaceData::stuShxTextProperyUnit* plain =
      builder->CreateComplexDashedLineText(QyGePoint2d(0, 0), KvStringA("HH"), m_fonts.Ids().text,
                                           m_fonts.Ids().big, 2.0, 0.0, 1.0, 0.0, 0.0, 0);
  SpaceData::stuShxTextProperyUnit* under = builder->CreateComplexDashedLineText(
      QyGePoint2d(0, 0), KvStringA("%%UHH"), m_fonts.Ids().text, m_fonts.Ids().big, 2.0, 0.0, 1.0,
      0.0, 0.0, 0);
  const std::vector<RunView> a = RunsOf(plain);
  const std::vector<RunView> b = RunsOf(under);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(a[0].y[0], static_cast<uint32_t>(L(0)));
  // The underline lies 0.2 glyph heights below, the glyph height being 0.8 of the scale.
  EXPECT_NEAR(double(b[1].y[0]), L(-0.2 * 0.8 * 2.0), 2.0);
  // The second glyph starts where the first one ended, within the float step near 2^29 that
  // each glyph's origin may move to lie on the float grid.
  EXPECT_NEAR(double(a[1].x[0]), double(a[0].x[1]), 64.0);
  FreeText(plain);
  FreeText(under);
  // Nothing to draw.
  EXPECT_EQ(builder->CreateComplexDashedLineText(QyGePoint2d(0, 0), KvStringA(""), 0, 0, 1.0, 0.0,
                                                 1.0, 0.0, 0.0, 0),
            nullptr);
}

TEST_F(ComplexDashedTest, WalkInAnySpaceHonoursDrawEnds) {
  const std::vector<Kv::stuComplexLineTypeUnit> pattern{Plain(1.0), Plain(-1.0)};
  SpaceData::stuShxTextProperyUnit *tail = nullptr, *head = nullptr;
  std::vector<Kv::stuLineSeg> segs;
  // 3.5 units: dash, gap, dash, and a gap that runs past the end.
  KvT::CalcComplexDashedLine(0, 0, 3.5, 0, pattern, builder, segs, tail, head, false, nullptr);
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_DOUBLE_EQ(segs.back().x2, 3.0);
  segs.clear();
  KvT::CalcComplexDashedLine(0, 0, 3.5, 0, pattern, builder, segs, tail, head, true, nullptr);
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_DOUBLE_EQ(segs.back().x1, 3.0);
  EXPECT_DOUBLE_EQ(segs.back().x2, 3.5);
  // Too short to walk: the whole segment, no shapes.
  const std::vector<Kv::stuComplexLineTypeUnit> withShape{Plain(1.0), Shape(2, 1.0), Plain(-1.0)};
  segs.clear();
  KvT::CalcComplexDashedLine(0, 0, 0.00005, 0, withShape, builder, segs, tail, head, false,
                             nullptr);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(head, nullptr);
  // Shapes join the caller's chain.
  segs.clear();
  KvT::CalcComplexDashedLine(0, 0, 10, 0, withShape, builder, segs, tail, head, false, nullptr);
  EXPECT_NE(head, nullptr);
  EXPECT_EQ(tail->next, nullptr);
  FreeText(head);
}

TEST_F(ComplexDashedTest, PolylinePatternRunsOnAcrossVertices) {
  const std::vector<Kv::stuComplexLineTypeUnit> pattern{Plain(1.0), Plain(-1.0)};
  SpaceData::stuShxTextProperyUnit *tail = nullptr, *head = nullptr;
  int32_t index = 0;
  double used = 0.0;
  std::vector<Kv::stuLineSeg> segs;
  EXPECT_TRUE(KvT::CalcComplexDashedLine2(0, 0, 0.4, 0, pattern, builder, segs, tail, head, index,
                                          used, 0.6, false, nullptr, false));
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(used, 0.4);
  segs.clear();
  // The dash ends 0.6 into the second segment; then a gap and part of the next dash.
  EXPECT_TRUE(KvT::CalcComplexDashedLine2(0.4, 0, 3.0, 0, pattern, builder, segs, tail, head, index,
                                          used, 0.0, true, nullptr, false));
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_DOUBLE_EQ(segs[0].x1, 0.4);
  EXPECT_NEAR(segs[0].x2, 1.0, 1e-12);
  EXPECT_NEAR(segs[1].x1, 2.0, 1e-12);
  EXPECT_DOUBLE_EQ(segs[1].x2, 3.0);
  EXPECT_EQ(index, 0);
  EXPECT_NEAR(used, 1.0, 1e-12);
  // A position out of range starts the pattern afresh.
  index = 7;
  used = -3.0;
  segs.clear();
  KvT::CalcComplexDashedLine2(0, 0, 0.5, 0, pattern, builder, segs, tail, head, index, used, 1.0,
                              false, nullptr, false);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_DOUBLE_EQ(used, 0.5);
}

TEST_F(ComplexDashedTest, PolylineOfAComplexTypeBecomesOneUnitWithItsShapes) {
  param.complexDashes = {Plain(1.0), Shape(1, 0.5), Plain(-1.0)};
  param.lineTypeSpace = 5.0;
  builder->Lines(
      std::vector<QyGePoint2d>{QyGePoint2d(0, 0), QyGePoint2d(10, 0), QyGePoint2d(10, 10)}, true,
      false);
  const SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_GT(AllSegments(unit).size(), 10u);
}

}  // namespace
