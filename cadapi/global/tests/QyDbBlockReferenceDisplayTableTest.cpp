// The server's block references as instances: each block's display data is built once per
// document and every reference places it with one instance unit that maps the block's display
// data into the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/view/KvViewData.h"
#include "platform/server/KvTypes.h"

namespace {

uint64_t HandleOf(const QyDbObjectId& id) {
  const QyDbHandle h = id.handle();
  return (static_cast<uint64_t>(h.high()) << 32) | h.low();
}

std::vector<SpaceData::stuGraphUnit*> UnitsOfDisplay(void* display) {
  std::vector<SpaceData::stuGraphUnit*> units;
  if (display == nullptr) return units;
  std::vector<SpaceData::stuGraphUnit*> chains;
  KvDisplay::TraitsSearchSpace(display)->GetAll(chains);
  if (chains.empty()) return units;
  for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext)
    units.push_back(u);
  return units;
}

std::vector<stuBlockReferencePropery*> InstancesOf(void* display) {
  std::vector<stuBlockReferencePropery*> instances;
  for (SpaceData::stuGraphUnit* u : UnitsOfDisplay(display))
    if (SpaceData::KindOf(u->flags) == SpaceData::kKindBlockReference)
      instances.push_back(static_cast<stuBlockReferencePropery*>(u->data));
  return instances;
}

size_t LinesOf(void* display) {
  size_t n = 0;
  for (SpaceData::stuGraphUnit* u : UnitsOfDisplay(display))
    if (SpaceData::KindOf(u->flags) != SpaceData::kKindBlockReference) ++n;
  return n;
}

class BlockInstances : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    doc = std::make_unique<KvDocArx>();
    KvRect frame{0, 0, 1000, 1000};
    ASSERT_EQ(doc->CreateView(nullptr, nullptr, false, &frame), 1);
    db = doc->DataBase();
    ASSERT_NE(doc->DisplayHandle(), nullptr);
  }
  void TearDown() override { doc.reset(); }

  QyDbObjectId AddBlock(LPCTSTR name, bool external = false) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    block->blockImp()->setIsFromExternalReference(external);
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
  QyDbObjectId AddReference(const QyDbObjectId& block, const QyGePoint3d& at, double rotation,
                            uint16_t colorIndex = 256) {
    auto* reference = new QyDbBlockReference(at, block);
    reference->setRotation(rotation);
    reference->setColorIndex(colorIndex);
    return AddTo(db->modelSpace(), reference);
  }

  // Draws the references anew into the document's display as the server's regeneration of model
  // space does, with a world draw that makes instances (of this document, or of none) or not.
  void Draw(const std::vector<QyDbObjectId>& references, bool instances, bool withDocument,
            const QyDbObjectId& space = QyDbObjectId(),
            const QyDbObjectId& outerSpace = QyDbObjectId()) {
    KvDisplay::ReSetSpaceData(doc->DisplayHandle());
    GraphUnitOptForSearchSpace writer(doc->DisplayHandle());
    QyGiWorldGeometryImp sink(&writer);
    QyGiSubEntityTraitsImp traits(db, doc->DisplayHandle(), 1.0);
    traits.SetSpaceIds(space, outerSpace);
    QyGiWorldDrawImp draw(&sink, &traits, instances, withDocument ? doc->QyApDoc() : nullptr);
    int64_t owner = 0;
    for (const QyDbObjectId& id : references) {
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      ASSERT_EQ(reference.openStatus(), Qycore::eOk);
      writer.ReInitOpt(++owner);
      traits.setEntityTraits(reference.object(), true);
      EXPECT_TRUE(reference->worldDraw(&draw));
    }
  }

  void* BlockDisplay(const QyDbObjectId& block) const {
    return doc->DispalyTable()->GetBlockRecordDisplayHandle(HandleOf(block));
  }

  std::unique_ptr<KvDocArx> doc;
  QyDbDatabase* db = nullptr;
};

