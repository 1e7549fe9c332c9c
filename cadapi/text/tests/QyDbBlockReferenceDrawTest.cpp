// Drawing a block reference: the block's entities through the block transform, attributes in
// world coordinates, blocks that hold each other's references drawn once each, and (desktop
// family) the clip, the layer rules, wipeouts, animations and drawing that gives way to the
// mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/text/QyDbAttribute.h"
#ifndef KV_SERVER_FAMILY
#include "kernel/desktop/KvAnimationStatus.h"
#include "platform/ui/WinMessage.h"
#endif

namespace {

class BlockDrawing : public DrawTest {
 protected:
  QyDbObjectId AddBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    table->close();
    return id;
  }
  QyDbObjectId AddTo(const QyDbObjectId& block, QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
};

TEST_F(BlockDrawing, ANullBlockDrawsNothing) {
  QyDbBlockReference empty;
  Regen(&empty);
  EXPECT_TRUE(Units().empty());
}

TEST_F(BlockDrawing, EntitiesGoThroughTheBlockTransform) {
  const QyDbObjectId block = AddBlock(_T("ONE"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
  QyDbBlockReference reference(QyGePoint3d(5, 0, 0), block);
  Regen(&reference);
  EXPECT_EQ(Units().size(), 2u);
}

TEST_F(BlockDrawing, BlocksHoldingEachOthersReferencesAreDrawnOnceEach) {
  const QyDbObjectId a = AddBlock(_T("A"));
  const QyDbObjectId b = AddBlock(_T("B"));
  AddTo(a, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  AddTo(a, new QyDbBlockReference(QyGePoint3d(0, 10, 0), b));
  AddTo(b, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
  AddTo(b, new QyDbBlockReference(QyGePoint3d(10, 0, 0), a));
  // Without the guard the drawing recursed until the stack overflowed.
  QyDbBlockReference reference(QyGePoint3d(0, 0, 0), a);
  Regen(&reference);
  EXPECT_EQ(Units().size(), 2u);
}

// Of the block's entities, invisible ones are not drawn.
TEST_F(BlockDrawing, InvisibleEntitiesOfTheBlockAreNotDrawn) {
  const struct {
    const char* what;
    std::function<QyDbEntity*()> make;
    size_t units;
  } rows[] = {
      {"a line", [] { return new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)); }, 1},
      {"an invisible line",
       [] {
         auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
         line->setVisibility(QyDb::kInvisible);
         return line;
       },
       0},
  };
  int64_t owner = 10;
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CString name;
    name.Format(_T("SKIP%d"), n++);
    const QyDbObjectId block = AddBlock(name);
    AddTo(block, row.make());
    QyDbBlockReference reference(QyGePoint3d(0, 0, 0), block);
    Regen(&reference, ++owner);
    EXPECT_EQ(UnitsOf(owner).size(), row.units);
  }
}

// A block that holds the very reference being drawn draws none of its entities; a reference
// to it from outside draws them, its inner reference entering the block no further.
TEST_F(BlockDrawing, ABlockHoldingTheReferenceItselfDrawsNoneOfItsEntities) {
  const QyDbObjectId block = AddBlock(_T("SELF"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  const QyDbObjectId inner = AddTo(block, new QyDbBlockReference(QyGePoint3d(5, 0, 0), block));
  const QyDbObjectId outer =
      AddTo(db->modelSpace(), new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  const struct {
    const char* what;
    QyDbObjectId reference;
    size_t units;
  } rows[] = {{"the inner reference", inner, 0}, {"the outer reference", outer, 1}};
  int64_t owner = 20;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QyDbObjectPointer<QyDbBlockReference> open(row.reference, QyDb::kForRead);
    ASSERT_EQ(open.openStatus(), Qycore::eOk);
    Regen(open.object(), ++owner);
    EXPECT_EQ(UnitsOf(owner).size(), row.units);
  }
}

// Each drawing reads the block as it is then: entities added, erased (also while open
// protection is off) and unerased, recoloured, put on a frozen layer or deleted show in the
// next one.
TEST_F(BlockDrawing, EditsOfTheBlockShowInTheNextDrawing) {
  const QyDbObjectId block = AddBlock(_T("EDITED"));
  const QyDbObjectId first = AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
  const QyDbObjectId reference =
      AddTo(db->modelSpace(), new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  int64_t owner = 40;
  const auto drawn = [&]() {
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForRead);
    EXPECT_EQ(open.openStatus(), Qycore::eOk);
    Regen(open.object(), ++owner);
    return UnitsOf(owner);
  };
  const auto change = [](const QyDbObjectId& id, const std::function<void(QyDbEntity*)>& f) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite, true);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    f(entity.object());
  };
  EXPECT_EQ(drawn().size(), 2u);
  const QyDbObjectId added = AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)));
  EXPECT_EQ(drawn().size(), 3u);
  change(added, [](QyDbEntity* e) { EXPECT_EQ(e->erase(), Qycore::eOk); });
  EXPECT_EQ(drawn().size(), 2u);
  {
    CDisableOpenProtect unprotected;
    EXPECT_EQ(drawn().size(), 2u);
  }
  change(added, [](QyDbEntity* e) { EXPECT_EQ(e->erase(false), Qycore::eOk); });
  EXPECT_EQ(drawn().size(), 3u);

  // One entity alone, recoloured, then on a frozen layer.
  change(added, [](QyDbEntity* e) { EXPECT_EQ(e->erase(), Qycore::eOk); });
  change(first, [](QyDbEntity* e) { EXPECT_EQ(e->erase(), Qycore::eOk); });
  for (uint16_t index : {1, 5}) {
    change(first, [](QyDbEntity* e) { EXPECT_EQ(e->erase(false), Qycore::eOk); });
    change(first, [index](QyDbEntity* e) { e->setColorIndex(index); });
    std::vector<SpaceData::stuGraphUnit*> units = drawn();
    ASSERT_EQ(units.size(), 2u);
    std::vector<uint32_t> colours;
    for (const SpaceData::stuGraphUnit* unit : units) colours.push_back(RgbOfUnit(unit));
    EXPECT_EQ(std::count(colours.begin(), colours.end(), index == 1 ? 0xFF0000u : 0x0000FFu), 1)
        << index;
  }
  const QyDbObjectId frozen = AddLayer(_T("FROZEN"), 2);
  ChangeLayer(frozen, [](QyDbLayerTableRecord* layer) { layer->setIsFrozen(true); });
  change(first, [frozen](QyDbEntity* e) { e->setLayer(frozen); });
  EXPECT_EQ(drawn().size(), 1u);
  ChangeLayer(frozen, [](QyDbLayerTableRecord* layer) { layer->setIsFrozen(false); });
  EXPECT_EQ(drawn().size(), 2u);

  // Deleted at its close, the entity leaves the list; the next entity may take its record
  // again, and is drawn first, as the newest.
  change(first, [](QyDbEntity* e) { EXPECT_EQ(e->clear(), Qycore::eOk); });
  EXPECT_EQ(drawn().size(), 1u);
  auto* green = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(2, 2, 0));
  green->setColorIndex(3);
  AddTo(block, green);
  const std::vector<SpaceData::stuGraphUnit*> units = drawn();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(RgbOfUnit(units.front()), 0x00FF00u);
}

