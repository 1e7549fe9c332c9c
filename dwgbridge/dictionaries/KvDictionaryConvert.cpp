#include "dwgbridge/dictionaries/KvDictionaryConvert.h"

#include <memory>
#include <optional>
#include <string>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/converter/KvOptLastReplaceId.h"
#include "dwgbridge/dictionaries/KvInvertedClipRecord.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbSpatialFilter.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvResBufConvert.h"
#include "platform/win/Debug.h"

namespace {

QyGeMatrix3d ToQy(const OdGeMatrix3d& m) {
  QyGeMatrix3d out;
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c) out(r, c) = m(r, c);
  return out;
}

OdGeMatrix3d ToOd(const QyGeMatrix3d& m) {
  OdGeMatrix3d out;
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c) out(r, c) = m(r, c);
  return out;
}

void TooDeep(const std::string& key) {
  WinDebugWrite("dictionary \"" + key + "\" nested deeper than " +
                std::to_string(KvDictionary::kMaxDepth) + " levels: skipped");
}

// Closes a QyDb object opened or added here when the scope ends, a kit error included.
struct Closing {
  QyDbObject* object;
  ~Closing() {
    if (object != nullptr) object->close();
  }
};

// Adds a new object under the key, with the kit object's handle when the converter keeps
// handles. A refused object is deleted (no handle pair is recorded for it): false.
bool AddKeepingHandle(KvOptDatabase* converter, QyDbDictionary* dictionary, LPCTSTR key,
                      QyDbObject* object, const OdDbHandle& handle) {
  std::optional<CSetObjectHandle> keeper;
  if (converter->keepHandles()) {
    keeper.emplace(object, handle, converter->qyDatabase(), converter);
  }
  QyDbObjectId id;
  if (dictionary->setAt(key, object, id) == Qycore::eOk) return true;
  if (keeper) keeper->release();
  delete object;
  return false;
}

// The kit object's extension record under the key; null without one.
OdDbXrecordPtr KitRecord(const OdDbObject* object, const char* key) {
  if (object->extensionDictionary().isNull()) return OdDbXrecordPtr();
  OdDbObjectPtr open = object->extensionDictionary().openObject();
  const auto* dictionary = OdDbDictionary::cast(open.get());
  if (dictionary == nullptr) return OdDbXrecordPtr();
  OdDbObjectPtr entry = dictionary->getAt(OdString(key), OdDb::kForRead);
  return OdDbXrecordPtr(OdDbXrecord::cast(entry.get()));
}

void ReadRecord(KvOptDatabase* converter, QyDbDictionary* qyDict, LPCTSTR key,
                const OdDbXrecord* odRecord);

// The kit filter's extension dictionary copied into the QyDb filter's own, made without drawing
// a handle. The record of an inverted clip comes along even where records are not read: the
// clip depends on it.
void ReadFilterDictionary(KvOptDatabase* converter, QyDbSpatialFilter* filter,
                          const OdDbSpatialFilter* odFilter, int depth) {
  if (odFilter->extensionDictionary().isNull()) return;
  OdDbObjectPtr open = odFilter->extensionDictionary().openObject();
  auto* odDict = OdDbDictionary::cast(open.get());
  if (odDict == nullptr) return;
  {
    CDisableHandleAlloc noHandle;
    filter->createExtensionDictionary();
  }
  QyDbObjectPointer<QyDbDictionary> target(filter->extensionDictionary(), QyDb::kForWrite);
  if (target.openStatus() != Qycore::eOk) return;
  DictionaryOd2Qy(converter, target.object(), odDict, depth + 1);
  const CString key = KvOdText::ToCString(OdString(KvInvertedClipRecord::kKey));
  OdDbXrecordPtr record = KitRecord(odFilter, KvInvertedClipRecord::kKey);
  if (!record.isNull() && !target->has(key))
    ReadRecord(converter, target.object(), key, record.get());
}

