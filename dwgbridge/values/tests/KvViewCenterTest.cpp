// The view centre from display to world coordinates: plan views, views from below, twists,
// horizontal and oblique directions, the elevation plane, and a null direction.
#include "dwgbridge/values/KvViewCenter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

struct Case {
  const char* what;
  QyGePoint2d center;
  QyGeVector3d direction;
  double twist;
  QyGePoint3d target;
  double elevation;
  QyGePoint2d expected;
};

TEST(ViewCenter, DisplayCentresLandOnTheWorldPointTheyDenote) {
  const double r = 1.0 / std::sqrt(2.0);
  const Case cases[] = {
      {"plan view", {3, 4}, {0, 0, 1}, 0, {0, 0, 0}, 0, {3, 4}},
      {"plan view, long direction", {3, 4}, {0, 0, 7}, 0, {0, 0, 0}, 0, {3, 4}},
      {"plan view, target moves the centre", {3, 4}, {0, 0, 1}, 0, {10, 20, 5}, 0, {13, 24}},
      {"from below mirrors x", {3, 4}, {0, 0, -1}, 0, {0, 0, 0}, 0, {-3, 4}},
      {"twist of 90 degrees", {1, 0}, {0, 0, 1}, kHalfPi, {0, 0, 0}, 0, {0, 1}},
      {"twist of 90 degrees, y", {0, 1}, {0, 0, 1}, kHalfPi, {0, 0, 0}, 0, {-1, 0}},
      // Looking along -y from the front: display x is world x, display y is world z, and a
      // horizontal view is not moved onto the elevation plane.
      {"horizontal view from the front", {2, 5}, {0, -1, 0}, 0, {0, 0, 0}, 100, {2, 0}},
      {"horizontal view from the right", {2, 5}, {1, 0, 0}, 0, {0, 0, 0}, 100, {0, 2}},
      {"tiny z is horizontal", {2, 5}, {0, -1, 1e-12}, 0, {0, 0, 0}, 100, {2, 0}},
      // Oblique: the display point (0, 1) lies above the target; along the direction back to
      // z = 0 it lands on the far side of the target.
      {"oblique onto the ground", {0, 1}, {0, -1, 1}, 0, {0, 0, 0}, 0, {0, 2 * r}},
      {"oblique onto a raised plane", {0, 0}, {0, -1, 1}, 0, {0, 0, 0}, 3, {0, -3}},
      {"plan view ignores the elevation", {3, 4}, {0, 0, 1}, 0, {0, 0, 2}, 9, {3, 4}},
      // A null direction has no display plane; it is read as a plan view, not as NaN.
      {"null direction", {3, 4}, {0, 0, 0}, 0, {0, 0, 0}, 0, {3, 4}},
  };
  for (const Case& c : cases) {
    const QyGePoint2d p =
        ConvertViewCenterDcs(c.center, c.direction, c.twist, c.target, c.elevation);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.what;
  }
}

}  // namespace