// A red entity of the block: drawn red, or with colour by block in the reference's own colour
// (blue); the flag is set under the write check and read back.
TEST_F(BlockDrawing, ColourByBlockDrawsTheBlockInTheReferencesColour) {
  const QyDbObjectId block = AddBlock(_T("RED"));
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  line->setColorIndex(1);
  AddTo(block, line);
  const struct {
    bool colorByBlock;
    uint32_t rgb;
  } rows[] = {{false, 0xFF0000u}, {true, 0x0000FFu}};
  int64_t owner = 10;
  for (const auto& row : rows) {
    ++owner;
    QyDbBlockReference reference(QyGePoint3d(0, 0, 0), block);
    reference.setColorIndex(5);
    EXPECT_EQ(Kv::qydbSetBlockReferenceColorByBlock(&reference, row.colorByBlock), Qycore::eOk);
    EXPECT_EQ(Kv::qydbGetBlockReferenceColorByBlock(&reference), row.colorByBlock);
    Regen(&reference, owner);
    const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(owner);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(RgbOfUnit(units[0]), row.rgb) << row.colorByBlock;
  }
  EXPECT_EQ(Kv::qydbSetBlockReferenceColorByBlock(nullptr, true), Qycore::eNullPointer);
  EXPECT_FALSE(Kv::qydbGetBlockReferenceColorByBlock(nullptr));
}

