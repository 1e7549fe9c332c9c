/*
 * Creates, finds and removes grips without holding any itself: they live in the temporary display
 * list of a view and are found there by class record. Adding grips also puts the shared reactor on
 * the entity, and the removing methods take it off again. After a command the entity ids are
 * collected, the grips removed and new ones made from the entities' present state. The queries
 * look at the current view, while RemoveEntityGrips also clears the document's other views.
 */
#include "drawcore/commands/KvGripOpt.h"

#include <map>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "drawcore/commands/KvGripObject.h"
#include "drawcore/commands/KvGripOptObjectReactor.h"
#include "base/core/KvNumeric.h"
#include "drawcore/core/KvDrawData.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"

namespace {
const KvDynCreate* GripClass() { return &KvGripObject::classKvGripObject; }

// The editing lock: a second item of the application's data that is the 32-bit integer 1.
bool IsEditingLocked(const QyDbEntity& entity) {
  resbuf* data = entity.xData(_T("KvDisableEditing"));
  // The first item of the chain is the application name, so the value is looked for in the second.
  // Missing or shorter data means not locked.
  const bool locked = data != nullptr && data->rbnext != nullptr && data->rbnext->restype == 1071 &&
                      data->rbnext->resval.rlong == 1;
  // The chain belongs to the caller, so it is released once the answer has been read from it.
  Kv::qyutRelRb(data);
  return locked;
}

bool IsOnLockedLayer(const QyDbEntity& entity) {
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity.layerId(), QyDb::kForRead);
  // A layer that cannot be opened counts as locked, so its entities get no grips.
  return layer.object() == nullptr || layer->isLocked();
}
}  // namespace

KvGripOpt* KvGripOpt::Instance() {
  // Starts without a document; the event handlers set m_document before they use it.
  static KvGripOpt instance(nullptr);
  return &instance;
}

void* KvGripOpt::CurrentView() const {
  return m_document != nullptr ? m_document->DisplayHandle() : nullptr;
}

bool KvGripOpt::IsGripEditable(const QyDbEntity& entity) {
  if (KvDrawData::Get().customEditControl && IsEditingLocked(entity)) return false;
  return !IsOnLockedLayer(entity);
}

void KvGripOpt::AddEntityGrips(const QyDbObjectId& entity, const std::set<QyDbObjectId>* shown) {
  if (shown != nullptr && shown->count(entity) != 0) return;
  void* view = CurrentView();
  {
    // The enclosing block ends this read open before the same entity is opened for write below.
    QyDbObjectPointer<QyDbEntity> open(entity, QyDb::kForRead);
    if (open.object() == nullptr) return;
    if (!IsGripEditable(*open.object())) return;
    QyArray<QyGePoint3d> points;
    QyArray<int> snapModes;
    QyArray<int> geometryIds;
    if (open->getGripPoints(points, snapModes, geometryIds) != Qycore::eOk) return;
    // Leaving here also skips the reactor, so an entity that got no grips is not watched.
    if (points.length() == 0 || view == nullptr) return;
    for (int i = 0; i < points.length(); ++i)
      KvTempDisplayObjectControl::Append(new KvGripObject(view, points[i], entity, i), false);
  }
  // Outlives the write pointer below, so the entity also closes under this guard.
  CDesableNodifyObjectModify quiet;
  QyDbObjectPointer<QyDbEntity> write(entity, QyDb::kForWrite);
  if (write.object() != nullptr) write->addReactor(KvGripOptObjectReactor::Instance());
}

void KvGripOpt::RemoveAll() {
  void* view = CurrentView();
  if (view == nullptr) return;
  std::set<QyDbObjectId> ids;
  // The ids must be read before Del, because the grips themselves are the record of which entities
  // carry the reactor.
  GetGripEntityIds(ids);
  for (const QyDbObjectId& id : ids) DetachGripReactor(id);
  KvTempDisplayObjectControl::Del(view, GripClass());
}

