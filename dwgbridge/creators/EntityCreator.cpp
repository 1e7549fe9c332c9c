#include "dwgbridge/creators/EntityCreator.h"

#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvEntityData.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dictionaries/KvDictionaryConvert.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvResBufConvert.h"
#include "platform/win/Debug.h"

namespace {

bool IsApp(const resbuf* item, const char* name) {
  return item->restype == 1001 && item->resval.rstring != nullptr &&
         KvOdText::ToUtf8(item->resval.rstring) == name;
}

// Cuts the application groups of custom-entity data out of the list (a group: its 1001 item
// and the items up to the next 1001 item). Gives the new head.
resbuf* CutCustomData(resbuf* list) {
  resbuf* head = nullptr;
  resbuf** link = &head;
  bool cutting = false;
  for (resbuf* item = list; item != nullptr;) {
    resbuf* next = item->rbnext;
    item->rbnext = nullptr;
    if (item->restype == 1001) {
      cutting =
          IsApp(item, KvEntityData::kCustomDataApp) || IsApp(item, KvEntityData::kCustomClassApp);
    }
    if (cutting) {
      Kv::qyutRelRb(item);
    } else {
      *link = item;
      link = &item->rbnext;
    }
    item = next;
  }
  return head;
}

// The kit entity's extension dictionary opened for reading; null when it has none or it is
// not a dictionary.
OdDbDictionaryPtr KitExtensionDictionary(const OdDbEntity* od) {
  if (od->extensionDictionary().isNull()) return OdDbDictionaryPtr();
  OdDbObjectPtr object = od->extensionDictionary().openObject();
  return OdDbDictionaryPtr(OdDbDictionary::cast(object.get()));
}

// Copies the kit dictionary into the entity's own extension dictionary, made without drawing
// a handle.
void CopyExtensionDictionary(KvOptDatabase* converter, QyDbEntity* qy, OdDbDictionary* od) {
  {
    CDisableHandleAlloc noHandle;
    qy->createExtensionDictionary();
  }
  QyDbObjectPointer<QyDbDictionary> target(qy->extensionDictionary(), QyDb::kForWrite);
  if (target.openStatus() == Qycore::eOk) DictionaryOd2Qy(converter, target.object(), od);
}

}  // namespace

OdRxClass*& EntityCreator::classSlot() {
  static OdRxClass* cls = nullptr;
  return cls;
}

OdRxClass* EntityCreator::desc() { return classSlot(); }

OdRxClass* EntityCreator::isA() const {
  return classSlot() != nullptr ? classSlot() : OdRxObject::desc();
}

QyDbEntity* EntityCreator::GetKvEntity(OdDbEntity*, QyDbBlockTableRecord*) { return nullptr; }

OdSmartPtr<OdDbEntity> EntityCreator::GetOdEntity(QyDbEntity*, OdDbBlockTableRecord*) {
  return OdSmartPtr<OdDbEntity>();
}

void EntityCreator::ReadEntityDataOd2Kv(QyDbEntity* qy, const OdDbEntity* od,
                                        QyDbBlockTableRecord* block, bool bFilter, bool bXData) {
  KvOptDatabase* converter = m_pConverter;
  qy->setColor(OdColorToQyColor(od->color()), true);
  QyDbObjectId layer = converter->findLayerOd2Qy(od->layerId());
  if (!layer.isNull()) qy->setLayer(layer, true);
  qy->setVisibility(static_cast<QyDb::Visibility>(od->visibility()), true);
  qy->setLineWeight(static_cast<QyDb::LineWeight>(od->lineWeight()), true);
  QyDbObjectId linetype = converter->findLinetypeOd2Qy(od->linetypeId());
  if (!linetype.isNull()) qy->setLinetype(linetype, true);

  if (bXData || converter->readEntityXData()) {
    OdResBufPtr xdata = od->xData();
    // A tagged reference read as an ordinary one (its class is not registered) keeps its tags,
    // so that a save hands them on and a reader with the class finds the entity again.
    resbuf* list = OdResBuf2QyResBuf(xdata.get(), converter->qyDatabase());
    if (QyDbBlockReference::cast(qy) == nullptr) list = CutCustomData(list);
    if (list != nullptr) {
      qy->setXData(list);
      Kv::qyutRelRb(list);
    }
  }

  if (block != nullptr) {
    if (converter->keepHandles()) {
      CSetObjectHandle keeper(qy, od->handle(), converter->qyDatabase(), converter);
      block->appendAcDbEntity(qy);
    } else {
      block->appendAcDbEntity(qy);
    }
    m_bAppended = true;
  }
  qy->setLinetypeScale(od->linetypeScale(), true);

  // The extension dictionary: with extension records read, for appended entities; a clipped
  // reference brings its dictionary (all of it) whenever it holds the clip.
  OdDbDictionaryPtr xdict = KitExtensionDictionary(od);
  if (converter->readExtensionRecords() && block != nullptr) {
    if (!xdict.isNull()) CopyExtensionDictionary(converter, qy, xdict.get());
  } else if (bFilter && !xdict.isNull() && xdict->has(OdString("ACAD_FILTER"))) {
    CopyExtensionDictionary(converter, qy, xdict.get());
  }

  // Extended data of the transparency application is preferred to the kit's own value.
  uint32_t word = od->transparency().serializeOut();
  OdResBufPtr carried = od->xData(KvEntityData::kTransparencyApp);
  if (!carried.isNull()) {
    OdResBufPtr value = carried->next();
    if (value.isNull() || !value->hasValue()) return;
    word = static_cast<uint32_t>(value->getInt32());
  }
  QyCmTransparency transparency;
  transparency.serializeIn(word);
  qy->setTransparency(transparency, true);
}

