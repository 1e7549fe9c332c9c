// The rules the angular and radial dimension layouts share: when text would read upside down,
// when a direction counts as steep, the automatic text rotation, the point-in-text-box test
// and the frame of a negative gap.
#include "cadapi/dimension/KvDimGeometryRules.h"

#include <gtest/gtest.h>

#include <numbers>

#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/dimension/tests/DimGeometryRecorder.h"

namespace {

TEST(KvDimGeometryRules, UpsideDownAndSteepDirections) {
  struct Row {
    double angle;
    bool upsideDown, steep;
  };
  const Row rows[] = {
      {0, false, false},
      {std::numbers::pi, true, false},
      // Just above a quarter turn, but below the truncated value: still readable.
      {std::numbers::pi / 2 + 1e-13, false, true},
      {1.570796326795, false, true},
      {1.5707963268, true, true},
      // Three quarters lie below the truncated bound, so they still count as upside down.
      {3 * std::numbers::pi / 2, true, true},
      {-std::numbers::pi / 2, true, true},
      {4.7123889804, false, true},
      {-0.1, false, false},
      {2 * std::numbers::pi + std::numbers::pi, true, false},
      {std::numbers::pi / 12, false, true},
      {std::numbers::pi / 12 - 1e-9, false, false},
      {std::numbers::pi - 0.2, true, false},
      {std::numbers::pi + std::numbers::pi / 12, true, true},
      // Huge angles, whose neighbours lie more than a turn apart: a turn at a time never
      // brought them into one turn (their remainders lie near 5.08, 1.20 and 5.56).
      {1152921504606846976.0, false, true},
      {-1152921504606846976.0, false, true},
      {1e300, false, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(KvDimRules::IsTextUpsideDown(row.angle), row.upsideDown) << row.angle;
    EXPECT_EQ(KvDimRules::IsSteepAngle(row.angle), row.steep) << row.angle;
  }
}

TEST(KvDimGeometryRules, AutomaticTextRotation) {
  EXPECT_DOUBLE_EQ(KvDimRules::AutoTextRotation(0.3, true, 2.0), 0.3);
  EXPECT_DOUBLE_EQ(KvDimRules::AutoTextRotation(0, true, 2.0), 0);
  EXPECT_DOUBLE_EQ(KvDimRules::AutoTextRotation(0, false, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(KvDimRules::AutoTextRotation(0, false, 2.0), 2.0 + std::numbers::pi);
}

TEST(KvDimGeometryRules, PointsInATurnedTextBox) {
  const QyGePoint3d centre(10, 5, 0);
  struct Row {
    double rotation, x, y;
    bool inside;
  };
  const Row rows[] = {
      {0, 11.9, 5.9, true},
      {0, 12.1, 5, false},
      {0, 10, 6.1, false},
      {std::numbers::pi / 2, 10.9, 6.9, true},  // a quarter turn: the long side runs along y
      {std::numbers::pi / 2, 11.9, 5, false},
      {std::numbers::pi / 4, 10.7, 5.7, true},
      {std::numbers::pi / 4, 11.5, 4, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(KvDimRules::PointInTextBox(4, 2, centre, row.rotation, QyGePoint3d(row.x, row.y, 0)),
              row.inside)
        << row.rotation << " " << row.x << " " << row.y;
}

TEST(KvDimGeometryRules, TextFrameJoinsTheCornersInItsOrder) {
  DimGeometryRecorder host;
  DimGeometryVars vars;
  vars.clrd = 3;
  vars.lwd = 25;
  ASSERT_TRUE(KvDimRules::AddTextFrame(host, vars, QyGePoint3d(1, 1, 2), 4, 2, 0));
  ASSERT_EQ(host.Shape(), "LLLL");
  const double want[4][4] = {{-1, 0, 3, 0}, {-1, 0, -1, 2}, {3, 0, 3, 2}, {-1, 2, 3, 2}};
  for (int i = 0; i < 4; ++i) {
    const RecordedEntity& e = host.entities[i];
    EXPECT_EQ(e.colour, 3);
    EXPECT_EQ(e.lineWeight, 25);
    EXPECT_NEAR(e.a.x, want[i][0], 1e-12);
    EXPECT_NEAR(e.a.y, want[i][1], 1e-12);
    EXPECT_NEAR(e.b.x, want[i][2], 1e-12);
    EXPECT_NEAR(e.b.y, want[i][3], 1e-12);
    EXPECT_EQ(e.a.z, 2);
  }
  // A refused line ends the frame.
  DimGeometryRecorder failing;
  failing.failAfter = 2;
  EXPECT_FALSE(KvDimRules::AddTextFrame(failing, vars, QyGePoint3d(0, 0, 0), 4, 2, 0));
  EXPECT_EQ(failing.entities.size(), 2u);
}

TEST(KvDimGeometryRules, VariablesComeFromTheBuildTable) {
  KvDimVarTable table;
  table.Init();
  table[kDIMSCALE].realValue = 2.5;
  table[kDIMASZ].realValue = 0.3;
  table[kDIMGAP].realValue = -0.1;
  table[kDIMCEN].realValue = -0.2;
  table[kDIMTAD].intValue = 1;
  table[kDIMFIT].intValue = 4;
  table[kDIMSE2].intValue = 1;
  table[kDIMCLRT].intValue = 5;
  table[kDIMLWE].intValue = 30;
  const DimGeometryVars v = DimGeometryVarsFrom(table);
  EXPECT_EQ(v.scale, 2.5);
  EXPECT_EQ(v.asz, 0.3);
  EXPECT_EQ(v.gap, -0.1);
  EXPECT_EQ(v.cen, -0.2);
  EXPECT_EQ(v.tad, 1);
  EXPECT_EQ(v.fit, 4);
  EXPECT_EQ(v.se2, 1);
  EXPECT_EQ(v.se1, 0);
  EXPECT_EQ(v.clrt, 5);
  EXPECT_EQ(v.lwe, 30);
}

}  // namespace
