// The outlines' values while an image is placed on screen: the scale the cursor gives (capped,
// and kept when the cursor is on the base point) and the angle it gives.
#include <gtest/gtest.h>

#include <cmath>

#include "drawcore/output/KvInsertImageGetAngle.h"
#include "drawcore/output/KvInsertImageGetScale.h"

namespace {

TEST(InsertImageJigs, TheScaleIsTheCursorDistanceOverTheReferenceCappedAndKeptAtTheBase) {
  const QyGePoint3d base(10, 10, 0);
  KvInsertImageGetScale jig(37, 23, 20, base);
  EXPECT_EQ(jig.Scale(), 1);
  struct Step {
    QyGePoint3d cursor;
    double scale;
  };
  const Step steps[] = {
      {QyGePoint3d(10, 50, 0), 2},          // 40 over 20
      {QyGePoint3d(10, 10, 0), 2},          // on the base: the last scale stays
      {QyGePoint3d(10.0000001, 10, 0), 2},  // a scale of no size: stays too
      {QyGePoint3d(1e9, 10, 0), KvInsertImageGetScale::kMostScale},
  };
  for (const Step& s : steps) {
    jig.worldDraw(nullptr, s.cursor);
    EXPECT_DOUBLE_EQ(jig.Scale(), s.scale) << s.cursor.x << "," << s.cursor.y;
  }
}

TEST(InsertImageJigs, TheAngleIsTheCursorDirectionCounterClockwiseFromX) {
  KvInsertImageGetAngle jig(37, 23, 2, QyGePoint3d(1, 1, 0));
  const struct {
    double x, y, angle;
  } cases[] = {{2, 1, 0}, {1, 5, M_PI / 2}, {0, 1, M_PI}, {1, 0, 3 * M_PI / 2}};
  for (const auto& c : cases) {
    jig.worldDraw(nullptr, QyGePoint3d(c.x, c.y, 0));
    EXPECT_NEAR(jig.Angle(), c.angle, 1e-12) << c.x << "," << c.y;
  }
}

}  // namespace