// Each reference colours its block's entities by itself: by layer on layer 0 in the colour of
// the reference's layer, by block in the reference's colour; an entity's own colour stays.
TEST_F(BlockDrawing, EachReferenceColoursItsBlocksEntitiesByLayerAndByBlock) {
  const QyDbObjectId block = AddBlock(_T("COLOURS"));
  const uint16_t lineColours[] = {256, 0, 5};
  for (int i = 0; i < 3; ++i) {
    auto* line = new QyDbLine(QyGePoint3d(0, i, 0), QyGePoint3d(i + 1, i, 0));
    line->setColorIndex(lineColours[i]);
    line->setLayer(db->zeroLayerId());
    AddTo(block, line);
  }
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  const QyDbObjectId green = AddLayer(_T("GREEN"), 3);
  const struct {
    const char* name;
    QyDbObjectId layer;
    uint16_t colorIndex;
    uint32_t byLayer, byBlock;
  } rows[] = {{"on red, by layer", red, 256, 0xFF0000u, 0xFF0000u},
              {"on green, magenta", green, 6, 0x00FF00u, 0xFF00FFu},
              {"on red, yellow", red, 2, 0xFF0000u, 0xFFFF00u},
              {"on green, by layer", green, 256, 0x00FF00u, 0x00FF00u}};
  int64_t owner = 30;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* reference = new QyDbBlockReference(QyGePoint3d(0, 0, 0), block);
    reference->setLayer(row.layer);
    reference->setColorIndex(row.colorIndex);
    const QyDbObjectId id = AddTo(db->modelSpace(), reference);
    QyDbObjectPointer<QyDbBlockReference> open(id, QyDb::kForRead);
    Regen(open.object(), ++owner);
    std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(owner);
    ASSERT_EQ(units.size(), 3u);
    std::sort(units.begin(), units.end(), [](const auto* a, const auto* b) {
      return std::fabs(a->x2 - a->x1) < std::fabs(b->x2 - b->x1);
    });
    EXPECT_EQ(RgbOfUnit(units[0]), row.byLayer);
    EXPECT_EQ(RgbOfUnit(units[1]), row.byBlock);
    EXPECT_EQ(RgbOfUnit(units[2]), 0x0000FFu);
  }
}

}  // namespace

#ifndef KV_SERVER_FAMILY
namespace {

// An entity of a block at a point: a short line from there, and extents of that line. It may
// answer to another class (a wipeout or a viewport until those exist) and run a hook while it
// draws.
class BlockProbe : public DrawTestEntity {
 public:
  explicit BlockProbe(const QyGePoint3d& at, QyRxClass* cls = nullptr) : m_at(at), m_class(cls) {}
  QyRxClass* isA() const override { return m_class != nullptr ? m_class : DrawTestEntity::desc(); }
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override {
    extents = QyDbExtents(m_at, m_at + QyGeVector3d(1, 1, 0));
    return Qycore::eOk;
  }
  bool worldDraw(QyGiWorldDraw* worldDraw) override {
    if (draw) draw(worldDraw);
    worldDraw->geometry().line(m_at, m_at + QyGeVector3d(1, 1, 0));
    return true;
  }

