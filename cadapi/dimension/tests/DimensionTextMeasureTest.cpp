// Dimension texts measured through the real multi-line text layout, with fixed-pitch fonts in
// which every glyph advances alike, so that the boxes the fit rules use can be checked against
// the pitch.
#include <gtest/gtest.h>

#include "cadapi/dimension/MakeDimensions.h"
#include "cadapi/text/tests/MTextTestSupport.h"

namespace {

class DimensionTextMeasure : public MTextTest {
 protected:
  // The builder's box of the contents at the height; fails the test when nothing is measured.
  void Measure(const TCHAR* contents, double height, double& width, double& boxHeight) {
    width = boxHeight = 0;
    EXPECT_TRUE(KvDimensionBuilder::Get().MeasureText(contents, height, 0.0, db->textstyle(),
                                                      db.get(), width, boxHeight))
        << CStringA(contents).GetString();
  }
};

TEST_F(DimensionTextMeasure, TheBuildersTextBoxIsTheLaidOutText) {
  // Every further character of the same glyph adds the same advance, in proportion to the
  // text height.
  double pitch[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const double height = i == 0 ? 1.0 : 2.5;
    double two, four, six, h;
    Measure(_T("88"), height, two, h);
    Measure(_T("8888"), height, four, h);
    Measure(_T("888888"), height, six, h);
    EXPECT_NEAR(six - four, four - two, 1e-9);
    pitch[i] = (four - two) / 2;
  }
  EXPECT_GT(pitch[0], 0.5);
  EXPECT_NEAR(pitch[1], 2.5 * pitch[0], 1e-9);
  // The box grows with the height.
  double unitWidth, unitHeight, width, boxHeight;
  Measure(_T("12.34"), 1.0, unitWidth, unitHeight);
  Measure(_T("12.34"), 2.5, width, boxHeight);
  EXPECT_GT(unitWidth, 4.0);
  EXPECT_NEAR(width, 2.5 * unitWidth, 1e-9);
  EXPECT_NEAR(boxHeight, 2.5 * unitHeight, 1e-9);
  // A second line stands the text taller and is as wide as its longer line.
  double oneWidth, oneHeight, twoWidth, twoHeight;
  Measure(_T("10"), 1.0, oneWidth, oneHeight);
  Measure(_T("10\\P1"), 1.0, twoWidth, twoHeight);
  EXPECT_NEAR(twoWidth, oneWidth, 1e-9);
  EXPECT_GT(twoHeight, oneHeight + 1.0 - 1e-9);
  // A format code changes the measured run: a font twice as wide widens the box.
  double wideWidth, wideHeight;
  Measure(_T("{\\Fmwide.shx;88}"), 1.0, wideWidth, wideHeight);
  double plainWidth, plainHeight;
  Measure(_T("88"), 1.0, plainWidth, plainHeight);
  EXPECT_GT(wideWidth, plainWidth + 1.0);
}

}  // namespace
