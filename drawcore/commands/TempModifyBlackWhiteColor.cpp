/*
 * Recolours the layers, block contents and current space of a database and records the earlier
 * values as it goes. ModifyColors treats the layers first, then hands one block after another to
 * ModifyBlock, which passes each entity id to ModifyEntity. The records are kept in three lists,
 * for layers, entities and texts. Restore writes them back and empties them, while Clear only
 * empties them. An object that does not open for writing is skipped in both directions.
 */
#include "drawcore/commands/TempModifyBlackWhiteColor.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"

namespace {

QyCmColor ColorOrDefault(const QyCmColor* color) {
  if (color != nullptr) return *color;
  QyCmColor white;
  white.setColorIndex(7);
  return white;
}

// Such a colour is no value of its own: it is resolved from the layer or from the insert when the
// entity is drawn.
bool FollowsLayerOrBlock(const QyCmColor& color) { return color.isByLayer() || color.isByBlock(); }

// The entity's own colour with its sub-entities; a proxy's pieces and a dimension's block follow.
void Paint(QyDbEntity* entity, const QyCmColor& color) {
  entity->setColor(color, true);
  if (QyDbProxyEntity* proxy = QyDbProxyEntity::cast(entity)) proxy->setSubEntityColor(color);
  if (QyDbDimension* dimension = QyDbDimension::cast(entity)) dimension->SetUpDimBlock(false);
}

bool OnFrozenLayer(const QyDbEntity* entity) {
  KvIdListDirectReadObject read(entity->layerId());
  const QyDbLayerTableRecord* layer = QyDbLayerTableRecord::cast(read.GetObjectW());
  // A layer that cannot be read counts as not frozen, so its entities are painted.
  return layer != nullptr && layer->isFrozen();
}

// The block record of the current layout.
QyDbObjectId CurrentSpaceId(QyDbDatabase* database) {
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  // With a null id ModifyColors treats every block as a definition and leaves out the pass for the
  // current space.
  return layout.openStatus() == Qycore::eOk ? layout->getBlockTableRecordId() : QyDbObjectId();
}

}  // namespace

TempModifyBlackWhiteColor::~TempModifyBlackWhiteColor() {
  // After an explicit Restore or Clear the lists are empty, so nothing is put back a second time.
  if (m_restoreOnDestroy) Restore();
}

template <class Value>
void TempModifyBlackWhiteColor::Remember(std::vector<std::pair<QyDbObjectId, Value>>& list,
                                         std::unordered_set<int64_t>& known, const QyDbObjectId& id,
                                         const Value& value) {
  // insert().second is false for a known id. An entity of colour 1 painted 7 and later painted 3
  // keeps its single entry with 1, and Restore gives back 1.
  if (known.insert(id.asOldId()).second) list.emplace_back(id, value);
}

void TempModifyBlackWhiteColor::ModifyColors(QyDbDatabase* database, bool restoreOnDestroy,
                                             const QyCmColor* color) {
  // Taken over before the database test, so a call with a null database still changes the flag.
  m_restoreOnDestroy = restoreOnDestroy;
  if (database == nullptr) return;
  const QyCmColor target = ColorOrDefault(color);
  {
    QyDbObjectPointer<QyDbLayerTable> layers(database->layerTableId(), QyDb::kForRead);
    QyDbSymbolTableIterator* walk = nullptr;
    if (layers.openStatus() == Qycore::eOk && layers->newIterator(walk) == Qycore::eOk) {
      for (; !walk->done(); walk->step()) {
        QyDbObjectId id;
        if (walk->getRecordId(id) != Qycore::eOk) continue;
        QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
        if (layer.openStatus() != Qycore::eOk || FollowsLayerOrBlock(layer->color())) continue;
        // The old colour has to be recorded before setColor overwrites it.
        Remember(m_layers, m_knownLayers, id, layer->color());
        layer->setColor(target);
      }
      // The iterator from newIterator belongs to the caller and is deleted while its table is
      // still open.
      delete walk;
    }
  }
  const QyDbObjectId current = CurrentSpaceId(database);
  // The ids are gathered first, so that the table is closed again before the blocks and their
  // entities are opened.
  std::vector<QyDbObjectId> blocks;
  {
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForRead);
    QyDbSymbolTableIterator* walk = nullptr;
    if (table.openStatus() == Qycore::eOk && table->newIterator(walk) == Qycore::eOk) {
      for (; !walk->done(); walk->step()) {
        QyDbObjectId id;
        // The current space is held back for its own pass. The spaces of other layouts stay in
        // this list and are treated like definitions.
        if (walk->getRecordId(id) == Qycore::eOk && id != current) blocks.push_back(id);
      }
      delete walk;
    }
  }
  // Inside definitions what follows its layer or the insert stays so; the current space is
  // painted whole.
  for (const QyDbObjectId& id : blocks) ModifyBlock(id, target, true);
  if (!current.isNull()) ModifyBlock(current, target, false);
}