 private:
  QyGePoint3d m_at;
  QyRxClass* m_class;
};

QyRxClass* ClassNamed(LPCTSTR name) {
  if (QyRxClass* cls = Kv::ClassDictionaryAt(CString(name))) return cls;
  return Kv::newQyRxClass(name, _T("QyDbEntity"));
}

class BlockDrawingRules : public BlockDrawing {
 protected:
  void SetUp() override {
    BlockDrawing::SetUp();
    QyDbObjectPointer<QyDbTextStyleTableRecord> style(db->textstyle(), QyDb::kForWrite);
    ASSERT_EQ(style->setFileName(_T("dtext.shx")), Qycore::eOk);
  }
  void TearDown() override {
    KvAnimationStatus::Instance()->SetAnimation(false);
    Kv::setShowBlockHiddenLayer(false);
    UiResetThreadQueue();
    BlockDrawing::TearDown();
  }
  // A reference to the block at the origin in the model space.
  QyDbObjectId Insert(const QyDbObjectId& block) {
    return AddTo(db->modelSpace(), new QyDbBlockReference(QyGePoint3d(0, 0, 0), block));
  }
  // How many units the reference leaves, drawn as owner `owner`.
  size_t Drawn(const QyDbObjectId& reference, int64_t owner) {
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForRead);
    EXPECT_EQ(open.openStatus(), Qycore::eOk);
    Regen(open.object(), owner);
    return UnitsOf(owner).size();
  }
  void SetBoundary(const QyDbObjectId& reference, std::initializer_list<QyGePoint2d> corners) {
    QyArray<QyGePoint2d> points;
    for (const QyGePoint2d& point : corners) points.append(point);
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForWrite);
    ASSERT_TRUE(open->setSpatialFilterBoundary(points));
  }
  std::map<QyDbObjectId, bool> Clipped(const QyDbObjectId& reference) {
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForRead);
    return open->referenceImp()->m_clippedEntities;
  }
  QyDbObjectId FilterDictionary(const QyDbObjectId& reference) {
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForRead);
    QyDbObjectPointer<QyDbDictionary> extension(open->extensionDictionary(), QyDb::kForRead);
    QyDbObjectId filters;
    EXPECT_EQ(extension->getAt(_T("ACAD_FILTER"), filters), Qycore::eOk);
    return filters;
  }
  TestFontsScope fonts;
};

// The clip keeps the entities inside it and always follows the stored filter: a filter that
// is replaced or erased leaves no stale clip behind (the clip object used to point into the
// filter it was made from).
TEST_F(BlockDrawingRules, TheClipFollowsItsSpatialFilterWhenItIsReplacedOrErased) {
  const QyDbObjectId block = AddBlock(_T("CLIPPED"));
  const QyDbObjectId near = AddTo(block, new BlockProbe(QyGePoint3d(0, 0, 0)));
  const QyDbObjectId far = AddTo(block, new BlockProbe(QyGePoint3d(10, 10, 0)));
  const QyDbObjectId reference = Insert(block);
  SetBoundary(reference, {{-1, -1}, {2, 2}});
  EXPECT_EQ(Drawn(reference, 11), 1u);
  EXPECT_EQ(Clipped(reference), (std::map<QyDbObjectId, bool>{{far, false}}));

  // Replaced: the old filter is erased but still in memory.
  const QyDbObjectId filters = FilterDictionary(reference);
  {
    QyDbObjectPointer<QyDbDictionary> dictionary(filters, QyDb::kForWrite);
    QyDbObjectId old;
    ASSERT_EQ(dictionary->remove(_T("SPATIAL"), old), Qycore::eOk);
    QyDbObjectPointer<QyDbSpatialFilter> gone(old, QyDb::kForWrite);
    ASSERT_EQ(gone->erase(true), Qycore::eOk);
    auto* replacement = new QyDbSpatialFilter();
    QyArray<QyGePoint2d> box;
    box.append(QyGePoint2d(9, 9));
    box.append(QyGePoint2d(12, 12));
    replacement->setBoundary(box);
    replacement->setEnable(true);
    QyDbObjectId id;
    ASSERT_EQ(dictionary->setAt(_T("SPATIAL"), replacement, id), Qycore::eOk);
    replacement->close();
  }
  EXPECT_EQ(Drawn(reference, 12), 1u);
  EXPECT_EQ(Clipped(reference), (std::map<QyDbObjectId, bool>{{near, false}}));

  // Erased: nothing clips any more.
  {
    QyDbObjectPointer<QyDbDictionary> dictionary(filters, QyDb::kForRead);
    QyDbObjectId current;
    ASSERT_EQ(dictionary->getAt(_T("SPATIAL"), current), Qycore::eOk);
    dictionary.close();
    QyDbObjectPointer<QyDbSpatialFilter> gone(current, QyDb::kForWrite);
    ASSERT_EQ(gone->erase(true), Qycore::eOk);
  }
  EXPECT_EQ(Drawn(reference, 13), 2u);
  EXPECT_TRUE(Clipped(reference).empty());
}

