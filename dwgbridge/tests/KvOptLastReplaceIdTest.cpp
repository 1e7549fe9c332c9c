// The references set after the entities: custom entity data written in chunks of thirty items
// under numbered application names registered once, carrier blocks of custom entities kept
// only while something else uses them, viewport clips and group members mapped through the
// object maps with the ids that have no counterpart dropped.
#include "dwgbridge/converter/KvOptLastReplaceId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbGroup.h"
#endif

namespace {

using bridgetest::BridgeTest;

class LastReplaceId : public BridgeTest {
 protected:
  // A filer holding `count` integer items 0, 1, ...
  static std::unique_ptr<KvDrawCustomEntityFiler> FilerOf(int count) {
    auto filer = std::make_unique<KvDrawCustomEntityFiler>();
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (int i = 0; i < count; ++i) {
      *tail = Kv::qyutNewRb(1070);
      (*tail)->resval.rint = static_cast<int16_t>(i);
      tail = &(*tail)->rbnext;
    }
    if (head != nullptr) filer->SetData(head);
    return filer;
  }
  OdDbObjectId AddKitLine() {
    OdDbBlockTableRecordPtr space = odDb->getModelSpaceId().safeOpenObject(true);
    return space->appendOdDbEntity(OdDbLine::createObject().get());
  }
  // The application names of an entity's extended data with the item count of each.
  static std::vector<std::pair<std::string, int>> Groups(const OdDbObjectId& id) {
    std::vector<std::pair<std::string, int>> groups;
    OdDbObjectPtr object = id.safeOpenObject();
    for (OdResBufPtr rb = object->xData(); !rb.isNull(); rb = rb->next()) {
      if (rb->restype() == 1001) {
        groups.emplace_back(rb->getString().utf8(), 0);
      } else if (!groups.empty()) {
        ++groups.back().second;
      }
    }
    return groups;
  }
  int RegAppCount(const char* prefix) {
    OdDbRegAppTablePtr table = odDb->getRegAppTableId().safeOpenObject();
    int count = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      if (it->getRecord()->getName().utf8().rfind(prefix, 0) == 0) ++count;
    }
    return count;
  }
  QyDbObjectId AddQyEntity(QyDbEntity* entity, LPCTSTR blockName = nullptr) {
    QyDbObjectId owner = qyDb->modelSpace();
    if (blockName != nullptr) {
      QyDbSymbolTable* table = nullptr;
      qyDb->getBlockTable(table, QyDb::kForWrite);
      auto* record = new QyDbBlockTableRecord();
      record->setName(blockName);
      table->add(owner, record);
      record->close();
      table->close();
    }
    QyDbObject* object = nullptr;
    Kv::qydbOpenQyDbObject(object, owner, QyDb::kForWrite);
    auto* block = QyDbBlockTableRecord::cast(object);
    QyDbObjectId id;
    block->appendAcDbEntity(id, entity);
    entity->close();
    block->close();
    return id;
  }
  QyDbObjectId AddQyBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    qyDb->getBlockTable(table, QyDb::kForWrite);
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    table->add(id, record);
    record->close();
    table->close();
    return id;
  }
  static bool IsErased(const QyDbObjectId& id) {
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead, true) != Qycore::eOk) return false;
    const bool erased = object->isErased();
    object->close();
    return erased;
  }
};