void ReadFilter(KvOptDatabase* converter, QyDbDictionary* qyDict, LPCTSTR key,
                const OdDbSpatialFilter* odFilter, int depth) {
  OdGiClipBoundary d;
  odFilter->getDefinition(d);
  bool inverted = odFilter->isInverted();
  // Drawings keep an inverted clip in the filter's record, with the boundary it hides.
  OdDbXrecordPtr record = KitRecord(odFilter, KvInvertedClipRecord::kKey);
  OdGePoint2dArray hidden;
  try {
    if (!record.isNull() &&
        KvInvertedClipRecord::ReadHidden(record->rbChain().get(), d.m_Points, hidden)) {
      inverted = true;
      d.m_Points = hidden;
    }
  } catch (const OdError&) {
    OutputDebugString(_T("Error pOdXRec->rbChain()"));
  }
  auto* filter = new QyDbSpatialFilter();
  filter->setNormal(QyGeVector3d(d.m_vNormal.x, d.m_vNormal.y, d.m_vNormal.z));
  filter->setFrontClipEnabled(d.m_bClippingFront);
  filter->setBackClipDistEnabled(d.m_bClippingBack);
  filter->setFrontClipDist(d.m_dFrontClipZ);
  filter->setBackClipDist(d.m_dBackClipZ);
  filter->setOrigin(QyGePoint3d(d.m_ptPoint.x, d.m_ptPoint.y, d.m_ptPoint.z));
  filter->setEnable(odFilter->isEnabled());
  filter->setFilterInverted(inverted);
  QyArray<QyGePoint2d> points;
  for (const OdGePoint2d& p : d.m_Points) points.append(QyGePoint2d(p.x, p.y));
  filter->setBoundary(points);
  filter->setInverseblockmat(ToQy(d.m_xInverseBlockRefXForm));
  filter->setClipboundmat(ToQy(d.m_xToClipSpace));
  if (!AddKeepingHandle(converter, qyDict, key, filter, odFilter->handle())) return;
  converter->objects().recordOd2Qy(odFilter->objectId(), filter->objectId());
  Closing closing{filter};
  ReadFilterDictionary(converter, filter, odFilter, depth);
}

void ReadRecord(KvOptDatabase* converter, QyDbDictionary* qyDict, LPCTSTR key,
                const OdDbXrecord* odRecord) {
  OdResBufPtr chain;
  try {
    chain = odRecord->rbChain();
  } catch (const OdError&) {
    OutputDebugString(_T("Error pOdXRec->rbChain()"));
    return;
  }
  if (chain.isNull()) return;
  resbuf* list = OdResBuf2QyResBuf(chain.get(), converter->qyDatabase());
  if (list == nullptr) return;
  auto* record = new QyDbXrecord();
  record->setFromRbChain(list);
  // Always a new record: a key the QyDb dictionary holds already refuses it.
  if (AddKeepingHandle(converter, qyDict, key, record, odRecord->handle())) {
    converter->objects().recordOd2Qy(odRecord->objectId(), record->objectId());
    // What the data refer to may be converted later (the entities come after the dictionaries).
    if (KvResBuf::HasReferences(chain.get())) {
      converter->lastReplaceId()->AddRecordReferencesOd2Qy(record->objectId(),
                                                           odRecord->objectId());
    }
    record->close();
  }
  Kv::qyutRelRb(list);
}

// The kit entry under the key opened for writing, null when it does not open.
OdDbObjectPtr OpenExisting(const OdDbDictionary* odDict, const OdString& key) {
  return odDict->getAt(key).openObject(true);
}

// The boundary a kit filter of the QyDb filter's inverted clip is written with, when the clip's
// record came along and still stands for it: the record then carries the inversion.
bool RecordedBoundary(KvOptDatabase* converter, QyDbSpatialFilter* qyFilter,
                      const OdGePoint2dArray& hidden, OdGePoint2dArray& boundary) {
  if (qyFilter->extensionDictionary().isNull()) return false;
  QyDbObjectPointer<QyDbDictionary> dictionary(qyFilter->extensionDictionary(), QyDb::kForRead);
  if (dictionary.openStatus() != Qycore::eOk) return false;
  QyDbObjectId id;
  const CString key = KvOdText::ToCString(OdString(KvInvertedClipRecord::kKey));
  if (dictionary->getAt(key, id) != Qycore::eOk) return false;
  QyDbObjectPointer<QyDbXrecord> record(id, QyDb::kForRead);
  resbuf* list = nullptr;
  if (record.openStatus() != Qycore::eOk || record->rbChain(&list) != Qycore::eOk) return false;
  OdResBufPtr chain = QyResBuf2OdResBuf(list, converter->odDatabase());
  Kv::qyutRelRb(list);
  return KvInvertedClipRecord::WrittenBoundary(chain.get(), hidden, boundary);
}