// Two references to one block: the block's lines are built once into the block's own display
// and each reference is one instance whose matrix takes a point of that display data to where
// the reference puts the block point.
TEST_F(BlockInstances, EachReferencePlacesTheBlocksDisplayDataBuiltOnce) {
  const QyDbObjectId block = AddBlock(_T("TWO"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(4, 0, 0)));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 2, 0)));
  const std::vector<QyDbObjectId> references = {AddReference(block, QyGePoint3d(100, 50, 0), 0.0),
                                                AddReference(block, QyGePoint3d(-30, 7, 0), 1.0)};
  Draw(references, true, true);

  void* blockDisplay = BlockDisplay(block);
  ASSERT_NE(blockDisplay, nullptr);
  EXPECT_EQ(LinesOf(blockDisplay), 2u);
  EXPECT_EQ(LinesOf(doc->DisplayHandle()), 0u) << "no line is drawn entity by entity";
  const std::vector<stuBlockReferencePropery*> instances = InstancesOf(doc->DisplayHandle());
  ASSERT_EQ(instances.size(), 2u);
  const KvViewData* blockView = KvDisplay::ViewData(blockDisplay);
  for (size_t i = 0; i < references.size(); ++i) {
    SCOPED_TRACE(i);
    QyDbObjectPointer<QyDbBlockReference> reference(references[i], QyDb::kForRead);
    const stuBlockReferencePropery* instance = nullptr;
    for (const stuBlockReferencePropery* placed : instances)
      if (placed->entityHandle == HandleOf(references[i])) instance = placed;
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->blockRecordHandle, HandleOf(block));
    EXPECT_FALSE(instance->flag);
    EXPECT_EQ(instance->clipBoundary, nullptr);
    for (const QyGePoint3d& blockPoint : {QyGePoint3d(4, 0, 0), QyGePoint3d(0, 2, 0)}) {
      QyGePoint3d inDisplay = blockPoint;
      inDisplay.transformBy(blockView->GetMatDToL());
      QyGePoint3d placed = inDisplay;
      placed.transformBy(instance->transform);
      QyGePoint3d expected = blockPoint;
      expected.transformBy(reference->blockTransform());
      EXPECT_NEAR(placed.x, expected.x, 1e-6);
      EXPECT_NEAR(placed.y, expected.y, 1e-6);
    }
  }

  // A later drawing takes the display data kept for the block: a line added since is not in it.
  AddTo(block, new QyDbLine(QyGePoint3d(1, 1, 0), QyGePoint3d(2, 2, 0)));
  Draw({references[0]}, true, true);
  EXPECT_EQ(BlockDisplay(block), blockDisplay);
  EXPECT_EQ(LinesOf(blockDisplay), 2u);
}

// The block's display data is built under the traits of the reference that first needed it: a
// line coloured by block takes that reference's red; the instance carries its reference's own
// resolved colour.
TEST_F(BlockInstances, TheBlockIsBuiltInTheTraitsOfItsReference) {
  const QyDbObjectId block = AddBlock(_T("BYBLOCK"));
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  line->setColorIndex(0);
  AddTo(block, line);
  Draw({AddReference(block, QyGePoint3d(0, 0, 0), 0.0, 1)}, true, true);
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOfDisplay(BlockDisplay(block));
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(RgbOfUnit(units[0]), 0xFF0000u);
  const std::vector<SpaceData::stuGraphUnit*> placed = UnitsOfDisplay(doc->DisplayHandle());
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(RgbOfUnit(placed[0]), 0xFF0000u);
}

