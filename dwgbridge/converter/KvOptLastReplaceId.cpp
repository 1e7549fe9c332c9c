/*
 * Sets, after the entities are converted, the references that had to wait for them. The Add
 * methods only file unmapped ids in one table per kind and direction; the Replace passes then look
 * up what each id became through the converter and write it into the holder.
 * m_converter->isReading() picks the direction, so a pass touches either the read tables or the
 * write tables, not both. On the QyDb side a holder that does not open is skipped and each opened
 * one is closed by hand. On the kit side smart pointers do the releasing, and OpenOdAs ends the
 * pass with an OdError.
 */
#include "dwgbridge/converter/KvOptLastReplaceId.h"

#include <set>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbXrecord.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbGroup.h"
#endif
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "dwgbridge/converter/KvEntityData.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvOpenQy.h"
#include "dwgbridge/values/KvResBufConvert.h"

namespace {

// The kit object of a recorded id, open for write as the class of that name: the kit's error
// carrying the id when it does not open, its wrong-class error when it is of another class
// (or the kit has no such class).
OdDbObjectPtr OpenOdAs(const OdDbObjectId& id, const char* className) {
  // safeOpenObject raises instead of giving null, so the object can be used below without a test.
  OdDbObjectPtr object = id.safeOpenObject(true);
  OdRxClass* cls = OdRx::classByName(className);
  // The null test comes first, so isKindOf is not asked about a class the kit does not have.
  // Callers rely on this check when they static_cast the result.
  if (cls == nullptr || !object->isKindOf(cls)) {
    throw OdError(eNotThatKindOfClass, object->handle().ascii());
  }
  return object;
}

// Links the item after the tail and gives it as the new tail.
OdResBufPtr Link(const OdResBufPtr& tail, OdResBufPtr item) {
  // Use it for a single item: the result is the new tail only if nothing follows the item. A list
  // of several items needs a walk to its end, as in ReplaceCustomEntityData.
  tail->setNext(item);
  return item;
}

}  // namespace

KvOptLastReplaceId::KvOptLastReplaceId(KvOptDatabase* converter) : m_converter(converter) {}

// Defined here and not in the header, which only forward-declares KvDrawCustomEntityFiler:
// destroying the unique_ptr members needs the complete type.
KvOptLastReplaceId::~KvOptLastReplaceId() = default;

void KvOptLastReplaceId::AddGroupOd2Qy(const QyDbObjectId& group,
                                       const std::vector<OdDbObjectId>& members) {
  m_readGroups.emplace(group, members);
}

void KvOptLastReplaceId::AddGroupQy2Od(const OdDbObjectId& group,
                                       const std::vector<QyDbObjectId>& members) {
  m_writeGroups.emplace(group, members);
}

void KvOptLastReplaceId::AddViewportClipOd2Qy(const QyDbObjectId& viewport,
                                              const OdDbObjectId& clip) {
  m_readViewportClips.emplace(viewport, clip);
}

void KvOptLastReplaceId::AddViewportClipQy2Od(const OdDbObjectId& viewport,
                                              const QyDbObjectId& clip) {
  m_writeViewportClips.emplace(viewport, clip);
}

void KvOptLastReplaceId::AddCustomEntityOd2Qy(const QyDbObjectId& entity,
                                              std::unique_ptr<KvDrawCustomEntityFiler> filer,
                                              const QyDbObjectId& carrierBlock) {
  // The filer moves into a temporary ReadCustom before the key is settled, so for a key that is
  // already present it is destroyed with that record.
  m_readCustomEntities.emplace(entity, ReadCustom{std::move(filer), carrierBlock});
}

void KvOptLastReplaceId::AddCustomEntityQy2Od(const OdDbObjectId& entity,
                                              std::unique_ptr<KvDrawCustomEntityFiler> filer,
                                              const CString& className) {
  m_writeCustomEntities.emplace(entity, WriteCustom{std::move(filer), className});
}

