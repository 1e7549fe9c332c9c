// Display data kept up to date by the entity's control: a property change re-styles the
// entity's units at close, a graphics change drops them at once and the close draws them anew,
// entities outside the current layout are left alone, and new entities are drawn at close
// unless their layer is frozen or graphics are not updated automatically.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVBOObject.h"

namespace {

using DisplayHooks = RegenTest;

KvEntityDisplayDataControl* ControlOf(const QyDbObjectId& id) {
  return KvEntityDisplayDataControl::Of(QyDbEntity::cast(id.record()->object));
}

// The colours of every vertex of the unit's line buffers, as 0x00RRGGBB.
std::vector<uint32_t> VertexColours(const SpaceData::stuGraphUnit* unit) {
  std::vector<uint32_t> colours;
  if (SpaceData::KindOf(unit->flags) != SpaceData::kKindGraphUnitObject) return colours;
  for (KvVBOObject* buffer : static_cast<KvGraphUnitBase*>(unit->data)->GetVboList()) {
    if (buffer->GetType() != KvVBO::VertexTraits<KvVBO::_kvV2F_C4B>::kFormat) continue;
    auto* run = static_cast<KvVBORun<KvVBO::_kvV2F_C4B>*>(buffer);
    for (uint64_t i = 0; i < run->VertexCount(); ++i) {
      const KvGLColor4B& c = run->RunVertices()[i].colors;
      colours.push_back((uint32_t{c.c.r} << 16) | (uint32_t{c.c.g} << 8) | c.c.b);
    }
  }
  return colours;
}

TEST_F(DisplayHooks, AColourChangeRestylesTheSameUnitsAtClose) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}), red);
  ASSERT_TRUE(RegenModelSpace());
  const std::vector<SpaceData::stuGraphUnit*> before = UnitsOf(line);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(UnitRgb(before[0]), 0xFF0000u);
  {
    QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
    ASSERT_EQ(entity->setColorIndex(5), Qycore::eOk);
    // Until the close the units stay as they were.
    EXPECT_EQ(UnitsOf(line), before);
    EXPECT_EQ(UnitRgb(before[0]), 0xFF0000u);
    EXPECT_TRUE(ControlOf(line)->IsDirty());
  }
  EXPECT_EQ(UnitsOf(line), before);
  for (SpaceData::stuGraphUnit* u : before) {
    EXPECT_EQ(UnitRgb(u), 0x0000FFu);
    for (uint32_t c : VertexColours(u)) EXPECT_EQ(c, 0x0000FFu);
  }
  EXPECT_FALSE(ControlOf(line)->IsDirty());
}

TEST_F(DisplayHooks, HidingAndShowingAnEntityRestylesTheSameUnits) {
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  ASSERT_TRUE(RegenModelSpace());
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(line);
  ASSERT_FALSE(units.empty());
  for (QyDb::Visibility visibility : {QyDb::kInvisible, QyDb::kVisible}) {
    {
      QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
      ASSERT_EQ(entity->setVisibility(visibility), Qycore::eOk);
    }
    EXPECT_EQ(UnitsOf(line), units);
    for (SpaceData::stuGraphUnit* u : units)
      EXPECT_EQ(u->visible, visibility == QyDb::kVisible ? 1 : 0);
  }
}

TEST_F(DisplayHooks, ALinetypeScaleChangeDropsTheUnitsAndTheCloseDrawsThemAgain) {
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  ASSERT_TRUE(RegenModelSpace());
  ASSERT_FALSE(UnitsOf(line).empty());
  {
    QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
    ASSERT_EQ(entity->setLinetypeScale(2.0), Qycore::eOk);
    EXPECT_TRUE(UnitsOf(line).empty());
    EXPECT_EQ(ControlOf(line)->GetDisplayData(), nullptr);
  }
  const std::vector<SpaceData::stuGraphUnit*> after = UnitsOf(line);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(ControlOf(line)->GetDisplayData(), after.front());
  // Without the automatic update the dropped units stay dropped.
  {
    CNoAutoUpdateGraphicsManager off(db.get());
    QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
    entity->setLinetypeScale(3.0);
  }
  EXPECT_TRUE(UnitsOf(line).empty());
}

TEST_F(DisplayHooks, AnErasedEntityLeavesTheDisplayAndIsNotDrawnAgain) {
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  const QyDbObjectId other = Add(new RegenLine({10, 30}, {90, 30}));
  ASSERT_TRUE(RegenModelSpace());
  {
    QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
    ASSERT_EQ(entity->erase(), Qycore::eOk);
  }
  EXPECT_TRUE(UnitsOf(line).empty());
  EXPECT_FALSE(UnitsOf(other).empty());
  EXPECT_EQ(ControlOf(line)->GetDisplayData(), nullptr);
}

