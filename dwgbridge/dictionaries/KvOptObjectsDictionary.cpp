/*
 * Carries the entries of the root dictionary across, one sub-dictionary at a time, in either
 * direction. Both directions copy the root's own settings first, then match each entry's key to
 * pick the converter for its contents; root entries that are not dictionaries are skipped. Reading
 * obeys the converter's read flags and has a fast path that looks up three keys instead of walking
 * the root, while writing consults no flags. Both databases come from the shared converter, and
 * the QyDb root stays open throughout because reading adds new dictionaries to it.
 */
#include "dwgbridge/dictionaries/KvOptObjectsDictionary.h"

#include <memory>
#include <optional>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dictionaries/KvDictionaryConvert.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

const TCHAR* const kGroupKey = _T("ACAD_GROUP");
const TCHAR* const kLayoutKey = _T("ACAD_LAYOUT");
const TCHAR* const kMlineStyleKey = _T("ACAD_MLINESTYLE");
const TCHAR* const kImageKey = _T("ACAD_IMAGE_DICT");

// Case does not count: "acad_group" matches kGroupKey.
bool IsKey(const CString& key, const TCHAR* wanted) { return key.CompareNoCase(wanted) == 0; }

// Keys of the kit's own objects that no converter handles.
bool IsReserved(const CString& key) {
  // Five characters is the length of both prefixes. "ACAD_COLOR" gives "ACAD_" and is reserved;
  // "AcDbVariables" gives "ACDBV" and is not. A shorter key is compared whole and cannot match.
  CString head = key.Left(5);
  head.MakeUpper();
  return head == _T("ACAD_") || head == _T("ACDB_");
}

// These four keys also start with ACAD_, so IsReserved is true for them as well. Callers therefore
// have to pick them out before they test for reserved keys.
bool IsWellKnown(const CString& key) {
  return IsKey(key, kGroupKey) || IsKey(key, kLayoutKey) || IsKey(key, kMlineStyleKey) ||
         IsKey(key, kImageKey);
}

