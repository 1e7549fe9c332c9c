#include "kernel/builder/KvDashedLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Segs = std::vector<Kv::stuLineSeg>;

// The x extents of horizontal segments, e.g. "0-2 3-5".
std::string Xs(const Segs& segs, size_t from = 0) {
  std::string s;
  for (size_t i = from; i < segs.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += std::to_string(static_cast<int>(std::lround(segs[i].x1))) + '-' +
         std::to_string(static_cast<int>(std::lround(segs[i].x2)));
  }
  return s;
}

struct DashCase {
  const char* name;
  std::vector<double> pattern;
  double x0, x1;
  bool keepEnds;
  const char* expected;
};

class CalcDashedLineCases : public ::testing::TestWithParam<DashCase> {};

TEST_P(CalcDashedLineCases, CutsTheSegment) {
  const DashCase& c = GetParam();
  Segs out;
  EXPECT_TRUE(KvT::CalcDashedLine(c.x0, 0.0, c.x1, 0.0, c.pattern, out, c.keepEnds));
  EXPECT_EQ(Xs(out), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CalcDashedLineCases,
    ::testing::Values(DashCase{"DashGapEndsInDash", {2, -1}, 0, 10, false, "0-2 3-5 6-8 9-10"},
                      // A gap first: it stays empty unless the ends are kept.
                      DashCase{"GapFirst", {-1, 2}, 0, 10, false, "1-3 4-6 7-9"},
                      DashCase{"GapFirstKeepEnds", {-1, 2}, 0, 10, true, "0-1 1-3 4-6 7-9 9-10"},
                      // The walk runs in the caller's direction.
                      DashCase{"RightToLeft", {2, -1}, 10, 0, false, "10-8 7-5 4-2 1-0"},
                      // Dots are not drawn.
                      DashCase{"DotNotDrawn", {2, -1, 0, -1}, 0, 9, false, "0-2 4-6 8-9"},
                      DashCase{"EndInGap", {2, -2}, 0, 7, false, "0-2 4-6"},
                      DashCase{"OneElement", {3}, 0, 10, false, "0-10"},
                      DashCase{"TooShort", {2, -1}, 0, 0.00005, false, "0-0"},
                      DashCase{"NoNumber", {std::nan(""), -1}, 0, 10, false, "0-10"},
                      DashCase{"Infinite", {2, -HUGE_VAL}, 0, 10, false, "0-10"}),
    [](const ::testing::TestParamInfo<DashCase>& info) { return std::string(info.param.name); });

TEST(CalcDashedLine, SegmentInsideTheFirstGapIsDrawnWholeEvenAfterEarlierOutput) {
  // The vector already holds a segment of the caller: only this call's output counts.
  Segs out{{100, 100, 200, 200}};
  KvT::CalcDashedLine(0, 0, 0.5, 0, std::vector<double>{-1, 2}, out, false);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_DOUBLE_EQ(out[1].x1, 0.0);
  EXPECT_DOUBLE_EQ(out[1].x2, 0.5);
}

TEST(CalcDashedLine, APatternTooFineForTheStepLimitDrawsTheRestSolid) {
  Segs out;
  KvT::CalcDashedLine(0, 0, 10, 0, std::vector<double>{0.001, -0.001}, out, false);
  // 800 elements: 400 dashes of 0.001, then the rest of the segment.
  ASSERT_EQ(out.size(), 401u);
  EXPECT_NEAR(out.back().x1, 0.8, 1e-6);
  EXPECT_DOUBLE_EQ(out.back().x2, 10.0);
}

TEST(CalcDashedLine, ValuesAreRoundedToSinglePrecision) {
  Segs out;
  KvT::CalcDashedLine(0.1, 0.3, 7.7, 0.3, QyArray<double>(), out, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].x1, static_cast<double>(0.1f));
  EXPECT_EQ(out[0].y1, static_cast<double>(0.3f));
  EXPECT_EQ(out[0].x2, static_cast<double>(7.7f));
}

TEST(CalcDashedLine, DiagonalDashesKeepTheirLength) {
  Segs out;
  KvT::CalcDashedLine(0, 0, 30, 40, std::vector<double>{5, -5}, out, false);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_NEAR(out[1].x1, 6.0, 1e-5);
  EXPECT_NEAR(out[1].y1, 8.0, 1e-5);
  EXPECT_NEAR(out[1].x2, 9.0, 1e-5);
  EXPECT_NEAR(out[1].y2, 12.0, 1e-5);
}

TEST(CalcDashedLine2, ThePhaseCarriesADashAcrossTheJoint) {
  const std::vector<double> pattern{3, -1};
  Segs out;
  int index = 0;
  double used = 0.0;
  // The first segment lies inside the first dash.
  EXPECT_TRUE(KvT::CalcDashedLine2(0, 0, 2, 0, pattern, out, index, used, false));
  EXPECT_EQ(Xs(out), "0-2");
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(used, 2.0);
  // The second finishes it, skips the gap and stops inside the next dash.
  EXPECT_TRUE(KvT::CalcDashedLine2(2, 0, 5, 0, pattern, out, index, used, false));
  EXPECT_EQ(Xs(out, 1), "2-3 4-5");
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(used, 1.0);
  // And on: the rest of that dash, then a gap that the end falls into.
  EXPECT_TRUE(KvT::CalcDashedLine2(5, 0, 7.5, 0, pattern, out, index, used, false));
  EXPECT_EQ(Xs(out, 3), "5-7");
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(used, 0.5);
}

TEST(CalcDashedLine2, ReportsOnlyThisCallsOutput) {
  Segs out{{1, 1, 2, 2}};
  int index = 1;
  double used = 0.0;
  // The whole segment lies in a gap.
  EXPECT_FALSE(
      KvT::CalcDashedLine2(0, 0, 0.5, 0, std::vector<double>{1, -1}, out, index, used, false));
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(used, 0.5);
  // Kept ends draw it.
  EXPECT_TRUE(
      KvT::CalcDashedLine2(0, 0, 0.25, 0, std::vector<double>{1, -1}, out, index, used, true));
  EXPECT_EQ(out.size(), 2u);
}

TEST(CalcDashedLine2, APhaseThatDoesNotFitThePatternStartsItAfresh) {
  Segs out;
  int index = 7;
  double used = -3.0;
  KvT::CalcDashedLine2(0, 0, 10, 0, std::vector<double>{2, -1}, out, index, used, false);
  EXPECT_EQ(Xs(out), "0-2 3-5 6-8 9-10");
}

TEST(CalcDashedLine2, TheStepLimitDrawsTheRestSolidAndResetsThePhase) {
  Segs out;
  int index = 0;
  double used = 0.0;
  KvT::CalcDashedLine2(0, 0, 10, 0, std::vector<double>{0.001, -0.001}, out, index, used, false);
  EXPECT_DOUBLE_EQ(out.back().x2, 10.0);
  EXPECT_GT(out.back().x2 - out.back().x1, 9.0);
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(used, 0.0);
}

}  // namespace
