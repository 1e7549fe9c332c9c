/*
 * Moves the entities of one block record between the kit database and the QyDb database, one
 * entity at a time. Reading, Od2Qy opens each kit entity, has a creator build its counterpart,
 * records the id pair with the converter and carries the draw order over. Writing, Qy2Od collects
 * the ids first, lets writeEntity produce each kit entity and sets the draw order once at the end.
 * The tallies of entities left out grow over successive records and are not cleared here, so
 * reportUnconverted belongs after the last one.
 */
#include "dwgbridge/creators/KvOptBlockTableRecordEntity.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/CreatorKvCustomEntity.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvOdText.h"
#include "geometry/kit/OdResultOf.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/Debug.h"

namespace {

// Above this many entities a record's walk moves the progress meter instead of one tip.
constexpr int kTipOnlyEntities = 10000;
const char* const kEntityTip = "正在进行数据转换<实体>... ....";

// A single static creator serves every call and is pointed anew at the converter and registry each
// time, so the reference holds its settings only until the next call. Reading passes no registry,
// which also clears a handle left from writing.
CreatorKvCustomEntity& CustomCreator(KvOptDatabase* converter,
                                     CEntityCreators* registry = nullptr) {
  static OdStaticRxObject<CreatorKvCustomEntity> creator;
  creator.m_pConverter = converter;
  // Writing, the pieces of a custom entity find their creators through the registry.
  creator.m_pRegistry = registry != nullptr ? registry->handle() : nullptr;
  return creator;
}

void ShowEntityTip() {
  CKvDwg50App& app = KvDwgApp();
  const CString tip = KvOdText::ToCString(OdString(kEntityTip));
  // The last tip is remembered in the application, so a run of small records updates the face once
  // and not per record.
  if (app.m_pInfoOwner == nullptr || app.m_strTip == tip) return;
  if (CInformationFace* face = app.m_pInfoOwner->GetInformationFace()) {
    face->SetTipInfo(kEntityTip);
    face->Notify();
  }
  app.m_strTip = tip;
}

std::string ClassName(const QyDbEntity* entity) {
  QyRxClass* cls = entity->isA();
  return cls != nullptr ? KvOdText::ToUtf8(cls->name()) : std::string("?");
}

}  // namespace

// The default assistant ignores the news; a derived one overrides this to act on it.
void KvOptBlockTableRecordReadVassistx::blockRecordReferenced(const QyDbObjectId&) {}

// Both pointers start at the same object, and m_ownAssistant copies m_assistant, so m_assistant
// has to stay declared first. setAssistant changes only m_assistant; the destructor deletes the
// one made here, and a replacement stays with whoever supplied it.
KvOptBlockTableRecordEntity::KvOptBlockTableRecordEntity(KvOptDatabase* converter)
    : m_converter(converter),
      m_assistant(new KvOptBlockTableRecordReadVassistx()),
      m_ownAssistant(m_assistant) {}

KvOptBlockTableRecordEntity::~KvOptBlockTableRecordEntity() { delete m_ownAssistant; }

