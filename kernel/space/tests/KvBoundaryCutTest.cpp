// Polylines cut at a polygon boundary: the stretches kept inside (or outside) it, cut exactly
// where they cross it, whatever the polygon's shape.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/space/KvBoundaryCut.h"

namespace {

using Stretch = std::vector<QyGePoint3d>;

// The square (0, 0)-(10, 10), closed by its first point as the clip boundaries come.
const std::vector<QyGePoint2d> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
// A square with a notch from its top corners down to (5, 3).
const std::vector<QyGePoint2d> kNotched = {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}};

void ExpectRuns(const std::vector<Stretch>& actual, const std::vector<Stretch>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t r = 0; r < expected.size(); ++r) {
    ASSERT_EQ(actual[r].size(), expected[r].size()) << "run " << r;
    for (size_t i = 0; i < expected[r].size(); ++i) {
      EXPECT_NEAR(actual[r][i].x, expected[r][i].x, 1e-9) << "run " << r << " point " << i;
      EXPECT_NEAR(actual[r][i].y, expected[r][i].y, 1e-9) << "run " << r << " point " << i;
      EXPECT_NEAR(actual[r][i].z, expected[r][i].z, 1e-9) << "run " << r << " point " << i;
    }
  }
}

TEST(BoundaryCut, PolylinesKeepTheirStretchesOnTheKeptSide) {
  struct Case {
    const char* name;
    const std::vector<QyGePoint2d>* ring;
    bool keepOutside;
    Stretch points;
    std::vector<Stretch> kept;
  };
  const Case cases[] = {
      {"crossing", &kSquare, false, {{-5, 5, 0}, {15, 5, 0}}, {{{0, 5, 0}, {10, 5, 0}}}},
      {"crossing, outside kept",
       &kSquare,
       true,
       {{-5, 5, 0}, {15, 5, 0}},
       {{{-5, 5, 0}, {0, 5, 0}}, {{10, 5, 0}, {15, 5, 0}}}},
      {"wholly inside", &kSquare, false, {{1, 1, 0}, {9, 9, 0}}, {{{1, 1, 0}, {9, 9, 0}}}},
      {"wholly inside, outside kept", &kSquare, true, {{1, 1, 0}, {9, 9, 0}}, {}},
      {"wholly outside", &kSquare, false, {{11, 0, 0}, {12, 10, 0}}, {}},
      // z runs along the segment as x and y do.
      {"rising", &kSquare, false, {{-10, 5, 0}, {20, 5, 30}}, {{{0, 5, 10}, {10, 5, 20}}}},
      // A vertex inside keeps the stretch going on as one run.
      {"bent inside",
       &kSquare,
       false,
       {{-5, 2, 0}, {5, 2, 0}, {5, 15, 0}},
       {{{0, 2, 0}, {5, 2, 0}, {5, 10, 0}}}},
      // Along the border: the border counts as inside.
      {"along the border", &kSquare, false, {{-5, 0, 0}, {15, 0, 0}}, {{{0, 0, 0}, {10, 0, 0}}}},
      {"through the notch",
       &kNotched,
       false,
       {{0, 5, 0}, {10, 5, 0}},
       {{{0, 5, 0}, {25.0 / 7, 5, 0}}, {{45.0 / 7, 5, 0}, {10, 5, 0}}}},
      {"in the notch, outside kept",
       &kNotched,
       true,
       {{0, 5, 0}, {10, 5, 0}},
       {{{25.0 / 7, 5, 0}, {45.0 / 7, 5, 0}}}},
      {"a point inside", &kSquare, false, {{3, 3, 1}}, {{{3, 3, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KvT::KvBoundaryCut cut(c.ring->data(), c.ring->size(), c.keepOutside);
    ExpectRuns(cut.Cut(c.points), c.kept);
  }
}

TEST(BoundaryCut, WholeThingsGoByTheMiddleOfTheirBox) {
  const KvT::KvBoundaryCut inside(kNotched.data(), kNotched.size(), false);
  const KvT::KvBoundaryCut outside(kNotched.data(), kNotched.size(), true);
  // A box across the boundary whose middle lies inside; one whose middle lies in the notch.
  EXPECT_TRUE(inside.KeepsBox(-2, 0, 6, 4));
  EXPECT_FALSE(outside.KeepsBox(-2, 0, 6, 4));
  EXPECT_FALSE(inside.KeepsBox(4, 7, 6, 9));
  EXPECT_TRUE(outside.KeepsBox(4, 7, 6, 9));
  // The 2d form keeps the same stretches.
  const std::vector<std::vector<QyGePoint2d>> runs =
      inside.Cut(std::vector<QyGePoint2d>{{0, 5}, {10, 5}});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[1].front().x, 45.0 / 7, 1e-9);
}

TEST(BoundaryCut, ABoundaryOfFewerThanThreePointsKeepsOnlyWhatItsOutsideKeeps) {
  const std::vector<QyGePoint2d> two = {{0, 0}, {10, 10}};
  const Stretch line = {{-5, 5, 0}, {15, 5, 0}};
  EXPECT_TRUE(KvT::KvBoundaryCut(two.data(), two.size(), false).Cut(line).empty());
  EXPECT_EQ(KvT::KvBoundaryCut(two.data(), two.size(), true).Cut(line).size(), 1u);
  EXPECT_TRUE(KvT::KvBoundaryCut(nullptr, 5, false).Cut(line).empty());
}

}  // namespace
