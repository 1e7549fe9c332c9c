#include "cadapi/global/KvExtensionCopy.h"

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObject.h"

using Qycore::ErrorStatus;

namespace {

// Adds a clone of the object to the dictionary under the name; a clone that cannot be added
// is deleted.
void CloneInto(const QyDbObject* object, QyDbDictionary* target, LPCTSTR name) {
  auto* clone = static_cast<QyDbObject*>(object->clone());
  if (clone == nullptr) return;
  QyDbObjectId id;
  if (target->setAt(name, clone, id) == Qycore::eOk)
    clone->close();
  else
    delete clone;
}

void CopyEntry(QyDbObject* object, QyDbDictionary* target, LPCTSTR name) {
  QyDbObjectId existing;
  target->getAt(name, existing);
  const QyRxClass* cls = object->isA();
  if (cls == QyDbXrecord::desc()) {
    if (existing.isNull()) {
      CloneInto(object, target, name);
      return;
    }
    QyDbObject* opened = nullptr;
    if (Kv::qydbOpenQyDbObject(opened, existing, QyDb::kForWrite, true) != Qycore::eOk) return;
    if (QyDbXrecord* record = QyDbXrecord::cast(opened)) {
      record->erase(false);
      resbuf* data = nullptr;
      static_cast<const QyDbXrecord*>(object)->rbChain(&data);
      record->setFromRbChain(data);
      Kv::qyutRelRb(data);
    }
    opened->close();
  } else if (cls == QyDbSpatialFilter::desc()) {
    if (existing.isNull()) CloneInto(object, target, name);
  } else if (cls == QyDbDictionary::desc()) {
    auto* source = static_cast<QyDbDictionary*>(object);
    if (existing.isNull()) {
      auto* made = new QyDbDictionary();
      QyDbObjectId id;
      if (target->setAt(name, made, id) != Qycore::eOk) {
        delete made;
        return;
      }
      Kv::copyExtensionDictionaryFun(source, made);
      made->close();
      return;
    }
    QyDbObject* opened = nullptr;
    if (Kv::qydbOpenQyDbObject(opened, existing, QyDb::kForWrite, true) != Qycore::eOk) return;
    if (QyDbDictionary* dictionary = QyDbDictionary::cast(opened)) {
      dictionary->erase(false);
      Kv::copyExtensionDictionaryFun(source, dictionary);
    }
    opened->close();
  }
}

}  // namespace

namespace Kv {

bool copyExtensionDictionaryFun(QyDbDictionary* source, QyDbDictionary* target) {
  if (source == nullptr || target == nullptr) return false;
  QyDbDictionaryIterator* it = source->newIterator();
  if (it == nullptr) return false;
  for (; !it->done(); it->next()) {
    QyDbObject* object = nullptr;
    if (qydbOpenQyDbObject(object, it->objectId(), QyDb::kForRead) != Qycore::eOk) continue;
    CopyEntry(object, target, it->name());
    object->close();
  }
  delete it;
  return true;
}

bool copyExtensionDictionary(QyDbObject* source, QyDbObject* target) {
  if (source == nullptr || target == nullptr || source == target || source->database() == nullptr ||
      target->database() == nullptr)
    return false;
  source->assertReadEnabled();
  const QyDbObjectId sourceId = source->extensionDictionary();
  if (sourceId.isNull()) return false;
  QyDbObject* sourceObject = nullptr;
  if (qydbOpenQyDbObject(sourceObject, sourceId, QyDb::kForRead) != Qycore::eOk) return false;
  bool copied = false;
  target->createExtensionDictionary();
  QyDbObject* targetObject = nullptr;
  if (qydbOpenQyDbObject(targetObject, target->extensionDictionary(), QyDb::kForWrite) ==
      Qycore::eOk) {
    copied = copyExtensionDictionaryFun(QyDbDictionary::cast(sourceObject),
                                        QyDbDictionary::cast(targetObject));
    targetObject->close();
  }
  sourceObject->close();
  return copied;
}

void copEntityxData(const QyDbEntity* entity, const QyArray<QyDbEntity*>& entities) {
  if (entity == nullptr) return;
  resbuf* data = entity->xData(nullptr);
  if (data == nullptr) return;
  for (QyDbEntity* other : entities)
    if (other != nullptr) other->setXData(data);
  Kv::qyutRelRb(data);
}

}  // namespace Kv
