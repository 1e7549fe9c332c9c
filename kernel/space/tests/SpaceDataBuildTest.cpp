// Making graph units from segments and boxes, the kind setters and the per-layer pools.
#include <gtest/gtest.h>

#include <limits>

#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/tests/SpaceDataTestAccess.h"

namespace {

using Unit = SpaceData::stuGraphUnit;
// 2^30, where the space ends on each axis. It fits an unsigned exactly, so a coordinate cut back
// to the border can be compared as unsigned(kSpace).
constexpr double kSpace = 1073741824.0;

// With clip set the coordinates are a segment, cut where it crosses the border; without it they
// are two corners of a box, ordered and clamped. The fields after built count only when built is
// true: the zeros in the rejected rows are never compared.
struct BuildCase {
  const char* name;
  bool clip;
  double x1, y1, x2, y2;
  bool built;
  unsigned bx1, by1, bx2, by2;
  // A box loses the direction of its segment, so a flag keeps it: (100, 10) to (0, 60) falls as x
  // grows and is descending. Clamping a box does not count as clipping, so clipped stays false in
  // the box rows.
  bool descending, clipped;
};

TEST(SpaceDataBuild, TwoDimensionalUnitsFromSegmentsAndBoxes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In the first row the segment has covered 50 of its 150 units of x when it reaches x = 0, so y
  // there is 10 + 50 / 3. A box that only shares the border, as the one ending at x = 0, is not
  // built.
  const BuildCase cases[] = {
      // 26 and two thirds, truncated.
      {"clipped at the left", true, -50, 10, 100, 60, true, 0, 26, 100, 60, false, true},
      {"descending", true, 100, 10, 0, 60, true, 0, 10, 100, 60, true, false},
      {"ascending", true, 0, 10, 100, 60, true, 0, 10, 100, 60, false, false},
      {"clipped at the top", true, 10, 10, 10, 2 * kSpace, true, 10, 10, 10, unsigned(kSpace),
       false, true},
      {"segment outside", true, -50, 10, -1, 60, false, 0, 0, 0, 0, false, false},
      {"not a number", true, nan, 10, 5, 60, false, 0, 0, 0, 0, false, false},
      {"box clamped", false, -5, -5, 10, 10, true, 0, 0, 10, 10, false, false},
      {"box ordered", false, 10.9, 10.2, -5, 2.5, true, 0, 2, 10, 10, false, false},
      {"box beyond", false, 5, 5, 3 * kSpace, 7, true, 5, 5, unsigned(kSpace), 7, false, false},
      {"box touching", false, -5, -5, 0, 10, false, 0, 0, 0, 0, false, false},
      {"box infinite", false, -std::numeric_limits<double>::infinity(), 0, 4, 4, true, 0, 0, 4, 4,
       false, false},
      {"box not a number", false, 1, 1, 4, nan, false, 0, 0, 0, 0, false, false},
  };
  for (const BuildCase& c : cases) {
    TestSpaceData space;
    // Starts as a pointer that is not null and is never followed, so that the check for null after
    // a failed build proves that the call cleared it.
    Unit* unit = reinterpret_cast<Unit*>(1);
    const bool built =
        space.BulidGraphUnit(7, unit, c.x1, c.y1, c.x2, c.y2, 99, true, nullptr, c.clip, 0x20000);
    ASSERT_EQ(built, c.built) << c.name;
    if (!built) {
      EXPECT_EQ(unit, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ((std::vector<unsigned>{unit->x1, unit->y1, unit->x2, unit->y2}),
              (std::vector<unsigned>{c.bx1, c.by1, c.bx2, c.by2}))
        << c.name;
    EXPECT_EQ(bool(unit->flags & SpaceData::kFlagDescending), c.descending) << c.name;
    EXPECT_EQ(bool(unit->flags & SpaceData::kFlagClipped), c.clipped) << c.name;
    // The caller's flag bits must survive next to the direction and clipping bits that the build
    // adds.
    EXPECT_TRUE(unit->flags & 0x20000) << c.name;
    // A flat unit lies at depth 1 to 1, not 0.
    EXPECT_EQ(unit->z1, 1u);
    EXPECT_EQ(unit->z2, 1u);
    // The extent is the longer side of the stored box, after cutting: max(100 - 0, 60 - 26) = 100
    // for the first row.
    EXPECT_EQ(unit->extent, std::max(c.bx2 - c.bx1, c.by2 - c.by1)) << c.name;
    EXPECT_EQ(unit->id, 99);
    EXPECT_EQ(unit->drawOrder, 7);
    EXPECT_EQ(unit->tag, 0u);
    EXPECT_EQ(unit->isStatic, 0);
  }
}

// A segment of zero length is still built, with extent 0. The second unit is linked behind the
// first by the build itself, in both directions.
TEST(SpaceDataBuild, APointHasNoExtentAndUnitsChainAfterThePreviousOne) {
  TestSpaceData space;
  Unit* a = nullptr;
  Unit* b = nullptr;
  ASSERT_TRUE(space.BulidGraphUnit(0, a, 50, 60, 50, 60, 1, true, nullptr, true, 0));
  EXPECT_EQ(a->extent, 0u);
  EXPECT_EQ(a->x1, 50u);
  ASSERT_TRUE(space.BulidGraphUnit(0, b, 1, 2, 3, 4, 1, false, a, true, 0));
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  EXPECT_EQ(space.Blocks().size(), 1u);  // b is a standalone unit
  // The link is cut before b is released, or a would keep a pointer to freed memory.
  a->next = nullptr;
  space.Free(b, false, nullptr);
}

TEST(SpaceDataBuild, ThreeDimensionalUnitsInBothModes) {
  TestSpaceData flat(false);
  Unit* u = nullptr;
  // In two-dimensional mode z is ignored.
  ASSERT_TRUE(
      flat.BulidGraphUnit3d(0, u, -50, 10, -9e20, 100, 60, 9e20, 1, true, nullptr, true, 0, false));
  // The depths of -9e20 and 9e20 leave no trace: z is 1 to 1, and the clipped flag comes from the
  // cut at x = 0 alone.
  EXPECT_EQ((std::vector<unsigned>{u->x1, u->y1, u->z1, u->x2, u->y2, u->z2}),
            (std::vector<unsigned>{0, 26, 1, 100, 60, 1}));
  EXPECT_TRUE(u->flags & SpaceData::kFlagClipped);

  TestSpaceData deep(true);
  ASSERT_TRUE(deep.Is3dMode());
  // Clipped by the parametric clipper: the part inside the space, each axis ordered; the
  // segment falls as x grows, and its unit says so.
  ASSERT_TRUE(deep.BulidGraphUnit3d(0, u, 100, -100, 50, 0, 100, 150, 2, true, nullptr, true,
                                    0x10000, false));
  // The segment enters the space halfway, where y = 0, at (50, 0, 100), and ends at (0, 100, 150).
  // Ordering each axis gives x 0 to 50, y 0 to 100 and z 100 to 150; y is the longest side, hence
  // the extent of 100.
  EXPECT_EQ((std::vector<unsigned>{u->x1, u->y1, u->z1, u->x2, u->y2, u->z2}),
            (std::vector<unsigned>{0, 0, 100, 50, 100, 150}));
  EXPECT_EQ(u->extent, 100u);
  EXPECT_TRUE(u->flags & SpaceData::kFlagDescending);
  EXPECT_TRUE(u->flags & 0x10000u);
  // Falling and rising segments, each given from either end.
  struct Direction {
    double x1, y1, x2, y2;
    bool descending;
  };
  // Swapping the ends must change neither the box nor the flag: (10, 60) to (90, 20) and its
  // reverse both fall as x grows.
  for (const Direction& d : {Direction{10, 60, 90, 20, true}, Direction{90, 20, 10, 60, true},
                             Direction{10, 20, 90, 60, false}, Direction{90, 60, 10, 20, false}}) {
    ASSERT_TRUE(deep.BulidGraphUnit3d(0, u, d.x1, d.y1, 5, d.x2, d.y2, 5, 2, true, nullptr, true, 0,
                                      false));
    EXPECT_EQ((std::vector<unsigned>{u->x1, u->y1, u->x2, u->y2}),
              (std::vector<unsigned>{10, 20, 90, 60}));
    EXPECT_EQ(bool(u->flags & SpaceData::kFlagDescending), d.descending) << d.x1 << ", " << d.y1;
  }
  // Unclipped boxes are clamped; boxes that miss give nothing.
  ASSERT_TRUE(deep.BulidGraphUnit3d(0, u, 20, 30, 40, -10, 5, kSpace * 2, 3, true, nullptr, false,
                                    0, false));
  // The corners are ordered per axis and then clamped: x runs from -10 to 20 and becomes 0 to 20,
  // while z runs from 40 to 2^31 and stops at 2^30.
  EXPECT_EQ((std::vector<unsigned>{u->x1, u->y1, u->z1, u->x2, u->y2, u->z2}),
            (std::vector<unsigned>{0, 5, 40, 20, 30, unsigned(kSpace)}));
  // The box reaches z = 0 but has no depth inside the space, so touching the border is a miss on
  // this axis too.
  EXPECT_FALSE(deep.BulidGraphUnit3d(0, u, 1, 1, -5, 2, 2, 0, 3, true, nullptr, false, 0, false));
  EXPECT_EQ(u, nullptr);
  EXPECT_FALSE(deep.BulidGraphUnit3d(0, u, 1, 1, -5, 2, 2, -1, 3, true, nullptr, true, 0, false));
  deep.Set3dMode(false);
  EXPECT_FALSE(deep.Is3dMode());
}

// An arc has a record of its own: the unit points to the record and the record to the caller's
// data. A line has none, so the unit points to the caller's data directly.
TEST(SpaceDataBuild, KindSettersAttachThePropertyAndTheCallersPointer) {
  TestSpaceData space;
  int callerData = 0;
  Unit* u = space.Make(1, 1, 2, 2);
  SpaceData::stuArcPropery arc{};
  SpaceData::BulidArc(u, &callerData, &arc);
  EXPECT_EQ(SpaceData::KindOf(u->flags), 0x09u);
  EXPECT_EQ(u->data, &arc);
  EXPECT_EQ(arc.data, &callerData);
  u->data = nullptr;  // the record is on the stack: not released with the unit
  // The arc's kind is cleared as well, so the kind read next comes from the line setter alone.
  u->flags = 0;
  SpaceData::BulidLine(u, &callerData);
  EXPECT_EQ(SpaceData::KindOf(u->flags), 0x02u);
  EXPECT_EQ(u->data, &callerData);
  // A null unit must be tolerated; the check is simply that the call returns.
  SpaceData::BulidLine(nullptr, &callerData);
}

TEST(SpaceDataBuild, LayerPoolsAreMadeOnFirstRequestAndReleasedByFormat) {
  TestSpaceData space;
  auto* pools = space.GetMemPoolForLayer_kvV2F_C4B(42);
  EXPECT_EQ(space.GetMemPoolForLayer_kvV2F_C4B(42), pools);
  EXPECT_NE(space.GetMemPoolForLayer_kvV2F_C4B(43), pools);
  // Layer 42 was asked for twice and 43 once, which makes two entries, not three.
  EXPECT_EQ(space.GetMemPoolsForLayer_kvV2F_C4B()->size(), 2u);
  KvVBO::stuVBOMemUnit record{};
  ASSERT_NE(pools->Allocate(10, &record), nullptr);
  EXPECT_EQ(pools->Blocks().size(), 1u);

  // Every format has a map of its own.
  space.GetMemPoolForLayer_kvV3F_C4B(42);
  space.GetMemPoolForLayer_kvV3F_C4B_TRIANGLE(42);
  space.GetMemPoolForLayer_kvV2F_C4B_TRIANGLE(42);
  space.GetMemPoolForLayer_kvV2F_C4B_POINT(42);
  space.GetMemPoolForLayer_kvV3F_C4B_POINT(42);
  space.GetMemPoolForLayer_kvV2F_C4B_T2F(42);
  EXPECT_EQ(space.GetMemPoolsForLayer_kvV2F_C4B_T2F()->size(), 1u);
  // The template form must reach the same map as the named getter, not make a second pool for the
  // layer.
  EXPECT_EQ(space.GetMemPoolForLayer<KvVBO::_kvV3F_C4B_POINT>(42),
            space.GetMemPoolForLayer_kvV3F_C4B_POINT(42));

  // Index lists empty for a new pass.
  auto* block = pools->Blocks()[0];
  ASSERT_NE(block->AppendIndices(3), nullptr);
  // Only the index count goes back to zero; the block stays, as it is read again right after.
  EXPECT_TRUE(space.clearIndex());
  EXPECT_EQ(block->IndexList()->count, 0);

  // Releases this format alone. The pointers held in pools and block must not be used from here
  // on.
  space.FreeMemPoolForLayer_kvV2F_C4B();
  EXPECT_TRUE(space.GetMemPoolsForLayer_kvV2F_C4B()->empty());
  EXPECT_EQ(space.GetMemPoolsForLayer_kvV3F_C4B()->size(), 1u);
  EXPECT_TRUE(space.GetMemPoolForLayer_kvV2F_C4B(42)->Blocks().empty());  // a new one

  // Layer 42 has just been made again for one format, and the others still hold theirs; this call
  // empties the maps of different formats together.
  EXPECT_TRUE(space.clearAllVBO());
  EXPECT_TRUE(space.GetMemPoolsForLayer_kvV3F_C4B()->empty());
  EXPECT_TRUE(space.GetMemPoolsForLayer_kvV2F_C4B_T2F()->empty());
}

}  // namespace
