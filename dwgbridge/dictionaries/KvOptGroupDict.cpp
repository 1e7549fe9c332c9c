// Groups and multiline styles between the kit and the QyDb database. The server's API has
// neither: there the converters convert nothing.
#include <optional>
#include <vector>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/dictionaries/KvOptObjectsDictionary.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbMlineStyle.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/converter/KvOptLastReplaceId.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"
#endif

#ifndef KV_SERVER_FAMILY
namespace {

// Adds the new object under the key with the kit object's handle when handles are kept. A
// refused object is deleted and the entry of the key taken instead when it is of the class;
// null when there is none.
template <class T>
T* AddOrReuse(KvOptDatabase* converter, QyDbDictionary* dict, const CString& key, T* made,
              const OdDbHandle& handle) {
  // The optional lives until the function returns, so the keeper is in place while setAt runs.
  // With handles not kept it stays empty.
  std::optional<CSetObjectHandle> keeper;
  if (converter->keepHandles()) keeper.emplace(made, handle, converter->qyDatabase(), converter);
  QyDbObjectId id;
  if (dict->setAt(key, made, id) == Qycore::eOk) return made;
  // The keeper was given `made`, so it is released while that object still exists.
  if (keeper) keeper->release();
  delete made;
  QyDbObject* found = nullptr;
  // Opened for write because the callers go on to fill the entry and then close it, just as they
  // do with a new object.
  if (dict->getAt(key, found, QyDb::kForWrite) != Qycore::eOk || found == nullptr) return nullptr;
  T* existing = T::cast(found);
  // The caller gets null here and has no pointer left to close, so the entry of the other class is
  // closed on the spot.
  if (existing == nullptr) found->close();
  return existing;
}

}  // namespace
#endif

// Makes or reuses one QyDb group per named kit group. The group gets no members here: their kit
// ids are handed to the converter's lastReplaceId together with the id of the new group.
bool KvOptObjectsDictionary::Od2Qy_GroupDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
#ifndef KV_SERVER_FAMILY
  for (OdDbDictionaryIteratorPtr it = odDict->newIterator(); !it->done(); it->next()) {
    const CString key = KvOdText::ToCString(it->name());
    OdDbObjectPtr object = it->objectId().openObject();
    if (key.IsEmpty() || object.isNull()) continue;
    OdDbGroupPtr odGroup(object);  // another class: the kit's not-that-kind-of-class error
    auto* made = new QyDbGroup();
    // The name is set before the group enters the dictionary. A reused group is not renamed, since
    // this touches the new object alone.
    made->setName(key);
    // New or reused, the group comes back open for write, so every path after the null check has
    // to reach the close() at the end of the pass.
    QyDbGroup* group = AddOrReuse(m_converter, qyDict, key, made, odGroup->handle());
    if (group == nullptr) continue;
    group->setDescription(KvOdText::ToCString(odGroup->description()));
    group->setAnonymous(odGroup->isAnonymous());
    group->setSelectable(odGroup->isSelectable());
    OdDbObjectIdArray ids;
    odGroup->allEntityIds(ids);
    // An empty kit group still gives a QyDb group, just with no members noted for it. The other
    // direction skips empty groups altogether.
    if (!ids.empty()) m_converter->lastReplaceId()->AddGroupOd2Qy(group->objectId(), ids);
    group->close();
  }
#else
  (void)qyDict;
  (void)odDict;
#endif
  return true;
}

// Makes a fresh kit group for each QyDb group that has a name and members, without looking for an
// entry already under the key. Members are again passed on as ids, this time those of the QyDb
// side.
bool KvOptObjectsDictionary::Qy2Od_GroupDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
#ifndef KV_SERVER_FAMILY
  // The iterator belongs to this function. A null one simply ends the loop before its first pass.
  std::unique_ptr<QyDbDictionaryIterator> it(qyDict->newIterator());
  for (; it && !it->done(); it->next()) {
    QyDbObjectPointer<QyDbObject> entry(it->objectId(), QyDb::kForRead);
    // The status is tested before object() is used; an entry that failed to open and one of
    // another class both end up as null and are skipped.
    auto* qyGroup = entry.openStatus() == Qycore::eOk ? QyDbGroup::cast(entry.object()) : nullptr;
    if (qyGroup == nullptr) continue;
    // The group's own name keeps its case; the QyDb dictionary upper-cases its keys.
    CString key = it->name();
    const TCHAR* own = qyGroup->name();
    // Key "WALLS" with own name "Walls" gives "Walls"; an own name "Doors" differs by more than
    // case, so the key stays "WALLS".
    if (own != nullptr && key.CompareNoCase(own) == 0) key = own;
    if (key.IsEmpty()) continue;
    QyDbObjectIdArray members;
    qyGroup->allEntityIds(members);
    if (members.length() == 0) continue;
    OdDbGroupPtr group = OdDbGroup::createObject();
    if (qyGroup->isAnonymous()) group->setAnonymous();
    group->setDescription(KvOdText::FromCString(qyGroup->description()));
    group->setSelectable(qyGroup->isSelectable());
    m_converter->addOdObjectKeepHandle(qyGroup, group.get());
    odDict->setAt(KvOdText::FromCString(key), group.get());
    std::vector<QyDbObjectId> ids;
    for (int i = 0; i < members.length(); ++i) ids.push_back(members[i]);
    // The group's id is read here, after the group has gone to the converter and into the
    // dictionary.
    m_converter->lastReplaceId()->AddGroupQy2Od(group->objectId(), ids);
  }
#else
  (void)qyDict;
  (void)odDict;
