// The path offset and the curve joints it uses, through the curve library alone: this program
// links nothing but the library, so every member it calls must be defined there.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/Path.h"

namespace {

// A closed counter-clockwise square of side 10 from (0, 0).
void Square(CPath& path) {
  const C3Point c[] = {C3Point(0, 0, 0), C3Point(10, 0, 0), C3Point(10, 10, 0), C3Point(0, 10, 0)};
  for (int i = 0; i < 4; ++i) path.AddCurve(new CLine(c[i], c[(i + 1) % 4]), 1);
  path.UpdateDomain();
}

double LengthOf(const CPath& path) {
  double sum = 0.0;
  for (int32_t i = 0; i < path.Count(); ++i) {
    double length = 0.0;
    EXPECT_EQ(path.GetAt(i)->GetLength(&length), kGeoOk);
    sum += length;
  }
  return sum;
}

}  // namespace

TEST(PathOffset, SquaresGrowOrShrink) {
  struct Case {
    double d;
    C3Point side;
    bool flip;
    double length;
  } cases[] = {
      {1.0, C3Point(20, 20, 0), false, 48.0},  // mitred corners outside: a square of 12
      {1.0, C3Point(5, 5, 0), false, 32.0},    // inside: a square of 8
      {2.0, C3Point(5, 5, 0), true, 56.0},     // the other side of an inside point: 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    CPath square;
    Square(square);
    CGeoObjectArray chains;  // owns the chains
    ASSERT_EQ(CPath::OffsetPath(square, c.d, c.side, c.flip, chains), kGeoOk);
    ASSERT_EQ(chains.Count(), 1);
    const CPath& chain = *static_cast<CPath*>(chains.GetAt(0));
    EXPECT_TRUE(chain.IsClosed());
    EXPECT_NEAR(LengthOf(chain), c.length, 1e-9);
  }
}

TEST(PathOffset, JointsMeetTrimAndRound) {
  // Collinear lines of one direction already meet; perpendicular ones do not.
  CLine a(C3Point(0, 0, 0), C3Point(1, 0, 0));
  CLine b(C3Point(1, 0, 0), C3Point(2, 0, 0));
  CLine c(C3Point(2, 1, 0), C3Point(2, 3, 0));
  EXPECT_TRUE(CCurve::CurvesMeet(&a, &b));
  EXPECT_FALSE(CCurve::CurvesMeet(&a, &c));

  // b and c are trimmed to the corner (2, 0), which they both reach by extension.
  bool bGone = true, cGone = true;
  ASSERT_EQ(CCurve::TrimToIntersection(&b, &c, &bGone, &cGone), kGeoOk);
  EXPECT_FALSE(bGone);
  EXPECT_FALSE(cGone);
  C3Point end, start;
  b.EndPoint(end);
  c.StartPoint(start);
  EXPECT_NEAR(end.x, 2.0, 1e-12);
  EXPECT_NEAR(start.y, 0.0, 1e-12);

  // The U-turn from a's end to a parallel line running back above it is a half circle.
  CLine back(C3Point(1, 2, 0), C3Point(0, 2, 0));
  const std::unique_ptr<CCurve> join(CCurve::MakeRoundJoin(&a, &back, 1.0));
  ASSERT_NE(join, nullptr);
  double r = 0.0;
  ASSERT_EQ(join->Kind(), kCurveEllipArc);
  EXPECT_TRUE(static_cast<const CEllipArc*>(join.get())->IsCircular(&r));
  EXPECT_NEAR(r, 1.0, 1e-12);
}
