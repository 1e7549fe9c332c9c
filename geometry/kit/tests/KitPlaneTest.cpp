/*
 * Checks the standard planes, and that equality compares planes as point sets, whatever origin and
 * axes describe them, with degenerate planes equal to nothing.
 */
#include <gtest/gtest.h>

#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGePlane.h"

TEST(KitPlane, StandardPlanes) {
  const OdGePlane def;
  EXPECT_TRUE(def.isEqualTo(OdGePlane::kXYPlane));
  EXPECT_FALSE(OdGePlane::kXYPlane.isEqualTo(OdGePlane::kYZPlane));
  EXPECT_FALSE(OdGePlane::kYZPlane.isEqualTo(OdGePlane::kZXPlane));
  EXPECT_EQ(OdGePlane::kYZPlane.normal().x, 1.0);
  EXPECT_EQ(OdGePlane::kZXPlane.normal().y, 1.0);
  OdGePlane p;
  p = OdGePlane::kZXPlane;
  EXPECT_TRUE(p.isEqualTo(OdGePlane::kZXPlane));
}

// The rows bracket the tolerance from both sides: an offset along the normal of 5e-11 is still
// equal, 2e-10 is not, and neither is a tilt of 1e-9.
TEST(KitPlane, EqualityWithinTheDefaultTolerance) {
  struct Case {
    OdGePlane other;
    bool equal;
  } cases[] = {
      // The same plane through another origin and with other axes.
      {OdGePlane(OdGePoint3d(5, -3, 0), OdGeVector3d(0, 2, 0), OdGeVector3d(-3, 0, 0)), true},
      {OdGePlane(OdGePoint3d(0, 0, 5e-11), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)), true},
      {OdGePlane(OdGePoint3d(0, 0, 2e-10), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)), false},
      {OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 1e-9), OdGeVector3d(0, 1, 0)), false},
      // Degenerate: parallel axes.
      {OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(OdGePlane::kXYPlane.isEqualTo(c.other), c.equal);
  // A zero axis leaves no normal, so this plane is not equal even to itself.
  const OdGePlane flat(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 0));
  EXPECT_THROW(flat.normal(), OdError);
  EXPECT_FALSE(flat.isEqualTo(flat));
}