#endif
  return true;
}

// Fills a new or reused QyDb style from each kit style. Since a style may be reused, its
// properties are overwritten and its element list is rebuilt. Linetypes of the elements are not
// converted here but looked up through the converter.
bool KvOptObjectsDictionary::Od2Qy_MlineStyleDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
#ifndef KV_SERVER_FAMILY
  for (OdDbDictionaryIteratorPtr it = odDict->newIterator(); !it->done(); it->next()) {
    const CString key = KvOdText::ToCString(it->name());
    OdDbObjectPtr object = it->objectId().openObject();
    if (key.IsEmpty() || object.isNull()) continue;
    OdDbMlineStylePtr od(object);  // another class: the kit's not-that-kind-of-class error
    QyDbMlineStyle* style =
        AddOrReuse(m_converter, qyDict, key, new QyDbMlineStyle(), od->handle());
    if (style == nullptr) continue;
    style->setDescription(KvOdText::ToCString(od->description()));
    // The pair of ids is recorded for new and reused styles alike.
    m_converter->mlineStyles().recordOd2Qy(od->objectId(), style->objectId());
    // This is the style's own name, which need not be the key it is stored under.
    style->setName(KvOdText::ToCString(od->name()));
    style->setShowMiters(od->showMiters());
    style->setStartSquareCap(od->startSquareCap());
    style->setStartRoundCap(od->startRoundCap());
    style->setStartInnerArcs(od->startInnerArcs());
    style->setEndSquareCap(od->endSquareCap());
    style->setEndRoundCap(od->endRoundCap());
    style->setEndInnerArcs(od->endInnerArcs());
    style->setFillColor(OdColorToQyColor(od->fillColor()));
    style->setFilled(od->filled());
    style->setStartAngle(od->startAngle());
    style->setEndAngle(od->endAngle());
    // A reused style is refilled, not added to.
    while (style->numElements() > 0) style->removeElementAt(0);
    for (int i = 0; i < od->numElements(); ++i) {
      double offset = 0;
      OdCmColor color;
      OdDbObjectId linetype;
      od->getElementAt(i, offset, color, linetype);
      int index = 0;
      style->addElement(index, offset, OdColorToQyColor(color),
                        m_converter->findLinetypeOd2Qy(linetype), true);
    }
    style->close();
  }
#else
  (void)qyDict;
  (void)odDict;
#endif
  return true;
}

// Fills a kit style from each QyDb style, taking the one already under the key when there is one.
// Unlike the other direction, an entry of that name is looked up first, not after a refusal.
bool KvOptObjectsDictionary::Qy2Od_MlineStyleDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
#ifndef KV_SERVER_FAMILY
  std::unique_ptr<QyDbDictionaryIterator> it(qyDict->newIterator());
  for (; it && !it->done(); it->next()) {
    QyDbObjectPointer<QyDbObject> entry(it->objectId(), QyDb::kForRead);
    auto* qy = entry.openStatus() == Qycore::eOk ? QyDbMlineStyle::cast(entry.object()) : nullptr;
    if (qy == nullptr) continue;
    CString key = it->name();
    const TCHAR* own = qy->name();
    if (own != nullptr && key.CompareNoCase(own) == 0) key = own;
    if (key.IsEmpty()) continue;
    const OdString odKey = KvOdText::FromCString(key);
    OdDbMlineStylePtr od;
    if (odDict->has(odKey)) {
      // The existing style keeps its object id, so whatever refers to it stays valid. It is not
      // passed to addOdObjectKeepHandle, which is for new objects.
      od = OdDbMlineStylePtr(odDict->getAt(odKey, OdDb::kForWrite));
    } else {
      od = OdDbMlineStyle::createObject();
      m_converter->addOdObjectKeepHandle(qy, od.get());
      odDict->setAt(odKey, od.get());
    }
    // Recorded before the try block, so the pair of ids stands even when the kit refuses one of
    // the values below.
    m_converter->mlineStyles().recordQy2Od(qy->objectId(), od->objectId());
    // The elements below are only appended, so a style taken from the dictionary depends on this
    // call for its starting state. The other direction removes the old elements one by one
    // instead.
    od->initMlineStyle();
    // A refused value ends the copying of this style, not of the dictionary. If setName throws,
    // the description is already set, no elements are added, and the loop goes on with the next
    // style.
    try {
      od->setDescription(KvOdText::FromCString(qy->description()));
      od->setName(KvOdText::FromCString(qy->name()));
      od->setShowMiters(qy->showMiters());
      od->setStartSquareCap(qy->startSquareCap());
      od->setStartRoundCap(qy->startRoundCap());
      od->setStartInnerArcs(qy->startInnerArcs());
      od->setEndSquareCap(qy->endSquareCap());
      od->setEndRoundCap(qy->endRoundCap());
      od->setEndInnerArcs(qy->endInnerArcs());
      od->setFillColor(QyColorToOdColor(qy->fillColor()));
      od->setFilled(qy->filled());
      od->setStartAngle(qy->startAngle());
      od->setEndAngle(qy->endAngle());
      for (int i = 0; i < qy->numElements(); ++i) {
        double offset = 0;
        QyCmColor color;
        QyDbObjectId linetype;
        qy->getElementAt(i, offset, color, linetype);
        od->addElement(offset, QyColorToOdColor(color), m_converter->findLinetypeQy2Od(linetype),
                       true);
      }
    } catch (const OdError&) {
      OutputDebugString(_T("Error Qy2Od_MlineStyleDict "));
    }
  }
#else
  (void)qyDict;
  (void)odDict;
#endif
  return true;
}