// The QyDb filter's extension dictionary copied into the kit filter's own.
void WriteFilterDictionary(KvOptDatabase* converter, QyDbSpatialFilter* qyFilter,
                           OdDbSpatialFilter* filter, int depth) {
  if (qyFilter->extensionDictionary().isNull()) return;
  QyDbObjectPointer<QyDbDictionary> source(qyFilter->extensionDictionary(), QyDb::kForRead);
  if (source.openStatus() != Qycore::eOk) return;
  filter->createExtensionDictionary();
  OdDbObjectPtr target = filter->extensionDictionary().openObject(true);
  if (auto* odDict = OdDbDictionary::cast(target.get()))
    DictionaryQy2Od(converter, source.object(), odDict, depth + 1);
}

void WriteFilter(KvOptDatabase* converter, OdDbDictionary* odDict, const OdString& key,
                 QyDbSpatialFilter* qyFilter, int depth) {
  // A filter the kit has under the key already is left as it is.
  if (odDict->has(key)) return;
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  converter->addOdObjectKeepHandle(qyFilter, filter.get());
  odDict->setAt(key, filter.get());
  converter->objects().recordQy2Od(qyFilter->objectId(), filter->objectId());
  OdGiClipBoundary d;
  const QyGeVector3d normal = qyFilter->normal();
  d.m_vNormal = OdGeVector3d(normal.x, normal.y, normal.z);
  // Origin and inversion go too: without them a clipped reference changes on save.
  const QyGePoint3d origin = qyFilter->origin();
  d.m_ptPoint = OdGePoint3d(origin.x, origin.y, origin.z);
  d.m_bClippingInverted = qyFilter->isFilterInverted();
  QyArray<QyGePoint2d> points;
  qyFilter->boundary(points);
  for (int i = 0; i < points.length(); ++i) d.m_Points.emplace_back(points[i].x, points[i].y);
  // An inverted clip whose record came along is written as it was read: the filter with the
  // boundary the record was made for and no flag of its own, the record saying the rest.
  OdGePoint2dArray recorded;
  if (d.m_bClippingInverted && RecordedBoundary(converter, qyFilter, d.m_Points, recorded)) {
    d.m_Points = recorded;
    d.m_bClippingInverted = false;
  }
  d.m_dFrontClipZ = qyFilter->frontClipDist();
  d.m_bClippingFront = qyFilter->frontClipEnabled();
  d.m_dBackClipZ = qyFilter->backClipDist();
  d.m_bClippingBack = qyFilter->backClipDistEnabled();
  d.m_bDrawBoundary = qyFilter->isEnabled();
  d.m_xToClipSpace = ToOd(qyFilter->clipboundmat());
  d.m_xInverseBlockRefXForm = ToOd(qyFilter->inverseblockmat());
  try {
    filter->setDefinition(d, true);
  } catch (const OdError&) {
    OutputDebugString(_T("Error pOdFilter->setDefinition"));
  }
  WriteFilterDictionary(converter, qyFilter, filter.get(), depth);
}

void WriteRecord(KvOptDatabase* converter, OdDbDictionary* odDict, const OdString& key,
                 QyDbXrecord* qyRecord) {
  resbuf* list = nullptr;
  if (qyRecord->rbChain(&list) != Qycore::eOk) return;
  OdResBufPtr chain = QyResBuf2OdResBuf(list, converter->odDatabase());
  const bool references = KvResBuf::HasReferences(list);
  Kv::qyutRelRb(list);
  OdDbXrecordPtr record;
  if (odDict->has(key)) {
    OdDbObjectPtr existing = OpenExisting(odDict, key);
    if (existing.isNull()) return;
    record = existing;  // another class: the kit's not-that-kind-of-class error
  } else {
    record = OdDbXrecord::createObject();
    converter->addOdObjectKeepHandle(qyRecord, record.get());
    odDict->setAt(key, record.get());
  }
  record->setFromRbChain(chain.get());
  converter->objects().recordQy2Od(qyRecord->objectId(), record->objectId());
  // What the data refer to may be written later (the entities come after the dictionaries).
  if (references) {
    converter->lastReplaceId()->AddRecordReferencesQy2Od(record->objectId(), qyRecord->objectId());
  }
}

}  // namespace