// A clip lies in the block's coordinates: a reference repeated in a grid keeps the same
// entities in every cell.
TEST_F(BlockDrawingRules, AClippedGridKeepsTheSameEntitiesInEveryCell) {
  const QyDbObjectId block = AddBlock(_T("CLIPPEDGRID"));
  AddTo(block, new BlockProbe(QyGePoint3d(0, 0, 0)));
  const QyDbObjectId far = AddTo(block, new BlockProbe(QyGePoint3d(10, 10, 0)));
  const QyDbObjectId reference = Insert(block);
  {
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForWrite);
    ASSERT_EQ(open->setGrid(3, 1, 100, 0), Qycore::eOk);
  }
  SetBoundary(reference, {{-1, -1}, {2, 2}});
  EXPECT_EQ(Drawn(reference, 14), 3u);
  EXPECT_EQ(Clipped(reference), (std::map<QyDbObjectId, bool>{{far, false}}));
}

// A clip that is switched off leaves the reference whole, and clips again once switched on;
// the boundary given through the reference is a clip switched on.
TEST_F(BlockDrawingRules, AClipSwitchedOffLeavesTheReferenceWhole) {
  const QyDbObjectId block = AddBlock(_T("SWITCHED"));
  AddTo(block, new BlockProbe(QyGePoint3d(0, 0, 0)));
  const QyDbObjectId far = AddTo(block, new BlockProbe(QyGePoint3d(10, 10, 0)));
  const QyDbObjectId reference = Insert(block);
  SetBoundary(reference, {{-1, -1}, {2, 2}});
  QyDbObjectId filter;
  {
    QyDbObjectPointer<QyDbDictionary> filters(FilterDictionary(reference), QyDb::kForRead);
    ASSERT_EQ(filters->getAt(_T("SPATIAL"), filter), Qycore::eOk);
  }
  const struct {
    const char* name;
    bool on;
    size_t drawn;
  } rows[] = {{"on", true, 1}, {"off", false, 2}, {"on again", true, 1}, {"off again", false, 2}};
  int64_t owner = 20;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    {
      QyDbObjectPointer<QyDbSpatialFilter> open(filter, QyDb::kForWrite);
      ASSERT_EQ(open.openStatus(), Qycore::eOk);
      open->setEnable(row.on);
    }
    EXPECT_EQ(Drawn(reference, ++owner), row.drawn);
    if (row.on)
      EXPECT_EQ(Clipped(reference), (std::map<QyDbObjectId, bool>{{far, false}}));
    else
      EXPECT_TRUE(Clipped(reference).empty());
  }
}