// An entity that does not open is skipped and not counted. A creator that returns null adds to the
// tally, while a class without a creator ends the walk with an OdError to the caller.
bool KvOptBlockTableRecordEntity::Od2Qy(QyDbBlockTableRecord* qyRecord,
                                        OdDbBlockTableRecord* odRecord,
                                        CEntityCreators* /*registry*/) {
  // Kit id to its place in the full draw order: ids A, B, C give 0, 1, 2. The map stays empty when
  // draw order is off, the record has no sort table or reading it fails, and the entities are then
  // read without an order.
  std::map<OdDbObjectId, int32_t> order;
  if (m_converter->drawOrder()) {
    OdDbSortentsTablePtr sort = odRecord->getSortentsTable(false);
    if (!sort.isNull()) {
      try {
        std::vector<OdDbObjectId> ids;
        sort->getFullDrawOrder(ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
          order.emplace(ids[i], static_cast<int32_t>(i));
        }
      } catch (const OdError&) {
        WinDebugWrite("getFullDrawOrder error");
      }
    }
  }
  // Counted in a walk of its own because the meter needs its limit before the first step. A record
  // of 10000 entities still shows the tip; 10001 starts the meter.
  int count = 0;
  for (OdDbObjectIteratorPtr it = odRecord->newIterator(); !it->done(); it->step()) ++count;
  CKvDwg50App& app = KvDwgApp();
  const bool meter = count > kTipOnlyEntities;
  if (meter) {
    app.setLimit(count);
    app.start(OdString());
  } else {
    ShowEntityTip();
  }

  QyDbObjectId firstViewport;
  QyDbObjectId invalidViewport;
  int viewports = 0;
  for (OdDbObjectIteratorPtr it = odRecord->newIterator(); !it->done(); it->step()) {
    if (meter) app.meterProgress();
    const OdDbObjectId odId = it->objectId();
    auto found = order.find(odId);
    // -1 marks an entity the draw order does not list; no order is set on it below.
    const int32_t position = found != order.end() ? found->second : -1;
    OdDbEntityPtr odEntity;
    if (OdResultOf([&] { odEntity = odId.safeOpenObject(); }) != eOk) {
      WinDebugWrite("spOdEnt = spIter->objectId().safeOpenObject() error");
      continue;
    }
    QyDbEntity* made = nullptr;
    if (m_converter->customEntitiesFirst()) {
      made = CustomCreator(m_converter).GetKvEntity(odEntity.get(), qyRecord);
    }
    if (made == nullptr) {
      EntityCreator* creator = CEntityCreators::creatorFor(odEntity.get());
      if (creator == nullptr) throw OdError(eNotThatKindOfClass, odEntity->isA()->name());
      made = creator->GetKvEntity(odEntity.get(), qyRecord);
    }
    if (made == nullptr) {
      ++m_unconverted[odEntity->isA()->name()];
      continue;
    }
    if (auto* viewport = QyDbViewport::cast(made)) {
      if (viewports == 0) firstViewport = made->objectId();
      ++viewports;
      // Ends up holding the last viewport found not valid, which the check after the loop relies
      // on.
      if (!viewport->isValid()) invalidViewport = made->objectId();
    }
    if (position != -1) Kv::SetEnityDrawOrder(made, position);
    m_converter->objects().recordOd2Qy(odId, made->objectId());
    made->close();
  }
  // The first viewport of a layout is its paper-space view: it alone is marked not valid.
  if (viewports > 0 && (invalidViewport.isNull() || invalidViewport == firstViewport)) {
    QyDbObject* object = nullptr;
    // The loop has closed the viewport, so it is opened again, this time for writing.
    if (Kv::qydbOpenQyDbObject(object, firstViewport, QyDb::kForWrite) == Qycore::eOk &&
        object != nullptr) {
      if (auto* viewport = QyDbViewport::cast(object)) viewport->setIsValid(false);
      object->close();
    }
  }
  return true;
}

// False when the record gives no iterator, or as soon as an id does not open or is no entity; what
// was written before then stays in the kit record without its draw order. An entity that is merely
// unconverted or refused is passed over.
bool KvOptBlockTableRecordEntity::Qy2Od(QyDbBlockTableRecord* qyRecord,
                                        OdDbBlockTableRecord* odRecord, CEntityCreators* registry) {
  QyDbBlockTableRecordIterator* it = nullptr;
  qyRecord->newIterator(it);
  if (it == nullptr) return false;
  // The record's iterator walks from the newest entity to the oldest; the kit record
  // receives them in the order they were appended, so a save keeps the drawing's order.
  std::vector<QyDbObjectId> ids;
  for (it->start(true, true); !it->done(); it->step(true, true)) {
    QyDbObjectId id;
    if (it->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  delete it;
  std::reverse(ids.begin(), ids.end());

  // Each written entity's draw order with its kit id, sorted once at the end; equal orders keep
  // the order of writing.
  std::vector<std::pair<int32_t, OdDbObjectId>> orders;
  if (m_converter->drawOrder()) orders.reserve(ids.size());
  for (const QyDbObjectId& id : ids) {
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead) != Qycore::eOk || object == nullptr) {
      return false;
    }
    auto* entity = QyDbEntity::cast(object);
    if (entity == nullptr) {
      object->close();
      return false;
    }
    const OdDbObjectId odId = writeEntity(entity, odRecord, registry);
    // writeEntity has already put the entity in one of the two tallies, so only closing it
    // remains.
    if (odId.isNull()) {
      entity->close();
      continue;
    }
    const int32_t drawOrder = m_converter->drawOrder() ? Kv::GetEnityDrawOrder(entity) : -1;
    if (drawOrder != -1) orders.emplace_back(drawOrder, odId);
    m_converter->objects().recordQy2Od(id, odId);
    entity->close();
  }
  if (!orders.empty()) {
    // Orders (5, A), (2, B), (5, C) become B, A, C.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OdDbObjectId> sorted;
    sorted.reserve(orders.size());
    for (const auto& [drawOrder, odId] : orders) sorted.push_back(odId);
    // Reached only when some entity carries an order, so other records do not ask for a sort
    // table. A failure is logged and the entities stay written.
    if (OdResultOf([&] { odRecord->getSortentsTable(true)->setRelativeDrawOrder(sorted); }) !=
        eOk) {
      WinDebugWrite("sortTable->setRelativeDrawOrder(entityIds) error");
    }
  }
  return true;
}

