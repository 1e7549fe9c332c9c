// The stages of the linear dimension layout one at a time: each row sets up what the stages
// before it would have found and checks what the stage itself finds.
#include "cadapi/dimension/KvDimLinearLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cadapi/dimension/KvDimVarTable.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One layout over a description and a table of its own, every variable cleared.
struct Stages {
  MakeDimensions builder;
  DimensionDescription d;
  KvDimVarTable t;
  LinearDimensionLayout layout{builder, d, 0, t, nullptr};

  Stages() { t.Init(); }
  void Kind(int32_t kind) {
    d.typeFlags = kind;
    layout.kind = kind;
  }
};

TEST(LinearDimensionStages, TickEndsFollowTheArrowheadNames) {
  struct Row {
    int sah;
    const TCHAR *blk, *blk1, *blk2;
    double tsz;
    bool tick1, tick2;
  };
  const Row rows[] = {
      {0, _T(""), _T(""), _T(""), 0, false, false},
      // Without a block name the tick size decides, for both ends.
      {0, _T(""), _T(""), _T(""), 0.1, true, true},
      {0, _T("_closefilled"), _T(""), _T(""), 0.1, false, false},
      {0, _T("_Oblique"), _T("_DOT"), _T(""), 0, true, true},
      {0, _T("_DOT"), _T("_OBLIQUE"), _T("_OBLIQUE"), 0, false, false},
      // Separate arrowheads: each end by its own name, an empty one no tick.
      {1, _T("_OBLIQUE"), _T("_ARCHTICK"), _T(""), 0.1, true, false},
      {1, _T(""), _T("_DOT"), _T("_none"), 0, false, true},
      {1, _T(""), _T("_INTEGRAL"), _T("_INTEGRAL"), 0, true, true},
  };
  for (const Row& row : rows) {
    Stages s;
    s.t[kDIMSAH].intValue = row.sah;
    s.t[kDIMBLK].textValue = row.blk;
    s.t[kDIMBLK1].textValue = row.blk1;
    s.t[kDIMBLK2].textValue = row.blk2;
    s.t[kDIMTSZ].realValue = row.tsz;
    s.layout.FindTickEnds();
    EXPECT_EQ(s.layout.L.tick1, row.tick1) << row.sah << " " << CStringA(row.blk).GetString();
    EXPECT_EQ(s.layout.L.tick2, row.tick2) << row.sah << " " << CStringA(row.blk).GetString();
  }
}

// The direction, the frame and the automatic orientation of a rotated dimension: what the
// stages up to the choice of orientation leave in the frame.
TEST(LinearDimensionStages, FrameAndOrientation) {
  struct Row {
    const char* what;
    int32_t kind;
    double rotation;
    QyGePoint3d p1, p2, line;
    double r, M, I, H;
    bool flip;
    int32_t chosen;
  };
  const Row rows[] = {
      {"line above the points",
       kDimRotated,
       0,
       {0, 0, 0},
       {10, 0, 0},
       {5, 2, 0},
       0,
       10,
       2,
       0,
       false,
       kDimOrientationHorizontal},
      {"line below the points",
       kDimRotated,
       0,
       {0, 0, 0},
       {10, 0, 0},
       {5, -2, 0},
       0,
       10,
       2,
       0,
       true,
       kDimOrientationHorizontal},
      {"line between the points, beside them",
       kDimRotated,
       0,
       {0, 0, 0},
       {10, 5, 0},
       {15, 2, 0},
       kPi / 2,
       5,
       15,
       10,
       true,
       kDimOrientationVertical},
      {"line left of the first point and above it",
       kDimRotated,
       0,
       {0, 0, 0},
       {10, 0, 0},
       {-3, 1, 0},
       0,
       10,
       1,
       0,
       false,
       kDimOrientationKept},
      // Drawn backwards: the direction turns half a way, so that the length is positive.
      {"aligned backwards",
       kDimAligned,
       0,
       {10, 0, 0},
       {0, 0, 0},
       {5, 3, 0},
       kPi,
       10,
       3,
       0,
       true,
       kDimOrientationKept},
      {"aligned up a slope",
       kDimAligned,
       0,
       {0, 0, 0},
       {3, 4, 0},
       {-4, 3, 0},
       std::atan2(4, 3),
       5,
       5,
       0,
       false,
       kDimOrientationKept},
      // The frame turns by half a turn without being brought back into one turn.
      {"rotated backwards",
       kDimRotated,
       kPi,
       {0, 0, 0},
       {10, 0, 0},
       {5, 2, 0},
       2 * kPi,
       10,
       2,
       0,
       false,
       kDimOrientationHorizontal},
  };
  for (const Row& row : rows) {
    Stages s;
    s.Kind(row.kind);
    s.d.rotation = row.rotation;
    s.d.xLine1Point = row.p1;
    s.d.xLine2Point = row.p2;
    s.d.defPoint = row.line;
    LinearDimensionLayout& l = s.layout;
    l.ReadVariables();
    l.FindDirection();
    l.PlaceUserText();
    l.SetUpFrame(s.d.rotation);
    l.ChooseOrientation();
    EXPECT_NEAR(l.r, row.r, 1e-12) << row.what;
    EXPECT_NEAR(s.d.rotation, row.r, 1e-12) << row.what;
    EXPECT_NEAR(l.L.M, row.M, 1e-12) << row.what;
    EXPECT_NEAR(l.L.I, row.I, 1e-12) << row.what;
    EXPECT_NEAR(l.L.H, row.H, 1e-12) << row.what;
    EXPECT_EQ(l.L.flip, row.flip) << row.what;
    EXPECT_EQ(s.d.chosenOrientation, row.chosen) << row.what;
  }
}

