// Write block: chosen entities of this database are deep-cloned into the model space of another
// database (made here when the caller has none), bringing along what they reference.
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/ArxClassHierarchy.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
bool IsViewport(const QyDbEntity* entity) {
  ArxClassHierarchy* tree = ArxData::Get().classHierarchy;
  QyRxClass* viewport = tree != nullptr ? tree->FindClass(CString(_T("QyDbViewport"))) : nullptr;
  return viewport != nullptr && KvRx::IsObjectOf(entity, viewport);
}
}  // namespace

ErrorStatus QyDbDatabase::wblock(QyDbDatabase*& target, const QyDbObjectIdArray& ids,
                                 const QyGePoint3d& base, QyDbIdMapping* callerMapping,
                                 bool copyExtensionDictionary) {
  if (target == nullptr) target = new QyDbDatabase();
  ErrorStatus result = eOk;
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(target);
    mapping.setOrigDb(this);
    QyDbObjectPointer<QyDbBlockTableRecord> space(target->modelSpace(), QyDb::kForWrite);
    if (space.openStatus() != eOk) {
      result = Qycore::eInvalidInput;
    } else {
      for (const QyDbObjectId& id : ids) {
        QyDbEntity* entity = nullptr;
        if (Kv::OpenObjectAs(id, QyDb::kForRead, false, entity) != eOk) continue;
        if (IsViewport(entity)) {
          // A viewport becomes an anonymous block plus a clipped reference, which needs the
          // viewport and block reference classes above this folder; without them it is left
          // out rather than copied as a plain entity into model space.
          KvServices::DatabaseBuild().WblockViewport(entity, target, space.object(), mapping,
                                                     callerMapping);
        } else {
          QyDbObject* clone = nullptr;
          const ErrorStatus status = entity->deepClone(space.object(), clone, mapping, true);
          if (status == eOk && clone != nullptr) {
            if (QyDbEntity* made = QyDbEntity::cast(clone))
              Kv::SetEnityDrawOrder(made, Kv::GetEnityDrawOrder(entity));
            if (copyExtensionDictionary) Kv::CopyExtensionDictionaryAlong(entity, clone);
            if (callerMapping != nullptr)
              callerMapping->assign(QyDbIdPair(id, clone->objectId(), false, false, true));
          } else if (status == Qycore::eAlreadyCloned) {
            // Copied already because an entity copied before references it: the caller still
            // learns where its entity went, and the copy keeps the draw order.
            const QyDbObjectId made = mapping.getValue(id);
            QyDbObjectPointer<QyDbEntity> copy(made, QyDb::kForWrite);
            if (copy.openStatus() == eOk) {
              Kv::SetEnityDrawOrder(copy.object(), Kv::GetEnityDrawOrder(entity));
              if (callerMapping != nullptr)
                callerMapping->assign(QyDbIdPair(id, made, false, false, true));
            }
          }
          if (clone != nullptr) clone->close();
        }
        entity->close();
      }
      target->setInsbase(base);
    }
    // The model space closes before the mapping ends and translates the copies.
    space.close();
  }
  return result;
}

ErrorStatus QyDbDatabase::wblock(QyDbDatabase*& target, const QyDbObjectId& blockId) {
  QyDbObjectIdArray ids;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForRead);
    if (block.openStatus() != eOk) return Qycore::eTableNotOpened;
    QyDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it, true, true);
    // Gathered first and stored once: a block may hold a whole drawing.
    std::vector<QyDbObjectId> entities;
    for (; it != nullptr && !it->done(); it->step(true, true)) {
      QyDbObjectId id;
      if (it->getEntityId(id) == eOk) entities.push_back(id);
    }
    delete it;
    ids.append(entities.data(), static_cast<int32_t>(entities.size()));
  }
  if (ids.isEmpty()) return Qycore::eInvalidInput;
  return wblock(target, ids, QyGePoint3d::kOrigin, nullptr, false);
}