// A block that holds references of its own: the nested ones become instances inside the
// block's display data, and a block that holds a reference to itself ends.
TEST_F(BlockInstances, NestedReferencesAreInstancesInsideTheBlocksDisplayData) {
  const QyDbObjectId inner = AddBlock(_T("INNER"));
  AddTo(inner, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  const QyDbObjectId outer = AddBlock(_T("OUTER"));
  AddTo(outer, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 3, 0)));
  AddTo(outer, new QyDbBlockReference(QyGePoint3d(5, 0, 0), inner));
  AddTo(outer, new QyDbBlockReference(QyGePoint3d(9, 0, 0), outer));
  Draw({AddReference(outer, QyGePoint3d(0, 0, 0), 0.0)}, true, true);

  void* outerDisplay = BlockDisplay(outer);
  void* innerDisplay = BlockDisplay(inner);
  ASSERT_NE(outerDisplay, nullptr);
  ASSERT_NE(innerDisplay, nullptr);
  EXPECT_EQ(LinesOf(outerDisplay), 1u);
  EXPECT_EQ(LinesOf(innerDisplay), 1u);
  std::vector<uint64_t> nested;
  for (const stuBlockReferencePropery* instance : InstancesOf(outerDisplay))
    nested.push_back(instance->blockRecordHandle);
  std::sort(nested.begin(), nested.end());
  std::vector<uint64_t> expected = {HandleOf(inner), HandleOf(outer)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(nested, expected);
  EXPECT_EQ(InstancesOf(doc->DisplayHandle()).size(), 1u);
}

// Which road a world draw takes: instances with a document; none of the block without one;
// entity by entity when it does not ask for instances.
TEST_F(BlockInstances, TheWorldDrawChoosesTheRoad) {
  const struct {
    bool instances;
    bool withDocument;
    size_t lines;
    size_t placed;
    bool blockDisplay;
  } rows[] = {
      {true, true, 0, 1, true},
      {true, false, 0, 0, false},
      {false, true, 2, 0, false},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.instances << row.withDocument);
    CString name;
    name.Format(_T("ROAD%d"), ++n);
    const QyDbObjectId block = AddBlock(name);
    AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
    AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
    Draw({AddReference(block, QyGePoint3d(3, 3, 0), 0.0)}, row.instances, row.withDocument);
    EXPECT_EQ(LinesOf(doc->DisplayHandle()), row.lines);
    EXPECT_EQ(InstancesOf(doc->DisplayHandle()).size(), row.placed);
    EXPECT_EQ(BlockDisplay(block) != nullptr, row.blockDisplay);
  }
}

// A clipped reference hands its boundary with the instance, in the coordinates of the block's
// display data; the block's display data itself stays whole. A clip switched off hands none:
// the instance is the whole block.
TEST_F(BlockInstances, TheClipTravelsWithTheInstance) {
  const QyDbObjectId block = AddBlock(_T("CLIPPED"));
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)));
  AddTo(block, new QyDbLine(QyGePoint3d(10, 10, 0), QyGePoint3d(11, 11, 0)));
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "clip on" : "clip off");
    const QyDbObjectId reference = AddReference(block, QyGePoint3d(50, 0, 0), 0.5);
    {
      QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForWrite);
      ASSERT_EQ(open->createExtensionDictionary(), Qycore::eOk);
      QyDbObjectPointer<QyDbDictionary> extension(open->extensionDictionary(), QyDb::kForWrite);
      auto* filters = new QyDbDictionary();
      QyDbObjectId filtersId;
      ASSERT_EQ(extension->setAt(_T("ACAD_FILTER"), filters, filtersId), Qycore::eOk);
      auto* filter = new QyDbSpatialFilter();
      QyArray<QyGePoint2d> box;
      box.append(QyGePoint2d(-1, -1));
      box.append(QyGePoint2d(2, 2));
      filter->setBoundary(box);
      filter->setEnable(on);
      QyDbObjectId filterId;
      ASSERT_EQ(filters->setAt(_T("SPATIAL"), filter, filterId), Qycore::eOk);
      filter->close();
      filters->close();
    }
    Draw({reference}, true, true);
    const std::vector<stuBlockReferencePropery*> instances = InstancesOf(doc->DisplayHandle());
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(LinesOf(BlockDisplay(block)), 2u);
    if (!on) {
      EXPECT_EQ(instances[0]->clipBoundary, nullptr);
      continue;
    }
    ASSERT_NE(instances[0]->clipBoundary, nullptr);
    ASSERT_GE(instances[0]->clipBoundary->length(), 4);
    const KvViewData* blockView = KvDisplay::ViewData(BlockDisplay(block));
    for (int i = 0; i < instances[0]->clipBoundary->length(); ++i) {
      QyGePoint3d p = (*instances[0]->clipBoundary)[i];
      p.transformBy(blockView->GetMatLToD());
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      EXPECT_TRUE(std::fabs(p.x + 1) < 0.01 || std::fabs(p.x - 2) < 0.01);
      EXPECT_TRUE(std::fabs(p.y + 1) < 0.01 || std::fabs(p.y - 2) < 0.01);
    }
  }
}