TEST_F(DisplayHooks, NewEntitiesAreDrawnAtCloseUnlessFrozenOrInvisible) {
  const QyDbObjectId cold = AddLayer(_T("COLD"), 1, true);
  const QyDbObjectId shown = Add(new RegenLine({10, 10}, {90, 10}));
  const QyDbObjectId frozen = Add(new RegenLine({10, 20}, {90, 20}), cold);
  auto* hidden = new RegenLine({10, 30}, {90, 30});
  hidden->setVisibility(QyDb::kInvisible);
  const QyDbObjectId invisible = Add(hidden);
  EXPECT_FALSE(UnitsOf(shown).empty());
  EXPECT_TRUE(UnitsOf(frozen).empty());
  EXPECT_TRUE(UnitsOf(invisible).empty());
  EXPECT_EQ(ControlOf(frozen)->GetDisplayData(), nullptr);
}

TEST_F(DisplayHooks, EntitiesOutsideTheCurrentLayoutAreLeftAlone) {
  const QyDbObjectId block = AddBlock(_T("ELSEWHERE"));
  const QyDbObjectId away = Add(new RegenLine({10, 10}, {90, 10}), QyDbObjectId(), 256, block);
  EXPECT_TRUE(UnitsOf(away).empty());
  {
    QyDbObjectPointer<QyDbEntity> entity(away, QyDb::kForWrite);
    entity->setColorIndex(3);
    EXPECT_FALSE(ControlOf(away)->IsDirty());
  }
  EXPECT_TRUE(UnitsOf(away).empty());
  EXPECT_EQ(ControlOf(away)->GetDisplayData(), nullptr);
}

TEST_F(DisplayHooks, UnitsOfAnEarlierRegenerationAreNotTouchedAfterAReset) {
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  const QyDbObjectId other = Add(new RegenLine({10, 40}, {90, 40}));
  ASSERT_TRUE(RegenModelSpace());
  // A list build resets the display without the entities' controls knowing.
  QyArray<QyDbObjectId> ids;
  ids.append(other);
  ASSERT_TRUE(KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display, nullptr, db.get(),
                                                                 2000, -1000.0, 1.0, false, -1.0));
  const std::vector<SpaceData::stuGraphUnit*> others = UnitsOf(other);
  ASSERT_FALSE(others.empty());
  {
    QyDbObjectPointer<QyDbEntity> entity(line, QyDb::kForWrite);
    entity->setLinetypeScale(2.0);
  }
  EXPECT_EQ(UnitsOf(other), others);
  EXPECT_FALSE(UnitsOf(line).empty());
}

TEST_F(DisplayHooks, AnEntityOutsideADatabaseHasItsOldUnitsFreedBeforeEachDraw) {
  // Units of an entity without an id carry id 0.
  auto unitsOfLoose = [this] {
    std::vector<SpaceData::stuGraphUnit*> chains;
    KvDisplay::TraitsSearchSpace(display)->GetAll(chains);
    size_t n = 0;
    for (SpaceData::stuGraphUnit* chain : chains)
      for (SpaceData::stuGraphUnit* u = chain; u != nullptr; u = u->resultNext)
        n += u->id == 0 ? 1 : 0;
    return n;
  };
  RegenLine loose({10, 10}, {90, 10});
  GraphUnitOptForSearchSpace writer(display);
  EntityWorldDrawOption option(&writer, db.get(), true, false, true, 1.0, kQyGiDragDisplay);
  option.WorldDraw(&loose, true, QyDbObjectId());
  const size_t once = unitsOfLoose();
  ASSERT_GT(once, 0u);
  option.WorldDraw(&loose, true, QyDbObjectId());
  EXPECT_EQ(unitsOfLoose(), once);
  // Without the release the old units stay beside the new ones.
  option.WorldDraw(&loose, false, QyDbObjectId());
  EXPECT_EQ(unitsOfLoose(), 2 * once);
  Kv::FreeEntityDisplayData(&loose);
  EXPECT_EQ(unitsOfLoose(), once);
  EXPECT_EQ(KvEntityDisplayDataControl::Of(&loose)->GetDisplayData(), nullptr);
  // An entity in a database keeps its units.
  const QyDbObjectId line = Add(new RegenLine({10, 30}, {90, 30}));
  ASSERT_FALSE(UnitsOf(line).empty());
  Kv::FreeEntityDisplayData(QyDbEntity::cast(line.record()->object));
  EXPECT_FALSE(UnitsOf(line).empty());
}

TEST_F(DisplayHooks, WithoutADocumentNothingIsShown) {
  const KvScopedService<KvDatabaseDocumentService> noDocuments(nullptr);
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  EXPECT_TRUE(UnitsOf(line).empty());
  EXPECT_EQ(ControlOf(line)->GetDisplayData(), nullptr);
}

}  // namespace