void KvOptLastReplaceId::AddRecordReferencesOd2Qy(const QyDbObjectId& record,
                                                  const OdDbObjectId& source) {
  m_readRecords.emplace(record, source);
}

void KvOptLastReplaceId::AddRecordReferencesQy2Od(const OdDbObjectId& record,
                                                  const QyDbObjectId& source) {
  m_writeRecords.emplace(record, source);
}

void KvOptLastReplaceId::AddDictionaryEntryOd2Qy(const QyDbObjectId& dictionary, const CString& key,
                                                 const OdDbObjectId& entity) {
  // The key is the pair of dictionary and name, so one dictionary can wait for many entries: names
  // "A" and "B" give two records, a second "A" is dropped.
  m_readEntries.emplace(std::make_pair(dictionary, key), entity);
}

void KvOptLastReplaceId::AddDictionaryEntryQy2Od(const OdDbObjectId& dictionary, const CString& key,
                                                 const QyDbObjectId& entity) {
  m_writeEntries.emplace(std::make_pair(dictionary, key), entity);
}

std::vector<QyDbObjectId> KvOptLastReplaceId::ToQyIds(const std::vector<OdDbObjectId>& ids) const {
  std::vector<QyDbObjectId> result;
  result.reserve(ids.size());
  for (const OdDbObjectId& id : ids) {
    // A null result means the id has no counterpart. Order and repeats are kept, so three ids with
    // the middle one unconverted give two, the first and the third.
    QyDbObjectId mapped = m_converter->objects().findOd2Qy(id);
    if (!mapped.isNull()) result.push_back(mapped);
  }
  return result;
}

std::vector<OdDbObjectId> KvOptLastReplaceId::ToOdIds(const std::vector<QyDbObjectId>& ids) const {
  std::vector<OdDbObjectId> result;
  result.reserve(ids.size());
  for (const QyDbObjectId& id : ids) {
    OdDbObjectId mapped = m_converter->objects().findQy2Od(id);
    if (!mapped.isNull()) result.push_back(mapped);
  }
  return result;
}

void KvOptLastReplaceId::ReplaceGroupIds() {
  if (m_converter->isReading()) {
#ifndef KV_SERVER_FAMILY
    for (const auto& [groupId, members] : m_readGroups) {
      QyDbGroup* group = KvOpenQy<QyDbGroup>(groupId, QyDb::kForWrite);
      if (group == nullptr) continue;
      std::vector<QyDbObjectId> ids = ToQyIds(members);
      QyDbObjectIdArray array;
      for (const QyDbObjectId& id : ids) array.append(id);
      // With no converted member the group is left as it was, but it still has to reach the close
      // below.
      if (!ids.empty()) group->append(array);
      group->close();
    }
#endif
    // The server's API has no groups: nothing records a group there.
    return;
  }
  for (const auto& [groupId, members] : m_writeGroups) {
    // Unlike the reading branch, which skips a group it cannot open, this raises and leaves the
    // remaining groups unset.
    OdDbObjectPtr object = OpenOdAs(groupId, "OdDbGroup");
    auto* group = static_cast<OdDbGroup*>(object.get());
    for (const OdDbObjectId& id : ToOdIds(members)) group->append(id);
  }
}

void KvOptLastReplaceId::ReplaceViewportClipIds() {
  if (m_converter->isReading()) {
    for (const auto& [viewportId, clipId] : m_readViewportClips) {
      QyDbViewport* viewport = KvOpenQy<QyDbViewport>(viewportId, QyDb::kForWrite);
      if (viewport == nullptr) continue;
      QyDbObjectId clip = m_converter->objects().findOd2Qy(clipId);
      // A clip entity that was not converted leaves the viewport's clipping untouched.
      if (!clip.isNull()) viewport->setNonRectClipEntityId(clip);
      viewport->close();
    }
    return;
  }
  // The kit has no viewport entities: a recorded id names an object of another class.
  for (const auto& [viewportId, clipId] : m_writeViewportClips) {
    OpenOdAs(viewportId, "OdDbViewport");
  }
}