// Extension lines and the ends of the dimension line in the frame, straight and oblique.
TEST(LinearDimensionStages, ExtensionLinesAndLineEnds) {
  using P = LinearDimensionLayout::P;
  struct Row {
    const char* what;
    double M, I, H, oblique;
    P ext1s, ext1e, ext2s, ext2e, first, second;
  };
  const double o = 0.0625, e = 0.18;
  const Row rows[] = {
      {"straight", 10, 2, 0, 0, {0, o}, {0, 2 + e}, {10, o}, {10, 2 + e}, {0, 2}, {10, 2}},
      // The second point lies beyond the line: its extension line points the other way.
      {"second point beyond the line",
       10,
       2,
       5,
       0,
       {0, o},
       {0, 2 + e},
       {10, 5 - o},
       {10, 2 - e},
       {0, 2},
       {10, 2}},
      // At 45 degrees every point moves along the oblique by its distance from the base.
      {"oblique",
       10,
       2,
       0,
       kPi / 4,
       {o, o},
       {2 + e, 2 + e},
       {10 + o, o},
       {12 + e, 2 + e},
       {2, 2},
       {12, 2}},
  };
  for (const Row& row : rows) {
    Stages s;
    LinearDimensionLayout& l = s.layout;
    l.o = o;
    l.e = e;
    l.L.M = row.M;
    l.L.I = row.I;
    l.L.H = row.H;
    s.d.obliqueAngle = row.oblique;
    l.PlaceExtensionLines();
    l.SlantExtensionLines();
    const std::pair<P, P> checks[] = {{l.L.ext1s, row.ext1s}, {l.L.ext1e, row.ext1e},
                                      {l.L.ext2s, row.ext2s}, {l.L.ext2e, row.ext2e},
                                      {l.first, row.first},   {l.second, row.second},
                                      {l.L.tip1, row.first},  {l.L.tip2, row.second}};
    for (const auto& [got, want] : checks) {
      EXPECT_NEAR(got.x, want.x, 1e-9) << row.what;
      EXPECT_NEAR(got.y, want.y, 1e-9) << row.what;
    }
    EXPECT_NEAR(l.x1, row.first.x, 1e-9) << row.what;
    EXPECT_NEAR(l.x2, row.second.x, 1e-9) << row.what;
  }
}

// Whether arrows and text fit between the extension lines (a = 0.18, the text covering w).
TEST(LinearDimensionStages, FitDecision) {
  struct Row {
    double M, w;
    int32_t tad;
    bool tih;
    int32_t fit, just;
    bool tix;
    bool arrowsInside, textInside;
  };
  const Row rows[] = {
      {10, 1.18, kDimTadCentred, false, kDimFitTextAndArrows, kDimJustCentred, false, true, true},
      // Room for the text but not for the arrowheads beside it.
      {1.3, 1.18, kDimTadCentred, false, kDimFitTextAndArrows, kDimJustCentred, false, false, true},
      // Not even room for the text.
      {1, 1.18, kDimTadCentred, false, kDimFitTextAndArrows, kDimJustCentred, false, true, false},
      {1, 1.18, kDimTadCentred, false, kDimFitTextAndArrows, kDimJustCentred, true, false, true},
      {1, 1.18, kDimTadCentred, false, kDimFitBest, kDimJustCentred, false, true, false},
      {1.3, 1.18, kDimTadCentred, true, kDimFitBest, kDimJustCentred, false, false, true},
      // Too short for an arrowhead and a half, or justified to an extension line: all outside.
      {0.3, 1.18, kDimTadCentred, false, kDimFitTextAndArrows, kDimJustCentred, true, false, false},
      {1, 1.18, kDimTadCentred, false, kDimFitTextAndArrows, kDimJustNextToExtension1, true, false,
       false},
      // A text outside the line covers none of it but still wants its room.
      {1.3, 1.18, kDimTadOutside, false, kDimFitTextAndArrows, kDimJustCentred, false, true, false},
      {1.3, 1.18, kDimTadOutside, false, kDimFitTextFirst, kDimJustCentred, false, false, true},
  };
  for (const Row& row : rows) {
    Stages s;
    LinearDimensionLayout& l = s.layout;
    l.a = 0.18;
    l.L.M = row.M;
    l.w = row.w;
    l.tad = row.tad;
    l.tih = row.tih;
    l.fit = row.fit;
    l.just = row.just;
    l.tix = row.tix;
    l.DecideFit();
    EXPECT_EQ(l.L.arrowsInside, row.arrowsInside) << row.M << " " << row.fit << " " << row.tad;
    EXPECT_EQ(l.L.textInside, row.textInside) << row.M << " " << row.fit << " " << row.tad;
  }
}

