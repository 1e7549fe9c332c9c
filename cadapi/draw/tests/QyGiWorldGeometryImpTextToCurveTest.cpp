// Text as curves: every glyph stroke becomes a polyline unit of its own where the kernel's
// text unit puts it, with under- and overlines, continuous whatever the linetype.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/draw/QyGiWorldGeometryImpTextToCurve.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "kernel/builder/tests/BuilderTestSupport.h"

namespace {

struct Readers : buildertest::BuilderFixture {
  using buildertest::BuilderFixture::AllSegments;
};

class TextToCurve : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    fonts = std::make_unique<TestFontsScope>();
    font = fonts->text;
    ASSERT_NE(font, 0);
  }
  void TearDown() override {
    fonts.reset();
    DrawTest::TearDown();
  }
  // Left and right ends (x) and the height (y) of every unit of the owner, in document units.
  struct Span {
    double x1, x2, y;
  };
  std::vector<Span> Spans(int64_t owner) {
    std::vector<Span> spans;
    for (const SpaceData::stuGraphUnit* u : UnitsOf(owner))
      spans.push_back({buildertest::D(u->x1), buildertest::D(u->x2), buildertest::D(u->y1)});
    return spans;
  }

  std::unique_ptr<TestFontsScope> fonts;
  int64_t font = 0;
};

TEST_F(TextToCurve, EveryStrokeBecomesAPolylineWhereTheTextUnitPutsIt) {
  QyGiWorldGeometryImpTextToCurve curves(writer.get());
  QyGiWorldDrawImp curveDraw(&curves, traits.get(), false, kQyGiStandardDisplay);
  writer->ReInitOpt(1);
  EXPECT_TRUE(curves.TextImp(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, 10.0, 1.0, 0.0,
                             _T("HH"), false, false, false, QyDb::kTextLeft, QyDb::kTextBase, font,
                             0, nullptr, nullptr, false, false, 0, 0, 0.0));
  const std::vector<Span> strokes = Spans(1);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_NEAR(strokes[0].x1, 0.0, 1e-3);
  EXPECT_NEAR(strokes[0].x2, 4.0, 1e-3);
  EXPECT_NEAR(strokes[1].x1, 4.0, 1e-3);
  EXPECT_NEAR(strokes[1].x2, 8.0, 1e-3);
  // The text unit of the plain sink covers the same ink.
  writer->ReInitOpt(2);
  EXPECT_TRUE(sink->TextImp(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, 10.0, 1.0, 0.0,
                            _T("HH"), false, false, false, QyDb::kTextLeft, QyDb::kTextBase, font,
                            0, nullptr, nullptr, false, false, 0, 0, 0.0));
  const std::vector<Span> unit = Spans(2);
  ASSERT_EQ(unit.size(), 1u);
  EXPECT_NEAR(unit[0].x1, 0.0, 1e-3);
  EXPECT_NEAR(unit[0].x2, 8.0, 1e-3);
}

TEST_F(TextToCurve, AlignmentUnderlineAndLinetypeFollowTheTextRules) {
  QyGiWorldGeometryImpTextToCurve curves(writer.get());
  QyGiWorldDrawImp curveDraw(&curves, traits.get(), false, kQyGiStandardDisplay);
  // A pattern that would cut a 4-unit stroke down to one 1-unit dash.
  traits->setLineType(AddLinetype(_T("SPARSE"), {1.0, -5.0}));
  traits->resolveTraits();
  writer->ReInitOpt(1);
  // Right-aligned at x = 20, underlined.
  EXPECT_TRUE(curves.TextImp(QyGePoint3d(20, 0, 0), QyGeVector3d::kZAxis, 0.0, 10.0, 1.0, 0.0,
                             _T("%%uH"), false, false, false, QyDb::kTextRight, QyDb::kTextBase,
                             font, 0, nullptr, nullptr, false, false, 0, 0, 0.0));
  const std::vector<Span> strokes = Spans(1);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_NEAR(strokes[0].x1, 16.0, 1e-3);
  EXPECT_NEAR(strokes[0].x2, 20.0, 1e-3);
  EXPECT_NEAR(strokes[0].y, 0.0, 1e-3);
  EXPECT_NEAR(strokes[1].y, -2.0, 1e-3);  // the underline, 0.2 heights below
  for (const SpaceData::stuGraphUnit* u : UnitsOf(1)) {
    const std::vector<buildertest::Seg> segs = Readers::AllSegments(u);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_NEAR(segs[0].x2 - segs[0].x1, 4.0 * 1024.0, 2.0);
  }
  // The traits keep their pattern for what follows.
  EXPECT_EQ(writer->GetDisplayParam(), &traits->GetDisplayParam());
  EXPECT_FALSE(traits->GetDisplayParam().dashes.empty());
}

}  // namespace
