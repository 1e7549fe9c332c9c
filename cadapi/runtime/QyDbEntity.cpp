#include "cadapi/runtime/QyDbEntity.h"

namespace {
QyRxObject* NewEntity() { return new QyDbEntity(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbEntity, QyDbObject, &NewEntity)

Qycore::ErrorStatus QyDbEntity::getGeomExtents(QyDbExtents&) const {
  assertReadEnabled();
  return Qycore::eInvalidInput;
}

void QyDbEntity::modified(const QyDbObject* object) {
  QyDbObject::modified(object);
  if (object == this) TellOwner(false, false);
}

void QyDbEntity::erased(const QyDbObject* object, bool erasing) {
  QyDbObject::erased(object, erasing);
  if (object == this) TellOwner(true, erasing);
}

void QyDbEntity::TellOwner(bool erase, bool erasing) const {
  const QyDbObjectId owner = ownerId();
  if (!owner.isValid() || owner == objectId()) return;
  QyDbObject* object = owner.record()->object;
  if (object == nullptr) return;
  if (erase)
    object->erased(this, erasing);
  else
    object->modified(this);
}

namespace Kv {
int32_t GetEnityDrawOrder(const QyDbEntity* entity) {
  return entity != nullptr ? entity->drawOrder() : QyDbEntity::kNoDrawOrder;
}
void SetEnityDrawOrder(QyDbEntity* entity, int32_t order) {
  if (entity != nullptr) entity->setDrawOrder(order);
}
}  // namespace Kv
