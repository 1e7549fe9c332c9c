// The deep clone of a raster image definition, which only the desktop family declares: the copy
// goes into a dictionary of the destination.
#include "cadapi/database/QyDbRasterImageDef.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"

using Qycore::ErrorStatus;

namespace {

// The dictionary a copy goes into: the owner when it is one, else the image dictionary of the
// owner's database, made when missing. Null when there is none; `opened` tells whether the
// caller closes it.
QyDbDictionary* TargetDictionary(QyDbObject* owner, bool& opened) {
  opened = false;
  if (QyDbDictionary* dictionary = QyDbDictionary::cast(owner)) return dictionary;
  QyDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
  if (db == nullptr) return nullptr;
  QyDbObjectId imageId;
  {
    QyDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, QyDb::kForWrite) != Qycore::eOk) return nullptr;
    if (named->getAt(QyDbRasterImageDef::kImageDictionaryName, imageId) != Qycore::eOk) {
      auto* images = new QyDbDictionary();
      if (named->setAt(QyDbRasterImageDef::kImageDictionaryName, images, imageId) == Qycore::eOk) {
        images->close();
      } else {
        delete images;
        imageId = QyDbObjectId();
      }
    }
    named->close();
  }
  if (imageId.isNull()) return nullptr;
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, imageId, QyDb::kForWrite) != Qycore::eOk) return nullptr;
  QyDbDictionary* images = QyDbDictionary::cast(object);
  if (images == nullptr) {
    object->close();
    return nullptr;
  }
  opened = true;
  return images;
}

// Enters the pair, or replaces the key's entry.
void Record(QyDbIdMapping& mapping, const QyDbIdPair& pair) {
  if (mapping.assign(pair) != Qycore::eOk) mapping.change(pair);
}

}  // namespace

ErrorStatus QyDbRasterImageDef::deepClone(QyDbObject* owner, QyDbObject*& clone,
                                          QyDbIdMapping& mapping, bool) const {
  assertReadEnabled();
  clone = nullptr;
  QyDbIdPair pair(objectId(), QyDbObjectId(), false, true, true);
  if (mapping.compute(pair) && !pair.value().isNull()) return Qycore::eOk;
  QyRxClass* cls = isA();
  QyRxObject* object = cls != nullptr ? cls->create() : nullptr;
  if (object == nullptr) return Qycore::eNoObjectMade;
  QyDbRasterImageDef* made = QyDbRasterImageDef::cast(object);
  if (made == nullptr) {
    delete object;
    return Qycore::eInvalidInput;
  }
  {
    QyDbDeepCloneFiler filer;
    dwgOutFields(&filer);
    filer.Rewind();
    made->dwgInFields(&filer);
  }
  bool opened = false;
  QyDbDictionary* dictionary = TargetDictionary(owner, opened);
  QyDbObjectId madeId;
  const bool added =
      dictionary != nullptr && dictionary->setAt(_T(""), made, madeId) == Qycore::eOk;
  if (opened) dictionary->close();
  if (!added) {
    delete made;
    pair.setValue(QyDbObjectId());
    pair.setIsCloned(false);
    Record(mapping, pair);
    return Qycore::eInvalidInput;
  }
  pair.setValue(madeId);
  pair.setIsCloned(true);
  Record(mapping, pair);
  clone = made;
  return Qycore::eOk;
}