void KvOptLastReplaceId::ReplaceCustomEntityData() {
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  if (m_converter->isReading()) {
    for (auto& [entityId, record] : m_readCustomEntities) {
      QyDbObject* entity = nullptr;
      if (Kv::qydbOpenQyDbObject(entity, entityId, QyDb::kForWrite) != Qycore::eOk ||
          entity == nullptr) {
        continue;
      }
      if (record.filer) {
        // This has to run before dwgIn, which reads the entity's data out of the same filer. The
        // handle pairs are passed along because a kit handle may have been replaced by another one
        // while reading.
        record.filer->RelpaceHandleToId(qyDb, &m_converter->handlePairs());
        entity->dwgIn(record.filer.get());
      }
      entity->close();
      // The block of the entity's graphics goes unless something else uses it.
      if (!record.carrier.isNull() && !m_converter->isBlockInUse(record.carrier)) {
        QyDbObject* carrier = nullptr;
        if (Kv::qydbOpenQyDbObject(carrier, record.carrier, QyDb::kForWrite) == Qycore::eOk &&
            carrier != nullptr) {
          carrier->erase(true);
          carrier->close();
        }
      }
    }
    return;
  }
  // With no custom entity recorded, leave before the application names are registered, so that the
  // kit database gains none it does not use.
  if (m_writeCustomEntities.empty()) return;
  OdDbDatabase* odDb = m_converter->odDatabase();
  const std::string dataApp = KvEntityData::kCustomDataApp;
  odDb->newRegApp(OdString(KvEntityData::kCustomDataApp));
  odDb->newRegApp(OdString(KvEntityData::kCustomClassApp));
  // Shared by all entities of the pass, so each chunk's application name is registered once. The
  // unnumbered name is entered at the start because it was registered just above.
  std::set<std::string> registered{dataApp};
  for (auto& [entityId, record] : m_writeCustomEntities) {
    OdDbObjectPtr entity = entityId.safeOpenObject(true);
    const resbuf* cursor = nullptr;
    if (record.filer) {
      // Ids are turned into handles before GetData, so the list read from here on already holds
      // the handles. The list is not released here; the filer stays in its record while the cursor
      // walks it.
      record.filer->RelpaceIdToHandle();
      cursor = record.filer->GetData();
    }
    // The extended data starts with group 1001 naming the class application and group 1000 with
    // the class name; the chunks follow. head keeps the start of the chain while tail moves on.
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(KvEntityData::kCustomClassApp));
    OdResBufPtr tail = Link(head, OdResBuf::newRb(1000, KvOdText::FromCString(record.className)));
    // Chunks of at most 30 items, the first under the data application, chunk k under the
    // data application's name followed by k.
    int chunk = 0;
    // The body runs at least once, so an entity without a filer or data still gets the data
    // application's 1001 item, with nothing after it.
    do {
      // With 65 items in chunks of 30, 30 and 5, the names are the data application's name, then
      // that name with 1 and with 2 appended.
      std::string app = chunk == 0 ? dataApp : dataApp + std::to_string(chunk);
      if (registered.insert(app).second) odDb->newRegApp(OdString(app));
      tail = Link(tail, OdResBuf::newRb(1001, OdString(app)));
      // The cursor is passed by address: the call moves it past what it converted, and the loop
      // ends once it is null.
      OdResBufPtr items = QyResBuf2OdResBufChunk(&cursor, odDb);
      if (!items.isNull()) {
        // A chunk is a list of its own, so the tail walks to its last item. Otherwise the next
        // 1001 item would replace the rest of the chunk.
        tail->setNext(items);
        while (!tail->next().isNull()) tail = tail->next();
      }
      ++chunk;
    } while (cursor != nullptr);
    entity->setXData(head.get());
  }
}