// While the block draws, its entities see the clip polygon in force; outside the drawing the
// traits hold none.
TEST_F(BlockDrawingRules, TheClipPolygonIsInForceWhileTheBlockDraws) {
  const QyDbObjectId block = AddBlock(_T("POLYGON"));
  auto* probe = new BlockProbe(QyGePoint3d(0, 0, 0));
  size_t seen = 0;
  probe->draw = [this, &seen](QyGiWorldDraw*) {
    const CDisplayParam& param = traits->GetDisplayParam();
    seen = param.clipPoints != nullptr ? param.clipPoints->size() : 0;
  };
  AddTo(block, probe);
  const QyDbObjectId reference = Insert(block);
  SetBoundary(reference, {{-1, -1}, {2, 2}});
  EXPECT_EQ(Drawn(reference, 21), 1u);
  // The closed rectangle and the corners of its extents.
  EXPECT_EQ(seen, 7u);
  EXPECT_EQ(traits->GetDisplayParam().clipPoints, nullptr);
  EXPECT_TRUE(traits->SpatialFilters().empty());
  EXPECT_EQ(traits->InsertDepth(), 0);
}

// A reference nested in a clipped block counts by the extents of its whole block: inside the
// clip it is drawn, outside it is left out (nested references had no extents and were always
// left out).
TEST_F(BlockDrawingRules, NestedReferencesCountByTheirBlocksExtents) {
  const QyDbObjectId inner = AddBlock(_T("INNER"));
  AddTo(inner, new BlockProbe(QyGePoint3d(0, 0, 0)));
  AddTo(inner, new BlockProbe(QyGePoint3d(2, 0, 0)));
  const QyDbObjectId outer = AddBlock(_T("OUTER"));
  AddTo(outer, new QyDbBlockReference(QyGePoint3d(0, 0, 0), inner));
  const QyDbObjectId away = AddTo(outer, new QyDbBlockReference(QyGePoint3d(50, 0, 0), inner));
  const QyDbObjectId reference = Insert(outer);
  SetBoundary(reference, {{-1, -1}, {4, 2}});
  EXPECT_EQ(Drawn(reference, 25), 2u);
  EXPECT_EQ(Clipped(reference), (std::map<QyDbObjectId, bool>{{away, false}}));
}

// Which entities of the block an off, frozen or zero layer lets through.
TEST_F(BlockDrawingRules, LayerStatesDecideWhichEntitiesAreDrawn) {
  const QyDbObjectId off = AddLayer(_T("OFF"), 1);
  const QyDbObjectId frozen = AddLayer(_T("FROZEN"), 2);
  ChangeLayer(off, [](QyDbLayerTableRecord* layer) { layer->setIsOff(true); });
  ChangeLayer(frozen, [](QyDbLayerTableRecord* layer) { layer->setIsFrozen(true); });
  ChangeLayer(db->zeroLayerId(), [](QyDbLayerTableRecord* layer) { layer->setIsOff(true); });
  const struct {
    const char* name;
    QyDbObjectId layer;
    bool showHidden;
    bool clipped;
    size_t units;
  } rows[] = {
      {"off layer", off, false, false, 0},
      {"off layer, hidden layers shown", off, true, false, 1},
      {"off layer, clipped reference", off, false, true, 1},
      {"frozen layer", frozen, true, true, 0},
      {"layer 0 whatever its state", db->zeroLayerId(), false, false, 1},
  };
  int64_t owner = 30;
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CString name;
    name.Format(_T("LAYERS%d"), n++);
    const QyDbObjectId block = AddBlock(name);
    auto* probe = new BlockProbe(QyGePoint3d(0, 0, 0));
    probe->setLayer(row.layer);
    AddTo(block, probe);
    const QyDbObjectId reference = Insert(block);
    if (row.clipped) SetBoundary(reference, {{-5, -5}, {5, 5}});
    Kv::setShowBlockHiddenLayer(row.showHidden);
    EXPECT_EQ(Drawn(reference, ++owner), row.units);
  }
}

