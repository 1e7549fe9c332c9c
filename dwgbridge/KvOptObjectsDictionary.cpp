/*
 * Carries the named objects dictionary across in either direction: first two settings of the root
 * dictionary itself, then its entries, sorted by key. Entries that are not dictionaries are passed
 * over. Layouts go to the layout converter, the image dictionary is merely made to exist, and
 * application dictionaries are made under the same key and handed to the generic copy. Reading
 * obeys the converter's read flags, and its fast variant looks up the layout and image keys
 * directly instead of walking the root.
 */
#include "dwgbridge/KvOptObjectsDictionary.h"

#include <optional>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/CSetObjectHandle.h"
#include "dwgbridge/KvDictionaryConvert.h"
#include "dwgbridge/KvOdText.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "platform/win/Debug.h"

namespace {

const TCHAR* const kGroupKey = _T("ACAD_GROUP");
const TCHAR* const kLayoutKey = _T("ACAD_LAYOUT");
const TCHAR* const kMlineStyleKey = _T("ACAD_MLINESTYLE");
const TCHAR* const kImageKey = _T("ACAD_IMAGE_DICT");

bool IsKey(const CString& key, const TCHAR* wanted) { return key.CompareNoCase(wanted) == 0; }

// Keys of the kit's own objects that no converter handles.
bool IsReserved(const CString& key) {
  // Cut first, then raised, so case does not matter: acad_foo gives ACAD_ and is reserved, while
  // ACADX_1 gives ACADX and is not. ACAD_LAYOUT matches too, which is why the callers test the
  // layout and image keys before this one.
  CString head = key.Left(5);
  head.MakeUpper();
  return head == _T("ACAD_") || head == _T("ACDB_");
}

bool IsWellKnown(const CString& key) {
  return IsKey(key, kGroupKey) || IsKey(key, kLayoutKey) || IsKey(key, kMlineStyleKey) ||
         IsKey(key, kImageKey);
}

// The QyDb dictionary under the key, made (with the kit object's handle when handles are kept)
// when there is none; null when the entry is of another class or the new one is refused.
QyDbDictionary* GetOrCreate(KvOptDatabase* converter, QyDbDictionary* parent, const CString& key,
                            const OdDbHandle& handle) {
  QyDbObject* found = nullptr;
  if (parent->getAt(key, found, QyDb::kForWrite) == Qycore::eOk) {
    auto* dict = QyDbDictionary::cast(found);
    // getAt left the entry open for writing, so one of another class is closed before null goes
    // back. A dictionary that is returned stays open, whether found or made, and the caller has to
    // close it.
    if (dict == nullptr) found->close();
    return dict;
  }
  auto* made = new QyDbDictionary();
  std::optional<CSetObjectHandle> keeper;
  if (converter->keepHandles()) keeper.emplace(made, handle, converter->qyDatabase(), converter);
  QyDbObjectId id;
  if (parent->setAt(key, made, id) != Qycore::eOk) {
    // The keeper was given the new dictionary and is itself destroyed only on return, after the
    // delete below, so it is released while the object still exists.
    if (keeper) keeper->release();
    delete made;
    return nullptr;
  }
  return made;
}

// The kit dictionary under the key, made when missing; an entry of another class raises the
// kit's not-that-kind-of-class error, one that does not open gives null.
OdDbDictionaryPtr GetOrCreateOd(KvOptDatabase* converter, OdDbDictionary* parent,
                                const OdString& key, QyDbObject* qyObject) {
  if (parent->has(key)) {
    OdDbObjectPtr existing = parent->getAt(key).openObject(true);
    if (existing.isNull()) return OdDbDictionaryPtr();
    return OdDbDictionaryPtr(existing);
  }
  OdDbDictionaryPtr made = OdDbDictionary::createObject();
  converter->addOdObjectKeepHandle(qyObject, made.get());
  parent->setAt(key, made.get());
  return made;
}

// Closes the object when the enclosing block ends, also when the copy in between throws. Null is
// accepted, so a result of GetOrCreate can go in untested.
struct Closing {
  QyDbObject* object;
  ~Closing() {
    if (object != nullptr) object->close();
  }
};

}  // namespace

