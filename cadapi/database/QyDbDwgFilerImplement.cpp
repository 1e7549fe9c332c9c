#include "cadapi/database/QyDbDwgFilerImplement.h"

#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxClass.h"

QYRX_DEFINE_MEMBERS(QyDbDwgFilerImplement, QyDbDwgFiler, nullptr)

// The entity version of this filer is always 1; the file version says where the data go.
QyDbDwgFilerImplement::QyDbDwgFilerImplement(QyDb::FilerType type,
                                             QyDb::QyDbKvEntityFileVersion fileVersion)
    : QyDbDwgFiler(type, 1) {
  setEntityFileVersion(fileVersion);
}

void QyDbDwgFilerImplement::SetData(resbuf*& data) {
  Kv::qyutRelRb(TakeItems());
  imp()->head.rbnext = data;
  data = nullptr;
  Rewind();
}

resbuf* QyDbDwgFilerImplement::readResbuf() {
  resbuf* next = imp()->cursor->rbnext;
  if (next != nullptr) imp()->cursor = next;
  return next;
}

void QyDbDwgFilerImplement::writeResbuf(resbuf* item) {
  if (item == nullptr) return;
  // Only the one item is linked; a chain behind it would be lost from the filer's count.
  Kv::qyutRelRb(item->rbnext);
  item->rbnext = imp()->cursor->rbnext;
  imp()->cursor->rbnext = item;
  imp()->cursor = item;
}

namespace {
template <class Fits>
bool NextIdFrom(QyDbDwgFilerImp* d, QyDbObjectId& id, Fits fits) {
  for (resbuf* node = d->cloneCursor->rbnext; node != nullptr; node = node->rbnext) {
    d->cloneCursor = node;
    if (fits(node->restype)) {
      id.setFromOldId(node->resval.mnLongPtr);
      return true;
    }
  }
  return false;
}
}  // namespace

bool QyDbDwgFilerImplement::getNextOwnedObject(QyDbObjectId& id) {
  return NextIdFrom(imp(), id, [](int type) {
    return type == KvRb::kHardOwnershipId || type == KvRb::kSoftOwnershipId;
  });
}

bool QyDbDwgFilerImplement::getNextDeepCloneObject(QyDbObjectId& id) {
  return NextIdFrom(imp(), id, [](int type) { return KvRb::IsIdCode(type); });
}

bool QyDbDwgFilerImplement::replaceId(const QyDbObjectIdArray& ids) {
  if (ids.isEmpty()) return false;
  int32_t replaced = 0;
  for (resbuf* node = firstItem(); node != nullptr; node = node->rbnext) {
    if (!KvRb::IsIdCode(node->restype)) continue;
    if (replaced >= ids.length()) return false;
    node->resval.mnLongPtr = ids[replaced++].asOldId();
  }
  return replaced == ids.length();
}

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
