#include "cadapi/runtime/QyDbDwgFilerImplement.h"

#include "base/core/KvAssert.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxClass.h"

QYRX_DEFINE_MEMBERS(QyDbDwgFilerImplement, QyDbDwgFiler, nullptr)

// The entity version of this filer is always 1; the file version says where the data go.
QyDbDwgFilerImplement::QyDbDwgFilerImplement(QyDb::FilerType type,
                                             QyDb::QyDbKvEntityFileVersion fileVersion)
    : QyDbDwgFiler(type, 1) {
  setEntityFileVersion(fileVersion);
}

QyDbDwgFilerImplement::QyDbDwgFilerImplement(QyDb::FilerType type,
                                             QyDb::QyDbKvEntityFileVersion fileVersion,
                                             QyDb::QyDbKvEntityVersion entityVersion)
    : QyDbDwgFiler(type, entityVersion) {
  setEntityFileVersion(fileVersion);
}

void QyDbDwgFilerImplement::SetData(resbuf*& data) {
  Kv::qyutRelRb(TakeItems());
  imp()->head.rbnext = data;
  data = nullptr;
  Rewind();
}

resbuf* QyDbDwgFilerImplement::readResbuf() {
  // The cursor starts at the chain's head item (Rewind) and only ever moves onto an item.
  KV_ASSERT(imp()->cursor != nullptr);
  resbuf* next = imp()->cursor->rbnext;
  if (next != nullptr) imp()->cursor = next;
  return next;
}

void QyDbDwgFilerImplement::writeResbuf(resbuf* item) {
  if (item == nullptr) return;
  // Only the one item is linked; a chain behind it would be lost from the filer's count.
  KV_ASSERT(imp()->cursor != nullptr);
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