void EntityCreator::ReadEntityDataKv2Od(const QyDbEntity* qy, OdDbEntity* od,
                                        OdDbBlockTableRecord* block, bool bXData, bool bExtDict) {
  KvOptDatabase* converter = m_pConverter;
  OdDbDatabase* odDb = converter->odDatabase();
  od->setColor(QyColorToOdColor(qy->color()), true);
  OdDbObjectId linetype = converter->findLinetypeQy2Od(qy->linetypeId());
  if (!linetype.isNull()) od->setLinetype(linetype, true);
  OdDbObjectId layer = converter->findLayerQy2Od(qy->layerId());
  if (!layer.isNull()) od->setLayer(layer, true);
  od->setLinetypeScale(qy->linetypeScale(), true);
  // The CAD API's value may come from any file: one beyond the kit's enumeration is its default.
  od->setVisibility(OdEnumValue(qy->visibility(), OdDb::kVisible, OdDb::kInvisible, OdDb::kVisible),
                    true);
  od->setLineWeight(static_cast<OdDb::LineWeight>(qy->lineWeight()), true);

  if (bXData) {
    resbuf* list = qy->xData(nullptr);
    if (list != nullptr) {
      OdResBufPtr chain = QyResBuf2OdResBuf(list, odDb);
      for (const OdResBuf* item = chain.get(); item != nullptr; item = item->next().get()) {
        if (item->restype() == 1001 && !item->getString().isEmpty()) {
          odDb->newRegApp(item->getString());
        }
      }
      if (!chain.isNull()) od->setXData(chain.get());
      Kv::qyutRelRb(list);
    }
  }

  // The extension dictionary needs the kit entity in its database: it is appended here under
  // the entity's handle, and the write loop does not append it again.
  if (bExtDict && block != nullptr && !qy->extensionDictionary().isNull()) {
    QyDbObjectPointer<QyDbObject> source(qy->extensionDictionary(), QyDb::kForRead);
    if (source.openStatus() == Qycore::eOk) {
      converter->addOdObjectKeepHandle(const_cast<QyDbEntity*>(qy), od);
      block->appendOdDbEntity(od);
      m_bAppended = true;
      if (od->extensionDictionary().isNull()) od->createExtensionDictionary();
      OdDbObjectPtr target = od->extensionDictionary().openObject(true);
      auto* kitDictionary = OdDbDictionary::cast(target.get());
      auto* dictionary = QyDbDictionary::cast(source.object());
      if (kitDictionary != nullptr && dictionary != nullptr) {
        DictionaryQy2Od(converter, dictionary, kitDictionary);
      }
    }
  }

  const uint32_t word = qy->transparency().serializeOut();
  if (word == 0) return;
  try {
    OdResBufPtr carried = OdResBuf::newRb(1001, KvEntityData::kTransparencyApp);
    OdResBufPtr value = OdResBuf::newRb(1071);
    value->setInt32(static_cast<int32_t>(word));
    carried->setNext(value);
    od->setXData(carried.get());
  } catch (const OdError&) {
    OutputDebugString(_T("pOdEntity->setTransparency set error"));
  }
}
