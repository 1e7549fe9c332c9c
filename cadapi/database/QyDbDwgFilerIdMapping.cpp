// The filer's id replacement by an id mapping: the mapping is the database's, so this one member
// of the runtime's filer is defined beside it.
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFilerImplement.h"
#include "cadapi/runtime/QyDbObject.h"

bool QyDbDwgFilerImplement::replaceId(const QyDbIdMapping& mapping) {
  QyDbDatabase* source = nullptr;
  QyDbDatabase* destination = nullptr;
  mapping.origDb(source);
  mapping.destDb(destination);
  bool changed = false;
  for (resbuf* node = firstItem(); node != nullptr; node = node->rbnext) {
    if (!KvRb::IsIdCode(node->restype)) continue;
    QyDbObjectId id;
    id.setFromOldId(node->resval.mnLongPtr);
    QyDbIdPair pair(id, QyDbObjectId(), false);
    if (mapping.compute(pair)) {
      if (pair.value().asOldId() != node->resval.mnLongPtr) changed = true;
      node->resval.mnLongPtr = pair.value().asOldId();
      continue;
    }
    if (source == destination || id.isNull()) continue;
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead, false) != Qycore::eOk ||
        object == nullptr)
      continue;
    if (object->database() == source) {
      node->resval.mnLongPtr = 0;
      changed = true;
    }
    if (object->objectId().isNull())
      delete object;
    else
      object->close();
  }
  return changed;
}