void KvOptLastReplaceId::ReplaceObjectReferences() {
  if (m_converter->isReading()) {
    ReadObjectReferences();
  } else {
    WriteObjectReferences();
  }
}

void KvOptLastReplaceId::ReadObjectReferences() {
  const KvResBuf::ToQyReference named = [this](const OdDbObjectId& id) {
    return m_converter->findObjectOd2Qy(id);
  };
  for (const auto& [recordId, sourceId] : m_readRecords) {
    OdDbObjectPtr source = sourceId.openObject();
    // A source that is not an extension record is skipped, and the QyDb record keeps the data it
    // has.
    const auto* kit = OdDbXrecord::cast(source.get());
    if (kit == nullptr) continue;
    auto* record = KvOpenQy<QyDbXrecord>(recordId, QyDb::kForWrite);
    if (record == nullptr) continue;
    resbuf* list = OdResBuf2QyResBuf(kit->rbChain().get(), named);
    record->setFromRbChain(list);
    // The converted list belongs to this method and is released once the record has been set from
    // it.
    Kv::qyutRelRb(list);
    record->close();
  }
  for (const auto& [entry, entityId] : m_readEntries) {
    // Looked up before the dictionary is opened, so an entry whose entity was not converted needs
    // no close.
    const QyDbObjectId entity = m_converter->findObjectOd2Qy(entityId);
    if (entity.isNull()) continue;
    auto* dictionary = KvOpenQy<QyDbDictionary>(entry.first, QyDb::kForWrite);
    if (dictionary == nullptr) continue;
    // The dictionary holds ids only: the entry names the entity, which stays its block's.
    if (!dictionary->has(entry.second.GetString())) {
      // Called by hand because the next statement changes the implementation object's entries
      // directly.
      dictionary->assertWriteEnabled();
      dictionary->dictionaryImp()->entries().emplace(
          QyDbDictionaryImp::Key(entry.second.GetString()), entity);
    }
    dictionary->close();
  }
}

void KvOptLastReplaceId::WriteObjectReferences() {
  const KvResBuf::ToKitReference named = [this](const QyDbObjectId& id) {
    return m_converter->findObjectQy2Od(id);
  };
  for (const auto& [recordId, sourceId] : m_writeRecords) {
    auto* source = KvOpenQy<QyDbXrecord>(sourceId, QyDb::kForRead);
    if (source == nullptr) continue;
    resbuf* list = nullptr;
    const bool read = source->rbChain(&list) == Qycore::eOk;
    // The source can be closed at once, since the list read from it is separate and is released
    // below, after its conversion.
    source->close();
    OdResBufPtr chain = read ? QyResBuf2OdResBuf(list, named) : OdResBufPtr();
    Kv::qyutRelRb(list);
    OdDbObjectPtr object = recordId.openObject(true);
    auto* record = OdDbXrecord::cast(object.get());
    // A failed read leaves the kit record as it is instead of emptying it.
    if (read && record != nullptr) record->setFromRbChain(chain.get());
  }
  for (const auto& [entry, entityId] : m_writeEntries) {
    const OdDbObjectId kitEntity = m_converter->findObjectQy2Od(entityId);
    OdDbObjectPtr object = entry.first.openObject(true);
    auto* dictionary = OdDbDictionary::cast(object.get());
    // The entity is opened only for an id that was found; a null pointer here makes the test below
    // skip the entry.
    OdDbObjectPtr entity = kitEntity.isNull() ? OdDbObjectPtr() : kitEntity.openObject(true);
    if (dictionary == nullptr || entity.isNull()) continue;
    // The kit's dictionary owns what it enters; an entity stays its block's.
    const OdDbObjectId owner = entity->ownerId();
    // The owner is saved, cleared for setAt and put back afterwards. Restoring it before setAt
    // would leave the dictionary as the owner.
    entity->setOwnerId(OdDbObjectId());
    dictionary->setAt(KvOdText::FromCString(entry.second), entity.get());
    entity->setOwnerId(owner);
  }
}