// A text at a user position on a line from 0 to 10 (a = 0.18, the box 1.18 wide) is corrected
// once, and the line opens where it ends up.
TEST(LinearDimensionStages, UserTextCorrection) {
  struct Row {
    const char* what;
    double x;
    bool fitInside;
    double after;
    bool inside, corrected, nearSide;
  };
  const double a = 0.18, half = 0.59;
  const Row rows[] = {
      {"between the lines", 5, true, 5, true, false, false},
      {"over extension line 1", 0.2, true, 1.25 * a + half, true, false, true},
      {"over extension line 1, fit outside", 0.2, false, 5, true, false, true},
      {"on extension line 1", 0, true, 10 + a + half, false, true, true},
      {"left of the first arrowhead", -3, true, -3, false, true, true},
      {"reaching over extension line 2", 9.8, true, 10 - (1.25 * a + half), true, false, false},
      {"beyond the second arrowhead", 12, true, 12, false, true, false},
      {"just beyond extension line 2", 10.3, true, 10 + a + half, false, true, false},
  };
  for (const Row& row : rows) {
    Stages s;
    LinearDimensionLayout& l = s.layout;
    l.a = a;
    l.atUser = true;
    l.x1 = 0;
    l.x2 = 10;
    l.L.M = 10;
    l.L.I = 2;
    l.first = {0, 2};
    l.second = {10, 2};
    l.L.boxW = 2 * half;
    l.L.boxH = 0.36;
    l.L.text = {row.x, 2};
    l.SplitAtText();
    l.L.textInside = row.fitInside;
    l.CorrectUserText();
    EXPECT_NEAR(l.L.text.x, row.after, 1e-12) << row.what;
    EXPECT_EQ(l.L.textInside, row.inside) << row.what;
    EXPECT_EQ(l.corrected, row.corrected) << row.what;
    EXPECT_EQ(l.nearSide, row.nearSide) << row.what;
    // The crossings follow the text to where it stands.
    EXPECT_NEAR(l.L.c1, row.after - half, 1e-12) << row.what;
    EXPECT_NEAR(l.L.c2, row.after + half, 1e-12) << row.what;
  }
}

// The angle the text is emitted at: aligned text turned to read from below or the right.
TEST(LinearDimensionStages, ReadableTextAngle) {
  struct Row {
    double r, textRotation;
    bool tih, toh, arrowsInside, textInside;
    double emitted;
  };
  const Row rows[] = {
      {0.5, 0.5, false, false, true, true, 0.5},
      {kPi, kPi, false, false, true, true, 0},
      {3 * kPi / 2 - 0.1, 3 * kPi / 2 - 0.1, false, false, true, true, kPi / 2 - 0.1},
      {5, 5, false, false, true, true, 5},
      // Horizontal for its side: kept as it is.
      {kPi, kPi, true, false, false, true, kPi},
      {kPi, kPi, false, true, true, false, kPi},
      // A text rotation of its own is emitted as given.
      {kPi, 0.25, false, false, true, true, 0.25},
  };
  for (const Row& row : rows) {
    Stages s;
    LinearDimensionLayout& l = s.layout;
    l.r = row.r;
    s.d.textRotation = row.textRotation;
    l.tih = row.tih;
    l.toh = row.toh;
    l.L.arrowsInside = row.arrowsInside;
    l.L.textInside = row.textInside;
    l.MakeReadable();
    EXPECT_NEAR(l.emitted, row.emitted, 1e-12) << row.r << " " << row.textRotation;
  }
}

}  // namespace