// The custom creator is asked first whatever customEntitiesFirst says, then the registry's creator
// for the class. The caller keeps the entity open and closes it.
OdDbObjectId KvOptBlockTableRecordEntity::writeEntity(QyDbEntity* entity,
                                                      OdDbBlockTableRecord* odRecord,
                                                      CEntityCreators* registry) {
  // Marks where this entity's output begins: with 7 ids before and 9 at the time of a refusal, the
  // entries at 7 and 8 are erased.
  const std::size_t before = odRecord->entityIds().size();
  try {
    OdSmartPtr<OdDbEntity> odEntity =
        CustomCreator(m_converter, registry).GetOdEntity(entity, odRecord);
    EntityCreator* creator = nullptr;
    if (odEntity.isNull() && registry != nullptr) {
      creator = registry->creatorFor(entity);
      if (creator != nullptr) {
        // Cleared first, so that a true value after the call comes from this entity and not from
        // an earlier one.
        creator->m_bAppended = false;
        creator->m_pRegistry = registry->handle();
        odEntity = creator->GetOdEntity(entity, odRecord);
      }
    }
    if (odEntity.isNull()) {
      ++m_unconverted[ClassName(entity)];
      return OdDbObjectId();
    }
    // The creator has put the entity into the record itself; going on would append it a second
    // time.
    if (creator != nullptr && creator->m_bAppended) return odEntity->objectId();
    m_converter->addOdObjectKeepHandle(entity, odEntity.get());
    return odRecord->appendOdDbEntity(odEntity.get());
  } catch (const OdError& error) {
    // The kit refused the entity: what its writer appended of it goes again, and the rest of
    // the drawing is written without it.
    const std::vector<OdDbObjectId> appended = odRecord->entityIds();
    for (std::size_t i = before; i < appended.size(); ++i) {
      OdDbObjectPtr written = appended[i].openObject(true);
      if (!written.isNull()) written->erase();
    }
    TCHAR handle[20] = {};
    entity->objectId().handle().getIntoAsciiBuffer(handle);
    m_refused.push_back(ClassName(entity) + " " + KvOdText::ToUtf8(handle) + " (" +
                        error.description() + ")");
    return OdDbObjectId();
  }
}

// Classes come out in name order, refusals in the order they happened. The tallies are left as
// they are, so a second call prints them again.
void KvOptBlockTableRecordEntity::reportUnconverted() const {
  if (!m_unconverted.empty()) {
    std::string text = "以下实体未能转换:";
    for (const auto& [name, count] : m_unconverted) {
      text += " " + name + " " + std::to_string(count) + "个;";
    }
    text += "\n";
    WinDebugWrite(text);
    m_converter->printString(KvOdText::ToCString(OdString(text)));
  }
  if (!m_refused.empty()) {
    std::string text = "以下实体未能保存:";
    for (const std::string& refused : m_refused) text += " " + refused + ";";
    text += "\n";
    WinDebugWrite(text);
    const CString report = KvOdText::ToCString(OdString(text));
    m_converter->printString(report);
    m_converter->addReport(report);
  }
}