void TempModifyBlackWhiteColor::ModifyBlock(const QyDbObjectId& blockId, const QyCmColor& color,
                                            bool keepByLayerOrBlock) {
  // Same pattern as for the blocks: the record is closed before its entities are opened for
  // writing.
  std::vector<QyDbObjectId> ids;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    if (block.openStatus() != Qycore::eOk || block->newIterator(walk) != Qycore::eOk) return;
    for (; !walk->done(); walk->step()) {
      QyDbObjectId id;
      if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
    }
    delete walk;
  }
  for (const QyDbObjectId& id : ids) ModifyEntity(id, color, keepByLayerOrBlock);
}

void TempModifyBlackWhiteColor::ModifyEntity(const QyDbObjectId& id, const QyCmColor& color,
                                             bool keepByLayerOrBlock) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
  if (entity.openStatus() != Qycore::eOk) return;
  // Stands before all changes, so a block reference on a frozen layer keeps its attributes'
  // colours too.
  if (OnFrozenLayer(entity.object())) return;
  QyRxClass* kind = entity->isA();
  // This compares the exact class: an object of a derived class takes neither branch and has only
  // its own colour treated below.
  if (kind == QyDbBlockReference::desc()) {
    const std::vector<QyDbObjectId> attributes =
        QyDbBlockReference::cast(entity.object())->attributeIds();
    for (const QyDbObjectId& attributeId : attributes) {
      QyDbObjectPointer<QyDbAttribute> attribute(attributeId, QyDb::kForWrite);
      if (attribute.openStatus() != Qycore::eOk) continue;
      Remember(m_entities, m_knownEntities, attributeId, attribute->color());
      attribute->setColor(color, true);
    }
  } else if (kind == QyDbMText::desc()) {
    QyDbMText* text = QyDbMText::cast(entity.object());
    const CString contents = text->contents();
    CString changed;
    if (QyDbMTextImp::ModifyMtextColor(contents, changed)) {
      text->setContents(changed.GetString());
      // The old contents were copied out before setContents, and they are recorded only when the
      // text really changed.
      Remember(m_texts, m_knownTexts, id, contents);
    }
  }
  // Inside a definition, a line that is by layer stops here and shows its layer's new colour,
  // while a line with colour 1 goes on and is painted. A proxy is painted either way.
  if (keepByLayerOrBlock && kind != QyDbProxyEntity::desc() && FollowsLayerOrBlock(entity->color()))
    return;
  Remember(m_entities, m_knownEntities, id, entity->color());
  Paint(entity.object(), color);
}

void TempModifyBlackWhiteColor::Restore() {
  for (const auto& [id, color] : m_layers) {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    if (layer.openStatus() == Qycore::eOk) layer->setColor(color);
  }
  for (const auto& [id, color] : m_entities) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) Paint(entity.object(), color);
  }
  for (const auto& [id, contents] : m_texts) {
    QyDbObjectPointer<QyDbMText> text(id, QyDb::kForWrite);
    if (text.openStatus() == Qycore::eOk) text->setContents(contents.GetString());
  }
  // Entries of objects that failed to open are dropped as well, and the next change records fresh
  // originals.
  Clear();
}

// Lists and id sets have to be emptied together: an id left in a set would keep Remember from
// recording that object again.
void TempModifyBlackWhiteColor::Clear() {
  m_layers.clear();
  m_entities.clear();
  m_texts.clear();
  m_knownLayers.clear();
  m_knownEntities.clear();
  m_knownTexts.clear();
}