bool KvOptObjectsDictionary::Od2Qy() {
  KvOptDatabase* c = m_converter;
  QyDbObjectPointer<QyDbDictionary> root(c->qyDatabase()->namedObjectsDictionaryId(),
                                         QyDb::kForWrite);
  if (root.openStatus() != Qycore::eOk || root.object() == nullptr) return false;
  OdDbDictionaryPtr odRoot(c->odDatabase()->getNamedObjectsDictionaryId().safeOpenObject());
  root->setTreatElementsAsHard(odRoot->isTreatElementsAsHard());
  root->setMergeStyle(static_cast<QyDb::DuplicateRecordCloning>(odRoot->mergeStyle()));
  const uint32_t flags = c->readFlags();
  auto readLayouts = [&](OdDbDictionary* odLayouts) {
    QyDbObjectPointer<QyDbDictionary> layouts(c->qyDatabase()->layoutDictionaryId(),
                                              QyDb::kForWrite);
    if (layouts.openStatus() == Qycore::eOk && layouts.object() != nullptr)
      Od2Qy_LayoutDict(layouts.object(), odLayouts);
  };

  // The fast read ends here: application dictionaries are not visited even when their flag is set.
  // Each lookup has its own try, so a failed layout lookup still lets the images be handled.
  if ((flags & kReadFast) != 0) {
    if ((flags & kReadLayouts) != 0) {
      try {
        OdDbObjectPtr entry = odRoot->getAt(KvOdText::FromCString(kLayoutKey), OdDb::kForRead);
        if (auto* odLayouts = OdDbDictionary::cast(entry.get())) readLayouts(odLayouts);
      } catch (const OdError&) {
        OutputDebugString(_T("spOdDict->getAt(KvOptDatabase::groupDict,OdDb::kForRead); error"));
      }
    }
    if ((flags & kReadImages) != 0) {
      try {
        OdDbObjectPtr entry = odRoot->getAt(KvOdText::FromCString(kImageKey), OdDb::kForRead);
        if (auto* odImages = OdDbDictionary::cast(entry.get())) {
          Closing closing{GetOrCreate(c, root.object(), kImageKey, odImages->handle())};
        }
      } catch (const OdError&) {
        OutputDebugString(_T("spOdDict->getAt(KvOptDatabase::groupDict,OdDb::kForRead); error"));
      }
    }
    return true;
  }

  for (OdDbDictionaryIteratorPtr it = odRoot->newIterator(); !it->done(); it->next()) {
    const CString key = KvOdText::ToCString(it->name());
    OdDbObjectPtr object;
    try {
      object = it->objectId().safeOpenObject();
    } catch (const OdError&) {
      OutputDebugString(_T("pOdIter->objectId().safeOpenObject() error"));
      // An entry that does not open costs just itself; the loop's own step still moves the
      // iterator on.
      continue;
    }
    auto* odDict = OdDbDictionary::cast(object.get());
    if (odDict == nullptr) continue;
    if (IsKey(key, kLayoutKey)) {
      if ((flags & kReadLayouts) != 0) readLayouts(odDict);
    } else if (IsKey(key, kImageKey)) {
      // The dictionary is made whether or not its definitions are read.
      Closing closing{GetOrCreate(c, root.object(), kImageKey, odDict->handle())};
    } else if (IsWellKnown(key) || IsReserved(key)) {
      // Group and multiline style keys end here, since they are well known but have no branch
      // above.
      continue;
    } else if ((flags & kReadApplications) != 0) {
      // The dictionary has to exist before its contents can be copied into it; when it was
      // refused, or the key holds another class, the whole entry is left out.
      QyDbDictionary* qyDict = GetOrCreate(c, root.object(), key, odDict->handle());
      if (qyDict == nullptr) continue;
      Closing closing{qyDict};
      DictionaryOd2Qy(c, qyDict, odDict);
    }
  }
  return true;
}

bool KvOptObjectsDictionary::Qy2Od() {
  KvOptDatabase* c = m_converter;
  OdDbDatabase* odDb = c->odDatabase();
  OdDbDictionaryPtr odRoot(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  QyDbObjectPointer<QyDbDictionary> root(c->qyDatabase()->namedObjectsDictionaryId(),
                                         QyDb::kForRead);
  if (root.openStatus() != Qycore::eOk || root.object() == nullptr) return false;
  odRoot->setTreatElementsAsHard(root->isTreatElementsAsHard());
  odRoot->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(root->mergeStyle()));
  std::unique_ptr<QyDbDictionaryIterator> it(root->newIterator());
  if (!it) return true;
  for (; !it->done(); it->next()) {
    const CString key = it->name();
    QyDbObjectPointer<QyDbObject> entry(it->objectId(), QyDb::kForRead);
    if (entry.openStatus() != Qycore::eOk || entry.object() == nullptr) continue;
    auto* qyDict = QyDbDictionary::cast(entry.object());
    if (qyDict == nullptr) continue;
    if (IsKey(key, kLayoutKey)) {
      OdDbDictionaryPtr odLayouts(odDb->getLayoutDictionaryId(true).safeOpenObject(true));
      Qy2Od_LayoutDict(qyDict, odLayouts.get());
    } else if (IsKey(key, kImageKey)) {
      // The result is dropped on purpose: being there is all that is wanted, and no entries are
      // copied.
      GetOrCreateOd(c, odRoot.get(), KvOdText::FromCString(key), qyDict);
    } else if (!IsWellKnown(key) && !IsReserved(key)) {
      OdDbDictionaryPtr odDict = GetOrCreateOd(c, odRoot.get(), KvOdText::FromCString(key), qyDict);
      if (!odDict.isNull()) DictionaryQy2Od(c, qyDict, odDict.get());
    }
  }
  return true;
}