void KvGripOpt::RemoveEntityGrips(const QyDbObjectId& entity) {
  // Opens the entity for write and closes it again before the read open that follows.
  DetachGripReactor(entity);
  QyDbObjectPointer<QyDbEntity> open(entity, QyDb::kForRead);
  if (open.object() == nullptr || m_document == nullptr) return;
  void* current = CurrentView();
  // Done outside the loop so that the current view is cleared even when the document has no
  // display table; the loop then skips it.
  DeleteEntityGripObjects(current, open.object());
  if (KvDispalyTable* table = m_document->DispalyTable()) {
    std::vector<void*> handles;
    table->GetAllDisplayHandle(handles);
    for (void* handle : handles)
      if (handle != current) DeleteEntityGripObjects(handle, open.object());
  }
}

bool KvGripOpt::GetGripEntityIds(std::set<QyDbObjectId>& ids) const {
  void* view = CurrentView();
  if (view == nullptr) return false;
  const auto grips = KvTempDisplayObjectControl::Get(view, GripClass());
  // The grips of one entity share its id, and the set folds them into one entry.
  for (KvTempDisplayObject* object : grips)
    ids.insert(static_cast<KvGripObject*>(object)->EntityId());
  return !grips.empty();
}

bool KvGripOpt::IsEmpty() const {
  void* view = CurrentView();
  return view == nullptr || KvTempDisplayObjectControl::Get(view, GripClass()).empty();
}

int KvGripOpt::Count() const {
  void* view = CurrentView();
  return view == nullptr
             ? 0
             : static_cast<int>(KvTempDisplayObjectControl::Get(view, GripClass()).size());
}

bool KvGripOpt::GetGripsAtPoint(const QyGePoint2d& cursor,
                                std::vector<KvGripObject*>& grips) const {
  // Cleared first, so a false result comes with an empty list.
  grips.clear();
  void* view = CurrentView();
  KvViewData* data = view != nullptr ? KvDisplay::TraitsViewData(view) : nullptr;
  if (data == nullptr) return false;
  const QyGePoint3d d = KvTempObjects::ClientToDrawing(*data, QyGePoint3d(cursor.x, cursor.y, 0.0));
  // A multimap keeps equal distances in the order they were inserted.
  std::multimap<double, KvGripObject*> byDistance;
  const int size = GetGripSize(view, m_document);
  for (KvTempDisplayObject* object : KvTempDisplayObjectControl::Get(view, GripClass())) {
    auto* grip = static_cast<KvGripObject*>(object);
    double pixels = 0.0;
    if (!GripHitTest(*data, size, grip->GripPoint(), cursor, pixels)) continue;
    const QyGePoint3d& p = grip->GripPoint();
    // The box test works in pixels, but the ranking uses drawing units. Z is zeroed on both sides,
    // so height does not affect which grip is nearest.
    byDistance.emplace(QyGePoint3d(d.x, d.y, 0.0).distanceTo(QyGePoint3d(p.x, p.y, 0.0)), grip);
  }
  if (byDistance.empty()) return false;
  const double nearest = byDistance.begin()->first;
  for (const auto& [distance, grip] : byDistance) {
    // The map is sorted, so the first distance beyond the tolerance ends the walk: 0.2, 0.2 and
    // 0.5 yield the first two grips.
    if (!KvT::IsEqual(distance, nearest, KvBase::kDblEpsilon)) break;
    grips.push_back(grip);
  }
  return true;
}

void KvGripOpt::EndRunCommand(KvDocBase* doc, const KvStringA&, const QyEdCommand*) {
  m_document = doc;
  // The ids are copied out before RemoveAll deletes the grips they come from.
  std::set<QyDbObjectId> ids;
  if (!GetGripEntityIds(ids)) return;
  RemoveAll();
  // An entity that the command erased or moved to a locked layer fails the checks in
  // AddEntityGrips and stays without grips.
  for (const QyDbObjectId& id : ids) AddEntityGrips(id);
}

void KvGripOpt::DatabaseReInit(KvDocBase* doc) {
  m_document = doc;
  // Unlike after a command, no ids are kept, so nothing is put back.
  RemoveAll();
}