// The QyDb dictionary under the key, made (with the kit object's handle when handles are kept)
// when there is none; null when the entry is of another class or the new one is refused.
QyDbDictionary* GetOrCreate(KvOptDatabase* converter, QyDbDictionary* parent, const CString& key,
                            const OdDbHandle& handle) {
  // A dictionary returned from here, found or new, is still open, and the caller must close it.
  QyDbObject* found = nullptr;
  if (parent->getAt(key, found, QyDb::kForWrite) == Qycore::eOk) {
    auto* dict = QyDbDictionary::cast(found);
    // The caller gets only null for an entry of another class and could not close it, so it is
    // closed here.
    if (dict == nullptr) found->close();
    return dict;
  }
  auto* made = new QyDbDictionary();
  // The keeper is optional but declared at function level, so it outlives the setAt below. When
  // setAt refuses the object, release() has to come before the delete, because the keeper is
  // destroyed only on return, when the object is already gone.
  std::optional<CSetObjectHandle> keeper;
  if (converter->keepHandles()) keeper.emplace(made, handle, converter->qyDatabase(), converter);
  QyDbObjectId id;
  if (parent->setAt(key, made, id) != Qycore::eOk) {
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

// Closes the object at the end of the scope, also when a kit error passes through. Null is
// accepted, so a result of GetOrCreate can be handed over unchecked.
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
  // The kit's number is taken over unchanged; writing maps the style through MergeStyleQy2Od
  // instead.
  root->setMergeStyle(static_cast<QyDb::DuplicateRecordCloning>(odRoot->mergeStyle()));
  const uint32_t flags = c->readFlags();
  // The layout, group and style targets are opened by the ids the QyDb database gives for them,
  // not by key. One that does not open is skipped and Od2Qy still returns true.
  auto readLayouts = [&](OdDbDictionary* odLayouts) {
    QyDbObjectPointer<QyDbDictionary> layouts(c->qyDatabase()->layoutDictionaryId(),
                                              QyDb::kForWrite);
    if (layouts.openStatus() == Qycore::eOk && layouts.object() != nullptr)
      Od2Qy_LayoutDict(layouts.object(), odLayouts);
  };

  // The opener sits on the heap so that the lambda's result can be passed on without copying or
  // moving the opener itself.
  auto openQy = [&](QyDbObjectId id) {
    return std::make_unique<QyDbObjectPointer<QyDbDictionary>>(id, QyDb::kForWrite);
  };
  auto readGroups = [&](OdDbDictionary* odGroups) {
    auto groups = openQy(c->qyDatabase()->groupDictionaryId());
    if (groups->openStatus() == Qycore::eOk && groups->object() != nullptr)
      Od2Qy_GroupDict(groups->object(), odGroups);
  };
  auto readStyles = [&](OdDbDictionary* odStyles) {
    auto styles = openQy(c->qyDatabase()->mLStyleDictionaryId());
    if (styles->openStatus() == Qycore::eOk && styles->object() != nullptr)
      Od2Qy_MlineStyleDict(styles->object(), odStyles);
  };
  auto readImages = [&](OdDbDictionary* odImages, bool convert) {
    // The dictionary is made whether or not its definitions are read.
    QyDbDictionary* images = GetOrCreate(c, root.object(), kImageKey, odImages->handle());
    Closing closing{images};
    if (images != nullptr && convert) Od2Qy_ImageDict(images, odImages);
  };

  // Multiline styles and application dictionaries are left out here even when their bits are set:
  // flags 0x200A0 (fast, groups, styles) read groups alone. Without its bit the image dictionary
  // is not made either, unlike in the full walk.
  if ((flags & kReadFast) != 0) {
    // Fast reading: groups, layouts and images only, each looked up by its key.
    const struct {
      uint32_t bit;
      const TCHAR* key;
    } steps[] = {{kReadGroups, kGroupKey}, {kReadLayouts, kLayoutKey}, {kReadImages, kImageKey}};
    for (const auto& step : steps) {
      if ((flags & step.bit) == 0) continue;
      OdDbObjectPtr entry;
      // Only the lookup is guarded. A missing key costs one step, but an error raised later by a
      // converter leaves Od2Qy.
      try {
        entry = odRoot->getAt(KvOdText::FromCString(step.key), OdDb::kForRead);
      } catch (const OdError&) {
        OutputDebugString(_T("spOdDict->getAt(KvOptDatabase::groupDict,OdDb::kForRead); error"));
        continue;
      }
      auto* odDict = OdDbDictionary::cast(entry.get());
      if (odDict == nullptr) continue;
      if (step.bit == kReadGroups) readGroups(odDict);
      if (step.bit == kReadLayouts) readLayouts(odDict);
      if (step.bit == kReadImages) readImages(odDict, true);
    }
    return true;
  }

  for (OdDbDictionaryIteratorPtr it = odRoot->newIterator(); !it->done(); it->next()) {
    const CString key = KvOdText::ToCString(it->name());
    // Declared outside the try because odDict is a bare pointer into this object and is used until
    // the end of the pass.
    OdDbObjectPtr object;
    try {
      object = it->objectId().safeOpenObject();
    } catch (const OdError&) {
      OutputDebugString(_T("pOdIter->objectId().safeOpenObject() error"));
      continue;
    }
    auto* odDict = OdDbDictionary::cast(object.get());
    if (odDict == nullptr) continue;
    if (IsKey(key, kGroupKey)) {
      if ((flags & kReadGroups) != 0) readGroups(odDict);
    } else if (IsKey(key, kLayoutKey)) {
      if ((flags & kReadLayouts) != 0) readLayouts(odDict);
    } else if (IsKey(key, kMlineStyleKey)) {
      if ((flags & kReadMlineStyles) != 0) readStyles(odDict);
    } else if (IsKey(key, kImageKey)) {
      // Called whatever the flag says; the flag decides only whether the definitions are
      // converted.
      readImages(odDict, (flags & kReadImages) != 0);
    } else if (IsWellKnown(key) || IsReserved(key)) {
      // Reserved keys drop out before the application flag is tested, so kReadApplications does
      // not bring them in.
      continue;
    } else if ((flags & kReadApplications) != 0) {
      QyDbDictionary* qyDict = GetOrCreate(c, root.object(), key, odDict->handle());
      // The key is held by an entry of another class or was refused; the walk goes on with the
      // next entry.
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
  odRoot->setMergeStyle(MergeStyleQy2Od(root->mergeStyle()));
  std::unique_ptr<QyDbDictionaryIterator> it(root->newIterator());
  // The root's settings are already written by now, so having nothing to walk counts as success.
  if (!it) return true;
  for (; !it->done(); it->next()) {
    const CString key = it->name();
    // Opened as a plain object because the root may hold other classes; the cast below sorts them
    // out. The entry stays open while its contents are converted.
    QyDbObjectPointer<QyDbObject> entry(it->objectId(), QyDb::kForRead);
    if (entry.openStatus() != Qycore::eOk || entry.object() == nullptr) continue;
    auto* qyDict = QyDbDictionary::cast(entry.object());
    if (qyDict == nullptr) continue;
    if (IsKey(key, kGroupKey)) {
      OdDbDictionaryPtr odGroups(odDb->getGroupDictionaryId(true).safeOpenObject(true));
      Qy2Od_GroupDict(qyDict, odGroups.get());
    } else if (IsKey(key, kLayoutKey)) {
      OdDbDictionaryPtr odLayouts(odDb->getLayoutDictionaryId(true).safeOpenObject(true));
      Qy2Od_LayoutDict(qyDict, odLayouts.get());
    } else if (IsKey(key, kMlineStyleKey)) {
      OdDbDictionaryPtr odStyles(odDb->getMLStyleDictionaryId(true).safeOpenObject(true));
      Qy2Od_MlineStyleDict(qyDict, odStyles.get());
    } else if (IsKey(key, kImageKey)) {
      // The image dictionary is looked up by key in the kit root, where the three above come by id
      // from the kit database.
      OdDbDictionaryPtr odImages =
          GetOrCreateOd(c, odRoot.get(), OdString("ACAD_IMAGE_DICT"), qyDict);
      if (!odImages.isNull()) Qy2Od_ImageDict(qyDict, odImages.get());
    } else if (!IsWellKnown(key) && !IsReserved(key)) {
      // An existing kit dictionary is reused, so the copy goes into what it already holds. If the
      // kit has another class under the key, the error leaves Qy2Od and later entries are not
      // written, whereas reading just skips such a key.
      OdDbDictionaryPtr odDict = GetOrCreateOd(c, odRoot.get(), KvOdText::FromCString(key), qyDict);
      if (!odDict.isNull()) DictionaryQy2Od(c, qyDict, odDict.get());
    }
  }
  return true;
}