bool DictionaryOd2Qy(KvOptDatabase* converter, QyDbDictionary* qyDict, OdDbDictionary* odDict,
                     int depth) {
  qyDict->setTreatElementsAsHard(odDict->isTreatElementsAsHard());
  qyDict->setMergeStyle(static_cast<QyDb::DuplicateRecordCloning>(odDict->mergeStyle()));
  converter->objects().recordOd2Qy(odDict->objectId(), qyDict->objectId());
  const bool records = (converter->readFlags() & KvDictionary::kReadRecords) != 0;
  for (OdDbDictionaryIteratorPtr it = odDict->newIterator(); !it->done(); it->next()) {
    const OdString key = it->name();
    // A kit object that does not open ends the whole conversion.
    OdDbObjectPtr object = it->getObject(OdDb::kForRead);
    if (key.isEmpty()) continue;
    const CString qyKey = KvOdText::ToCString(key);
    if (auto* odChild = OdDbDictionary::cast(object.get())) {
      if (depth >= KvDictionary::kMaxDepth) {
        TooDeep(key.utf8());
        continue;
      }
      QyDbObject* found = nullptr;
      QyDbDictionary* qyChild = nullptr;
      if (qyDict->getAt(qyKey, found, QyDb::kForWrite) == Qycore::eOk) {
        qyChild = QyDbDictionary::cast(found);
        if (qyChild == nullptr) {
          found->close();
          continue;
        }
      } else {
        auto* made = new QyDbDictionary();
        if (!AddKeepingHandle(converter, qyDict, qyKey, made, odChild->handle())) continue;
        qyChild = made;
      }
      Closing closing{qyChild};
      DictionaryOd2Qy(converter, qyChild, odChild, depth + 1);
    } else if (auto* odRecord = OdDbXrecord::cast(object.get())) {
      if (records) ReadRecord(converter, qyDict, qyKey, odRecord);
    } else if (auto* odFilter = OdDbSpatialFilter::cast(object.get())) {
      ReadFilter(converter, qyDict, qyKey, odFilter, depth);
    } else if (OdDbEntity::cast(object.get()) != nullptr) {
      // An entry naming an entity: the entity is converted later.
      converter->lastReplaceId()->AddDictionaryEntryOd2Qy(qyDict->objectId(), qyKey,
                                                          object->objectId());
    }
  }
  return true;
}

OdDb::DuplicateRecordCloning MergeStyleQy2Od(int32_t style) {
  return OdEnumValue(style, OdDb::kDrcNotApplicable, OdDb::kDrcUnmangleName, OdDb::kDrcIgnore);
}

bool DictionaryQy2Od(KvOptDatabase* converter, QyDbDictionary* qyDict, OdDbDictionary* odDict,
                     int depth) {
  odDict->setTreatElementsAsHard(qyDict->isTreatElementsAsHard());
  odDict->setMergeStyle(MergeStyleQy2Od(qyDict->mergeStyle()));
  converter->objects().recordQy2Od(qyDict->objectId(), odDict->objectId());
  std::unique_ptr<QyDbDictionaryIterator> it(qyDict->newIterator());
  if (!it) return true;
  for (; !it->done(); it->next()) {
    const OdString key = KvOdText::FromCString(it->name());
    QyDbObjectPointer<QyDbObject> entry(it->objectId(), QyDb::kForRead);
    if (entry.openStatus() != Qycore::eOk || entry.object() == nullptr) continue;
    if (auto* qyChild = QyDbDictionary::cast(entry.object())) {
      if (depth >= KvDictionary::kMaxDepth) {
        TooDeep(key.utf8());
        continue;
      }
      OdDbDictionaryPtr odChild;
      if (odDict->has(key)) {
        OdDbObjectPtr existing = OpenExisting(odDict, key);
        if (existing.isNull()) continue;
        odChild = existing;  // another class: the kit's not-that-kind-of-class error
      } else {
        odChild = OdDbDictionary::createObject();
        converter->addOdObjectKeepHandle(qyChild, odChild.get());
        odDict->setAt(key, odChild.get());
      }
      DictionaryQy2Od(converter, qyChild, odChild.get(), depth + 1);
    } else if (auto* qyRecord = QyDbXrecord::cast(entry.object())) {
      WriteRecord(converter, odDict, key, qyRecord);
    } else if (auto* qyFilter = QyDbSpatialFilter::cast(entry.object())) {
      WriteFilter(converter, odDict, key, qyFilter, depth);
    } else if (QyDbEntity::cast(entry.object()) != nullptr) {
      // An entry naming an entity: the entity is written later.
      converter->lastReplaceId()->AddDictionaryEntryQy2Od(odDict->objectId(), it->name(),
                                                          it->objectId());
    }
  }
  return true;
}