TEST_F(LastReplaceId, CustomDataIsWrittenInChunksOfThirtyUnderNamesRegisteredOnce) {
  struct Case {
    int items;
    std::vector<std::pair<std::string, int>> groups;
  };
  const Case cases[] = {
      {61,
       {{"KVDRAW_CUSTOM_ENTITY_CLASSNAME", 1},
        {"KVDRAW_CUSTOM_ENTITY_DATA", 30},
        {"KVDRAW_CUSTOM_ENTITY_DATA1", 30},
        {"KVDRAW_CUSTOM_ENTITY_DATA2", 1}}},
      {30, {{"KVDRAW_CUSTOM_ENTITY_CLASSNAME", 1}, {"KVDRAW_CUSTOM_ENTITY_DATA", 30}}},
      // No data: the class name, and a data group without items, which the kit does not keep.
      {0, {{"KVDRAW_CUSTOM_ENTITY_CLASSNAME", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    odDb = bridgetest::Services().createDatabase(true);
    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setWriting();
    const OdDbObjectId first = AddKitLine(), second = AddKitLine();
    converter.lastReplaceId()->AddCustomEntityQy2Od(first, FilerOf(c.items), _T("KvWall"));
    converter.lastReplaceId()->AddCustomEntityQy2Od(second, FilerOf(c.items), _T("KvWall"));
    // A second record for a key is dropped.
    converter.lastReplaceId()->AddCustomEntityQy2Od(second, FilerOf(90), _T("Other"));
    converter.lastReplaceId()->ReplaceCustomEntityData();
    EXPECT_EQ(Groups(first), c.groups);
    EXPECT_EQ(Groups(second), c.groups);
    OdResBufPtr name = OdDbObjectPtr(second.safeOpenObject())->xData()->next();
    EXPECT_EQ(name->getString().utf8(), "KvWall");
    EXPECT_EQ(RegAppCount("KVDRAW_CUSTOM_ENTITY_DATA"), c.items > 30 ? 3 : 1);
    EXPECT_EQ(RegAppCount("KVDRAW_CUSTOM_ENTITY_CLASSNAME"), 1);
  }
}

TEST_F(LastReplaceId, ACarrierBlockGoesUnlessSomethingElseUsesIt) {
  for (bool used : {false, true}) {
    SCOPED_TRACE(used);
    qyDb = std::make_unique<QyDbDatabase>();
    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setReadFlags(0x4000);
    const QyDbObjectId carrier = AddQyBlock(used ? _T("USED") : _T("FREE"));
    const QyDbObjectId other = AddQyBlock(_T("OTHER"));
    const QyDbObjectId entity = AddQyEntity(new QyDbLine());
    const QyDbObjectId entity2 = AddQyEntity(new QyDbLine());
    if (used) converter.addBlockInUse(carrier);
    converter.addBlockInUse(other);
    converter.lastReplaceId()->AddCustomEntityOd2Qy(entity, nullptr, carrier);
    converter.lastReplaceId()->AddCustomEntityOd2Qy(entity2, nullptr, other);
    converter.lastReplaceId()->ReplaceCustomEntityData();
    EXPECT_EQ(IsErased(carrier), !used);
    EXPECT_FALSE(IsErased(other));
  }
}

TEST_F(LastReplaceId, ClipsAndMembersAreMappedAndTheUnmappedDropped) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  const QyDbObjectId viewport = AddQyEntity(new QyDbViewport());
  const QyDbObjectId unclipped = AddQyEntity(new QyDbViewport());
  const QyDbObjectId clip = AddQyEntity(new QyDbLine());
  const OdDbObjectId kitClip = AddKitLine(), kitUnconverted = AddKitLine();
  converter.objects().recordOd2Qy(kitClip, clip);
  converter.lastReplaceId()->AddViewportClipOd2Qy(viewport, kitClip);
  converter.lastReplaceId()->AddViewportClipOd2Qy(unclipped, kitUnconverted);
  converter.lastReplaceId()->ReplaceViewportClipIds();
  auto clipOf = [](const QyDbObjectId& id) {
    QyDbObject* object = nullptr;
    Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead);
    QyDbObjectId result = QyDbViewport::cast(object)->nonRectClipEntityId();
    object->close();
    return result;
  };
  EXPECT_EQ(clipOf(viewport), clip);
  EXPECT_TRUE(clipOf(unclipped).isNull());
  EXPECT_EQ(converter.lastReplaceId()->ToQyIds({kitUnconverted, kitClip, kitUnconverted}),
            (std::vector<QyDbObjectId>{clip}));
  converter.objects().recordQy2Od(clip, kitClip);
  EXPECT_EQ(converter.lastReplaceId()->ToOdIds({viewport, clip}),
            (std::vector<OdDbObjectId>{kitClip}));
#ifndef KV_SERVER_FAMILY
  QyDbObjectId group;
  {
    QyDbObject* opened = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, qyDb->groupDictionaryId(), QyDb::kForWrite),
              Qycore::eOk);
    auto* dictionary = QyDbDictionary::cast(opened);
    ASSERT_NE(dictionary, nullptr);
    auto* made = new QyDbGroup();
    dictionary->setAt(_T("G1"), made, group);
    made->close();
    dictionary->close();
  }
  converter.lastReplaceId()->AddGroupOd2Qy(group, {kitUnconverted, kitClip});
  converter.lastReplaceId()->ReplaceGroupIds();
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, group, QyDb::kForRead), Qycore::eOk);
  QyDbObjectIdArray members;
  QyDbGroup::cast(object)->allEntityIds(members);
  object->close();
  ASSERT_EQ(members.length(), 1);
  EXPECT_EQ(members[0], clip);
#endif
}

TEST_F(LastReplaceId, WrittenGroupsAndClipsNameObjectsTheKitCannotTakeThemOn) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  const OdDbObjectId line = AddKitLine();
  converter.lastReplaceId()->AddViewportClipQy2Od(line, QyDbObjectId());
  try {
    converter.lastReplaceId()->ReplaceViewportClipIds();
    ADD_FAILURE() << "a line took a viewport's clip";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
  }
}

}  // namespace
