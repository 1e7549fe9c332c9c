// One entity drawn through an option set: texts as text units or as the curves of their
// strokes, and background entities behind the others.
#include <gtest/gtest.h>

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"

namespace {

using WorldDrawOption = RegenTest;

// Draws one text twice with the same settings except the curves flag, and compares how many units
// each pass leaves.
TEST_F(WorldDrawOption, TextsBecomeTheirStrokesOnlyWhenAskedFor) {
  const QyDbObjectId text = Add(new RegenText({20, 40}, 10));
  QyDbEntity* entity = QyDbEntity::cast(text.record()->object);
  size_t counts[2] = {0, 0};
  FontManagerScope fonts;
  for (bool curves : {false, true}) {
    // Clears the units of the pass before, which carry the same owner and would be counted again.
    ASSERT_TRUE(KvDisplay::ReSetSpaceData(display));
    GraphUnitOptForSearchSpace writer(display);
    EntityWorldDrawOption option(&writer, db.get(), false, curves, false, 1.0,
                                 kQyGiStandardDisplay);
    option.WorldDraw(entity, false, QyDbObjectId());
    counts[curves ? 1 : 0] = UnitsOf(text).size();
    for (SpaceData::stuGraphUnit* u : UnitsOf(text))
      EXPECT_EQ(SpaceData::KindOf(u->flags), SpaceData::kKindGraphUnitObject);
  }
  // Without the flag the whole text is a single unit; with it the strokes give several.
  EXPECT_EQ(counts[0], 1u);
  EXPECT_GT(counts[1], 1u);
}

// The option is built here with its keep flag set, which IsKeepGraphUnits reports back, and it
// hands out the same writer it was given.
TEST_F(WorldDrawOption, BackgroundDrawingGoesToDisplayOrderZeroAndKeepsTheUnits) {
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  ASSERT_TRUE(KvDisplay::ReSetSpaceData(display));
  GraphUnitOptForSearchSpace writer(display);
  EntityWorldDrawOption option(&writer, db.get(), true, false, false, 1.0, kQyGiStandardDisplay);
  EXPECT_TRUE(option.IsKeepGraphUnits());
  EXPECT_EQ(option.GetWriter(), &writer);
  ASSERT_NE(option.GetWorldDraw(), nullptr);
  EXPECT_EQ(option.GetWorldDraw()->regenType(), kQyGiStandardDisplay);
  option.WorldDrawForBackground(QyDbEntity::cast(line.record()->object));
  // An empty list would let the loop below pass without checking anything, so the line must have
  // left units first.
  ASSERT_FALSE(UnitsOf(line).empty());
  for (SpaceData::stuGraphUnit* u : UnitsOf(line))
    EXPECT_EQ(u->flags & SpaceData::kDisplayOrderMask, 0u);
}

}  // namespace
