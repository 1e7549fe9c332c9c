#include "cadapi/database/KvDatabaseBound.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

// The box grown by every entity that counts.
struct Bound {
  bool any = false;
  QyGePoint3d low{0, 0, 0};
  QyGePoint3d high{0, 0, 0};

  void Add(const QyDbExtents& extents) {
    const QyGePoint3d a = extents.minPoint();
    const QyGePoint3d b = extents.maxPoint();
    if (!any) {
      low = a;
      high = b;
      any = true;
      return;
    }
    low = QyGePoint3d(std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z));
    high = QyGePoint3d(std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z));
  }
};

// Whether a layer hides what lies on it, each layer read once: spaces hold many entities on
// few layers. A layer that cannot be read hides nothing.
class LayerHides {
 public:
  bool operator()(const QyDbObjectId& layer) {
    if (layer.isNull()) return false;
    if (layer == m_lastId) return m_lastHides;
    bool hides = false;
    auto known = std::find_if(m_known.begin(), m_known.end(),
                              [&](const auto& entry) { return entry.first == layer; });
    if (known != m_known.end()) {
      hides = known->second;
    } else {
      KvIdListDirectReadObject read(layer);
      const QyDbLayerTableRecord* record = QyDbLayerTableRecord::cast(read.GetObjectW());
      hides = record != nullptr && (record->isFrozen() || record->isOff());
      m_known.emplace_back(layer, hides);
    }
    m_lastId = layer;
    m_lastHides = hides;
    return hides;
  }

 private:
  std::vector<std::pair<QyDbObjectId, bool>> m_known;
  QyDbObjectId m_lastId;
  bool m_lastHides = false;
};

// Asks memory early for what the walk reaches a few steps on: the object four steps on, and
// the entity part of the entity two steps on once its class is known to be an entity class.
// A large space is mostly waiting on memory. Only hints; nothing is read through them.
void FetchAhead(const QyDbIdRecord* record, const QyRxClass* entityClass) {
  const QyDbIdRecord* near = record != nullptr ? record->next : nullptr;
  near = near != nullptr ? near->next : nullptr;
  const QyDbIdRecord* far = near != nullptr ? near->next : nullptr;
  far = far != nullptr ? far->next : nullptr;
  if (far != nullptr && far->object != nullptr) __builtin_prefetch(far->object);
  if (near != nullptr && near->object != nullptr && entityClass != nullptr &&
      near->object->isA() == entityClass)
    __builtin_prefetch(static_cast<const QyDbEntity*>(near->object)->entityImp());
}

// Widens the box by every shown entity of the record that gives extents.
void AddShownEntities(QyDbBlockTableRecord* record, Bound& bound) {
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (record->newIterator(walk, true, true) != Qycore::eOk || walk == nullptr) return;
  std::unique_ptr<QyDbBlockTableRecordIterator> it(walk);
  LayerHides layerHides;
  // A space holds few classes: each is asked once whether it is an entity class.
  const QyRxClass* entityClass = nullptr;
  for (; !it->done(); it->step(true, true)) {
    QyDbObjectId id;
    if (it->getEntityId(id) != Qycore::eOk) continue;
    FetchAhead(id.record(), entityClass);
    KvIdListDirectReadObject read(id);
    QyDbObject* object = read.GetObjectW();
    if (object == nullptr) continue;
    const QyDbEntity* entity = nullptr;
    const QyRxClass* cls = object->isA();
    if (cls != nullptr && cls == entityClass) {
      entity = static_cast<const QyDbEntity*>(object);
    } else if ((entity = QyDbEntity::cast(object)) != nullptr) {
      entityClass = cls;
    }
    if (entity == nullptr) continue;
    // The entity is read as it stands: it is in the read state for this step.
    const QyDbEntityImp* imp = entity->entityImp();
    if (imp->m_visibility == QyDb::kInvisible || layerHides(imp->m_layer)) continue;
    QyDbExtents extents;
    if (entity->getGeomExtents(extents) != Qycore::eOk) continue;
    bound.Add(extents);
  }
}

bool RecordBound(const QyDbObjectId& recordId, Bound& bound) {
  CDisableCloseOption noCloseProcessing;
  QyDbObjectPointer<QyDbBlockTableRecord> record(recordId, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  AddShownEntities(record.object(), bound);
  return bound.any;
}

QyDbObjectId ModelSpaceOf(QyDbDatabase* database) {
  QyDbSymbolTable* table = nullptr;
  if (database->getBlockTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  table->getAt(_T("*Model_Space"), id);
  table->close();
  return id;
}

bool Planar(bool found, const Bound& bound, double& minX, double& minY, double& maxX,
            double& maxY) {
  if (!found) return false;
  minX = bound.low.x;
  minY = bound.low.y;
  maxX = bound.high.x;
  maxY = bound.high.y;
  return true;
}

}  // namespace

bool Kv::GetQyDbDatabaseBound(QyDbDatabase* database, double& minX, double& minY, double& maxX,
                              double& maxY, const QyDbObjectId& blockRecord) {
  minX = minY = maxX = maxY = 0.0;
  if (database == nullptr) return false;
  const QyDbObjectId record = blockRecord.isNull() ? ModelSpaceOf(database) : blockRecord;
  Bound bound;
  return Planar(RecordBound(record, bound), bound, minX, minY, maxX, maxY);
}

bool Kv::GetBlockRecordBound(const QyDbObjectId& blockRecord, double& minX, double& minY,
                             double& maxX, double& maxY) {
  minX = minY = maxX = maxY = 0.0;
  Bound bound;
  return Planar(RecordBound(blockRecord, bound), bound, minX, minY, maxX, maxY);
}

bool Kv::GetQyDbDatabaseBound(QyDbDatabase* database, double& minX, double& minY, double& minZ,
                              double& maxX, double& maxY, double& maxZ, const QyDbObjectId& id) {
  minX = minY = minZ = maxX = maxY = maxZ = 0.0;
  if (database == nullptr) return false;
  Bound bound;
  if (id.isNull()) {
    RecordBound(ModelSpaceOf(database), bound);
  } else {
    CDisableCloseOption noCloseProcessing;
    QyDbObjectPointer<QyDbObject> object(id, QyDb::kForRead);
    if (object.openStatus() != Qycore::eOk) return false;
    if (auto* record = QyDbBlockTableRecord::cast(object.object())) {
      AddShownEntities(record, bound);
    } else if (const QyDbEntity* entity = QyDbEntity::cast(object.object())) {
      QyDbExtents extents;
      if (entity->getGeomExtents(extents) == Qycore::eOk) bound.Add(extents);
    }
  }
  if (!bound.any) return false;
  minX = bound.low.x;
  minY = bound.low.y;
  minZ = bound.low.z;
  maxX = bound.high.x;
  maxY = bound.high.y;
  maxZ = bound.high.z;
  return true;
}