// Viewports of a block are never drawn; attributes stay above the block's wipeouts.
TEST_F(BlockDrawingRules, AttributesStayAboveTheWipeoutsOfTheBlock) {
  const QyDbObjectId block = AddBlock(_T("MASKED"));
  auto* wipeout = new BlockProbe(QyGePoint3d(0, 0, 0), ClassNamed(_T("QyDbWipeout")));
  wipeout->setDrawOrder(5);
  AddTo(block, wipeout);
  AddTo(block, new BlockProbe(QyGePoint3d(3, 0, 0), ClassNamed(_T("QyDbViewport"))));
  const QyDbObjectId reference = Insert(block);
  {
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForWrite);
    auto* attribute = new QyDbAttribute();
    attribute->setTextString(_T("H"));
    attribute->setInvisible(false);
    attribute->setHeight(1.0);
    attribute->setTextStyle(db->textstyle());
    attribute->setDrawOrder(2);
    ASSERT_EQ(open->appendAttribute(attribute), Qycore::eOk);
    attribute->close();
  }
  const int64_t owner = 41;
  Drawn(reference, owner);
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(owner);
  // The wipeout (the viewport is left out), then the attribute's stroke, lifted from its own
  // order 2 to the wipeout's order plus one.
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[1]->drawOrder, 10006);
}

// While an animation runs, the block is drawn unclipped and without its attributes.
TEST_F(BlockDrawingRules, AnAnimationDrawsNoAttributesAndNoClip) {
  const QyDbObjectId block = AddBlock(_T("ANIMATED"));
  AddTo(block, new BlockProbe(QyGePoint3d(0, 0, 0)));
  AddTo(block, new BlockProbe(QyGePoint3d(10, 10, 0)));
  const QyDbObjectId reference = Insert(block);
  {
    QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForWrite);
    auto* attribute = new QyDbAttribute();
    attribute->setTextString(_T("H"));
    attribute->setInvisible(false);
    attribute->setTextStyle(db->textstyle());
    ASSERT_EQ(open->appendAttribute(attribute), Qycore::eOk);
    attribute->close();
  }
  SetBoundary(reference, {{-1, -1}, {2, 2}});
  EXPECT_EQ(Drawn(reference, 51), 2u);  // one entity and the attribute
  KvAnimationStatus::Instance()->SetAnimation(true);
  EXPECT_EQ(Drawn(reference, 52), 2u);  // both entities
  KvAnimationStatus::Instance()->SetAnimation(false);
}

// Fast drawing drops the mouse messages queued before it and stops after the entity during
// which one arrives; once stopped, or after the scope, the block is drawn whole.
TEST_F(BlockDrawingRules, AMouseMessageDuringFastDrawingStopsItAfterTheCurrentEntity) {
  const QyDbObjectId block = AddBlock(_T("DRAGGED"));
  AddTo(block, new BlockProbe(QyGePoint3d(2, 0, 0)));
  AddTo(block, new BlockProbe(QyGePoint3d(4, 0, 0)));
  // The block lists its newest entity first: this one is drawn first.
  auto* first = new BlockProbe(QyGePoint3d(0, 0, 0));
  bool post = false;
  first->draw = [&post](QyGiWorldDraw*) {
    if (post) PostMessage(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  };
  AddTo(block, first);
  const QyDbObjectId reference = Insert(block);
  QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForRead);
  const auto drawn = [&](int64_t owner) {
    Regen(open.object(), owner);
    UiResetThreadQueue();
    return UnitsOf(owner).size();
  };
  {
    QyDbBlockReferenceFastWorldDraw fast(open.object());
    PostMessage(nullptr, WM_LBUTTONDOWN, 0, 0);  // queued before the drawing: dropped
    EXPECT_EQ(drawn(61), 3u);
    post = true;
    EXPECT_EQ(drawn(62), 1u);
    fast.StopFastWorldDraw();
    EXPECT_EQ(drawn(63), 3u);
  }
  EXPECT_FALSE(open->referenceImp()->m_fastDrawing);
  EXPECT_EQ(drawn(64), 3u);
}

}  // namespace
#endif