// The block's display data is built once for all its references: what takes its colour from
// the reference (by block, by layer on layer 0) keeps that colour method in the fourth byte of
// its colour for each placement to colour, what has a colour of its own keeps it whole.
TEST_F(BlockInstances, WhatTheReferenceColoursKeepsItsColourMethod) {
  const QyDbObjectId block = AddBlock(_T("COLOURED"));
  const struct {
    uint16_t colorIndex;
    uint8_t fourth;
  } rows[] = {{256, QyCmColor::kByLayer}, {0, QyCmColor::kByBlock}, {5, 255}};
  double length = 0;
  for (const auto& row : rows) {
    auto* line = new QyDbLine(QyGePoint3d(0, length, 0), QyGePoint3d(length + 1, length, 0));
    line->setColorIndex(row.colorIndex);
    AddTo(block, line);
    ++length;
  }
  Draw({AddReference(block, QyGePoint3d(0, 0, 0), 0.0, 1)}, true, true);
  std::vector<SpaceData::stuGraphUnit*> lines;
  for (SpaceData::stuGraphUnit* u : UnitsOfDisplay(BlockDisplay(block)))
    if (SpaceData::KindOf(u->flags) != SpaceData::kKindBlockReference) lines.push_back(u);
  ASSERT_EQ(lines.size(), 3u);
  std::sort(lines.begin(), lines.end(), [](const auto* a, const auto* b) {
    return std::fabs(a->x2 - a->x1) < std::fabs(b->x2 - b->x1);
  });
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i]->color.bytes[3], rows[i].fourth) << i;
  EXPECT_EQ(RgbOfUnit(lines[2]), 0x0000FFu);
}

// A block from an external reference is placed by its position, flagged, and only from a
// space's own display data; it is never drawn entity by entity.
TEST_F(BlockInstances, AnExternalReferenceIsPlacedOnlyFromASpace) {
  const QyDbObjectId block = AddBlock(_T("XREF"), true);
  AddTo(block, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  const QyDbObjectId space = db->modelSpace();
  const QyDbObjectId reference = AddReference(block, QyGePoint3d(20, 30, 0), 0.0);
  const struct {
    bool instances;
    QyDbObjectId outerSpace;
    size_t placed;
  } rows[] = {{true, space, 1}, {true, block, 0}, {false, space, 0}};
  for (const auto& row : rows) {
    Draw({reference}, row.instances, true, space, row.outerSpace);
    EXPECT_EQ(LinesOf(doc->DisplayHandle()), 0u);
    const std::vector<stuBlockReferencePropery*> instances = InstancesOf(doc->DisplayHandle());
    ASSERT_EQ(instances.size(), row.placed);
    if (row.placed == 0) continue;
    EXPECT_TRUE(instances[0]->flag);
    EXPECT_EQ(instances[0]->blockRecordHandle, HandleOf(block));
    QyGePoint3d origin(0, 0, 0);
    origin.transformBy(instances[0]->transform);
    EXPECT_NEAR(origin.x, 20, 1e-9);
    EXPECT_NEAR(origin.y, 30, 1e-9);
    EXPECT_EQ(BlockDisplay(block), nullptr) << "an external block has no display data here";
  }
}

}  // namespace
