#include "cadapi/fastload/KvArxLoadDwg.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

// --- Synchronisation data ---

void KvArxLoadDwgSynchronizeData::setReadReturn(int status) {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  m_readReturn = status;
}
int KvArxLoadDwgSynchronizeData::getRetadReturn() const {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  return m_readReturn;
}
void KvArxLoadDwgSynchronizeData::printString(const wchar_t* text) {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  // Texts printed between two looks of the status display all reach it, in order.
  if (text != nullptr) m_print += text;
}
CString KvArxLoadDwgSynchronizeData::getPrintString() {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  CString text = m_print;
  m_print.Empty();
  return text;
}
void KvArxLoadDwgSynchronizeData::setTip(const wchar_t* text) {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  m_tip = text != nullptr ? CString(text) : CString();
}
CString KvArxLoadDwgSynchronizeData::getTip() {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  CString text = m_tip;
  m_tip.Empty();
  return text;
}
void KvArxLoadDwgSynchronizeData::SetProgressBarRange(int range) {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  m_progressRange = range;
}
int KvArxLoadDwgSynchronizeData::GetProgressBarRange() const {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  return m_progressRange;
}
void KvArxLoadDwgSynchronizeData::SetProgressBarPos(int position) {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  m_progressPos = position;
}
int KvArxLoadDwgSynchronizeData::GetProgressBarPos() const {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  return m_progressPos;
}
void KvArxLoadDwgSynchronizeData::setStop() {
  std::lock_guard<std::mutex> lock(m_stopMutex);
  m_stop = true;
}
bool KvArxLoadDwgSynchronizeData::isStop() const {
  std::lock_guard<std::mutex> lock(m_stopMutex);
  return m_stop;
}
void KvArxLoadDwgSynchronizeData::setReadComplete(bool complete) {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  m_readComplete = complete;
}
bool KvArxLoadDwgSynchronizeData::isReadComplete() const {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  return m_readComplete;
}
void KvArxLoadDwgSynchronizeData::setRegenComplete(bool complete) {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  m_regenComplete = complete;
}
bool KvArxLoadDwgSynchronizeData::isRegenComplete() const {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  return m_regenComplete;
}
void KvArxLoadDwgSynchronizeData::setReadViewDataComplete() {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  m_viewDataComplete = true;
}
bool KvArxLoadDwgSynchronizeData::IsReadViewDataComplete() const {
  std::lock_guard<std::mutex> lock(m_statusMutex);
  return m_viewDataComplete;
}

// --- Entries and the queue ---

QyDbObjectId KvArxLoadDwgEntity::getRootOwnerId() const {
  return m_ownerIds.empty() ? QyDbObjectId() : m_ownerIds.front();
}

KvArxLoadDwgEntitysControl::~KvArxLoadDwgEntitysControl() {
  for (KvArxLoadDwgEntity* entity : m_entities) delete entity;
}

void KvArxLoadDwgEntitysControl::addNewEntity(KvArxLoadDwgEntity* entity) {
  if (entity == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entities.push_back(entity);
}

KvArxLoadDwgEntity* KvArxLoadDwgEntitysControl::getNewEntity() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_entities.empty()) return nullptr;
  KvArxLoadDwgEntity* entity = m_entities.front();
  m_entities.pop_front();
  return entity;
}

bool KvArxLoadDwgEntitysControl::isEmpty() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_entities.empty();
}

// --- Placements ---

void KvArxBlockReferenceLoadVassistx::init(const QyDbObjectId& modelSpaceId) {
  KvArxBlockReferenceLoadDatas& model = m_placements[modelSpaceId];
  model.clear();
  model.push_back(KvArxBlockReferenceLoadData());
}

const KvArxBlockReferenceLoadDatas* KvArxBlockReferenceLoadVassistx::find(
    const QyDbObjectId& recordId) const {
  auto found = m_placements.find(recordId);
  return found != m_placements.end() ? &found->second : nullptr;
}

namespace {

// The object of an id, read without the open and close protocol: the reader made it and
// handed it over, and nobody writes it while the load runs.
QyDbObject* DirectObject(const QyDbObjectId& id) {
  QyDbIdRecord* record = id.record();
  return record != nullptr && record->isValid() ? record->object : nullptr;
}

bool IsOnFrozenLayer(QyDbEntity* entity) {
  const QyDbObjectId layerId = entity->entityImp()->m_layer;
  QyDbLayerTableRecord* layer = QyDbLayerTableRecord::cast(DirectObject(layerId));
  return layer != nullptr && layer->isFrozen();
}

bool IsExactly(const QyDbObject* object, QyRxClass* cls) {
  return object != nullptr && cls != nullptr && object->isA() == cls;
}

KvArxBlockReferenceLoadData Through(const KvArxBlockReferenceLoadData& placement,
                                    const QyDbObjectId& referenceId,
                                    const QyDbBlockReference* reference) {
  KvArxBlockReferenceLoadData inner;
  inner.ownerIds = placement.ownerIds;
  inner.ownerIds.push_back(referenceId);
  inner.transform = placement.transform * reference->blockTransform();
  const QyGeScale3d scale = reference->scaleFactors();
  inner.scale = QyGeScale3d(placement.scale.sx * scale.sx, placement.scale.sy * scale.sy,
                            placement.scale.sz * scale.sz);
  return inner;
}

}  // namespace

// --- The reader's bookkeeping ---

void KvArxBlockTableRecordLoadVassistx::addNewEntity(const QyDbObjectId& entityId) {
  entityStep(entityId, m_current);
}

void KvArxBlockTableRecordLoadVassistx::queue(const QyDbObjectId& entityId,
                                              const KvArxBlockReferenceLoadData& placement,
                                              const QyDbObjectId* extraOwner) {
  if (m_load == nullptr) return;
  auto* entry = new KvArxLoadDwgEntity(entityId);
  entry->setOwnerIds(placement.ownerIds);
  if (extraOwner != nullptr) entry->addOwnerId(*extraOwner);
  entry->setTransform(placement.transform);
  entry->setScale(placement.scale);
  m_load->addNewEntity(entry);
}

void KvArxBlockTableRecordLoadVassistx::entityStep(const QyDbObjectId& entityId,
                                                   const QyDbObjectId& owningRecord) {
  // A copy: the steps below may add placements to the map and move the list.
  const KvArxBlockReferenceLoadDatas placements = m_references.placements(owningRecord);
  QyDbEntity* entity = QyDbEntity::cast(DirectObject(entityId));
  if (entity == nullptr || IsOnFrozenLayer(entity)) return;
  if (IsExactly(entity, QyDbBlockReference::desc())) {
    auto* reference = static_cast<QyDbBlockReference*>(entity);
    for (const QyDbObjectId& attributeId : reference->attributeIds())
      for (const KvArxBlockReferenceLoadData& placement : placements)
        queue(attributeId, placement, &entityId);
    const QyDbObjectId blockId = reference->blockTableRecord();
    auto* block = QyDbBlockTableRecord::cast(DirectObject(blockId));
    if (block != nullptr && !block->isFromExternalReference()) {
      blockReferenceStep(entityId, blockId, owningRecord);
      return;
    }
  }
  for (const KvArxBlockReferenceLoadData& placement : placements)
    queue(entityId, placement, nullptr);
}

void KvArxBlockTableRecordLoadVassistx::blockReferenceStep(const QyDbObjectId& referenceId,
                                                           const QyDbObjectId& blockId,
                                                           const QyDbObjectId& owningRecord) {
  auto* reference = static_cast<QyDbBlockReference*>(DirectObject(referenceId));
  const KvArxBlockReferenceLoadDatas outer = m_references.placements(owningRecord);
  if (!isLoadComplete(blockId)) {
    // Placed when the reader reaches the block. A block that contains itself is placed by
    // the references on the way to it already; placing it again would never end.
    if (blockId == owningRecord) return;
    KvArxBlockReferenceLoadDatas& inner = m_references.placements(blockId);
    for (const KvArxBlockReferenceLoadData& placement : outer)
      inner.push_back(Through(placement, referenceId, reference));
    return;
  }
  // A block read completely already: its entities go out now, through these placements only.
  // A block on the way here contains itself: entering it again would never end.
  if (blockId == owningRecord ||
      std::find(m_walkPath.begin(), m_walkPath.end(), blockId) != m_walkPath.end())
    return;
  KvArxBlockReferenceLoadDatas& inner = m_references.placements(blockId);
  inner.clear();
  for (const KvArxBlockReferenceLoadData& placement : outer)
    inner.push_back(Through(placement, referenceId, reference));
  auto* block = QyDbBlockTableRecord::cast(DirectObject(blockId));
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (block == nullptr || block->newIterator(iterator, true, true) != Qycore::eOk ||
      iterator == nullptr)
    return;
  std::vector<QyDbObjectId> entities;
  for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) == Qycore::eOk) entities.push_back(id);
  }
  delete iterator;
  m_walkPath.push_back(blockId);
  for (const QyDbObjectId& id : entities) entityStep(id, blockId);
  m_walkPath.pop_back();
}

// --- The load ---

// One writer and two draw options serve every entity of the load: one for top-level entities,
// which keep their own units, one for entities drawn inside references.
struct KvArxLoadDwg::RegenTools {
  RegenTools(void* display, QyDbDatabase* database)
      : display(display),
        database(database),
        writer(display),
        own(&writer, database, true, false, false, 1.0, kQyGiStandardDisplay),
        inside(&writer, database, false, false, false, 1.0, kQyGiStandardDisplay) {}
  void* display;
  QyDbDatabase* database;
  GraphUnitOptForSearchSpace writer;
  EntityWorldDrawOption own;
  EntityWorldDrawOption inside;
};

KvArxLoadDwg::KvArxLoadDwg(KvDocBase* document)
    : KvLoadDwg(document),
      m_sync(std::make_unique<KvArxLoadDwgSynchronizeData>()),
      m_entities(std::make_unique<KvArxLoadDwgEntitysControl>()) {}

KvArxLoadDwg::~KvArxLoadDwg() {
  // A load given up while its threads run would end the process when the thread objects go.
  if (m_readThread || m_regenThread) waitStopReead();
  stopTimer();
  m_tools.reset();
}

bool KvArxLoadDwg::isStop() const { return m_sync->isStop(); }
void KvArxLoadDwg::stop() { m_sync->setStop(); }
bool KvArxLoadDwg::isReadViewDataComplete() const { return m_sync->IsReadViewDataComplete(); }
void KvArxLoadDwg::setReadViewDataComplete() { m_sync->setReadViewDataComplete(); }
bool KvArxLoadDwg::isReadFileComplete() const { return m_sync->isReadComplete(); }

void KvArxLoadDwg::addNewEntity(KvArxLoadDwgEntity* entity) {
  m_entities->addNewEntity(entity);
  if (m_batching) {
    ++m_heldWakeups;
    return;
  }
  notifyNewEntity();
}

void KvArxLoadDwg::endEntityBatch() {
  m_batching = false;
  const int32_t posts = std::exchange(m_heldWakeups, 0);
  if (posts == 0) return;
  std::lock_guard<std::mutex> lock(m_waitMutex);
  const int32_t before = m_waitCount;
  m_waitCount += posts;
  // As many waiters as there are posts wake, as posting one by one would wake them.
  if (before < 0) {
    const int32_t woken = std::min(posts, -before);
    m_wakeups += woken;
    if (woken == 1) {
      m_waitCondition.notify_one();
    } else {
      m_waitCondition.notify_all();
    }
  }
}

KvArxLoadDwgEntity* KvArxLoadDwg::takeNewEntity() {
  std::lock_guard<std::mutex> lock(m_drainMutex);
  KvArxLoadDwgEntity* entity = m_entities->getNewEntity();
  if (entity != nullptr) ++m_inHand;
  return entity;
}

void KvArxLoadDwg::entityDone() {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(m_drainMutex);
    if (m_inHand > 0) --m_inHand;
    // Only a reader waiting for the end is woken: a wake-up per entity costs as much as it.
    wake = m_drainWaiting && m_inHand == 0 && m_entities->isEmpty();
  }
  if (wake) m_drainCondition.notify_all();
}

void KvArxLoadDwg::waitEntitiesDrained() {
  std::unique_lock<std::mutex> lock(m_drainMutex);
  m_drainWaiting = true;
  // After a stop the queue may keep entries nobody draws, but an entry in hand is still being
  // drawn. A stop is not signalled here: it is looked at every few milliseconds.
  // Without a running regeneration thread nobody drains the queue.
  while (m_regenRunning && (m_inHand != 0 || (!m_entities->isEmpty() && !isStop())))
    m_drainCondition.wait_for(lock, std::chrono::milliseconds(5));
  m_drainWaiting = false;
  // The draw options keep the layer of the last entity open, as a regeneration does; the
  // regeneration thread is idle now, and the reader may need that layer.
  if (m_tools) {
    m_tools->own.GetEntityTraits()->setLayer(QyDbObjectId());
    m_tools->inside.GetEntityTraits()->setLayer(QyDbObjectId());
  }
}

void KvArxLoadDwg::notifyNewEntity() {
  std::lock_guard<std::mutex> lock(m_waitMutex);
  if (m_waitCount++ < 0) {
    ++m_wakeups;
    m_waitCondition.notify_one();
  }
}

void KvArxLoadDwg::waitNewEntity() {
  std::unique_lock<std::mutex> lock(m_waitMutex);
  if (--m_waitCount < 0) {
    m_waitCondition.wait(lock, [this] { return m_wakeups > 0; });
    --m_wakeups;
  }
}

void KvArxLoadDwg::onStart() {
  auto* document = dynamic_cast<KvDocArx*>(this->document());
  KvViewArx* view = document != nullptr ? document->GetViewArx() : nullptr;
  if (view != nullptr && m_timerId == 0)
    m_timerId = view->StartTimeCall([this] { timerStep(); }, 1, kTimerPeriodMs);
  if (m_readThread || m_regenThread) return;
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  m_regenRunning = true;
  m_readThread = std::make_unique<std::thread>([this, database] {
    {
      // The regeneration thread alone writes the display while the load runs: entities the
      // reader closes must not draw themselves into it as well.
      CNoAutoUpdateGraphicsManager noGraphics(database);
      // The switches are per thread: the reader's bookkeeping reads the entities and layers it
      // hands over without opening them.
      CDisableAssertRead noReadChecks;
      onReadThread();
    }
    m_sync->setReadComplete(true);
  });
  m_regenThread = std::make_unique<std::thread>([this] {
    KvThreadLocal::setRegenThread(true);
    {
      // The switches are per thread, so this one sets what it needs: it reads what the reader
      // made without opening it, hangs display data on references it never opens for write,
      // and the layers its traits open and close are nobody's to notify or redraw.
      CDisableAssertRead noReadChecks;
      CDisableAssertWrite noWriteChecks;
      CDisablOpenNotify noOpenNotify;
      CDisableCloseOption noCloseWork;
      onRegenThread();
    }
    m_regenRunning = false;
    m_drainCondition.notify_all();
    m_sync->setRegenComplete(true);
  });
}

void KvArxLoadDwg::stopTimer() {
  if (m_timerId == 0) return;
  auto* document = dynamic_cast<KvDocArx*>(this->document());
  if (KvViewArx* view = document != nullptr ? document->GetViewArx() : nullptr)
    view->StopTimCall(m_timerId);
  m_timerId = 0;
}

void KvArxLoadDwg::joinThreads() {
  if (m_readThread && m_readThread->joinable()) m_readThread->join();
  notifyNewEntity();
  if (m_regenThread && m_regenThread->joinable()) m_regenThread->join();
  m_readThread.reset();
  m_regenThread.reset();
  // The regeneration thread has ended: its tools go with it.
  m_tools.reset();
}

void KvArxLoadDwg::timerStep() {
  if (!m_readThread || !m_regenThread) return;
  const bool read = m_sync->isReadComplete();
  if (!read || !m_sync->isRegenComplete()) {
    if (read) notifyNewEntity();
    onUiTimer();
    return;
  }
  stopTimer();
  joinThreads();
  onLoadComplete();
  KvDocBase* base = document();
  if (auto* doc = dynamic_cast<KvDocArx*>(base)) doc->SetFileName(m_fileName.GetString());
  fireLoadComplete();
  if (base != nullptr) Kv::SystemEventManager().FireOcxOpenDwgFile(base);
}

bool KvArxLoadDwg::waitStopReead() {
  stop();
  stopTimer();
  joinThreads();
  return true;
}

void KvArxLoadDwg::regenEntity(KvArxLoadDwgEntity* entry) {
  if (entry == nullptr) return;
  std::lock_guard<std::mutex> objects(m_objectMutex);
  KvIdListDirectReadObject read(entry->getId());
  QyDbEntity* entity = QyDbEntity::cast(read.GetObjectW());
  if (entity == nullptr) return;
  const QyDbObjectId root = entry->getRootOwnerId();
  if (entity->visibility() != QyDb::kVisible || IsOnFrozenLayer(entity) ||
      (!root.isNull() && IsExactly(entity, QyDbAttributeDefinition::desc())))
    return;
  KvDocBase* base = document();
  void* display = graphData()->DisplayHandle();
  if (display == nullptr && base != nullptr) display = base->DisplayHandle();
  if (display == nullptr) return;
  QyDbDatabase* database = entity->database();
  if (!m_tools || m_tools->display != display || m_tools->database != database) {
    m_tools.reset();
    m_tools = std::make_unique<RegenTools>(display, database);
  }
  GraphUnitOptForSearchSpace& writer = m_tools->writer;
  EntityWorldDrawOption& option = root.isNull() ? m_tools->own : m_tools->inside;
  auto* draw = QyGiWorldDrawImp::cast(option.GetWorldDraw());
  std::unique_ptr<QyGiWorldGeometryImpWithEcs> placed;
  QyGiWorldGeometryImp* sink = draw != nullptr ? draw->GetGeometry() : nullptr;
  const QyGeMatrix3d& transform = entry->getTransform();
  bool identity = true;
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column)
      if (transform(row, column) != QyGeMatrix3d::kIdentity(row, column)) identity = false;
  if (!identity && sink != nullptr) {
    const QyGeScale3d& scale = entry->getScale();
    const bool uniform = std::fabs(scale.sx - scale.sy) <= KvBase::kDblEpsilon;
    placed = std::make_unique<QyGiWorldGeometryImpWithEcs>(
        sink, transform, uniform, std::max(std::fabs(scale.sx), std::fabs(scale.sy)));
    draw->SetGeometry(placed.get());
  }
  {
    std::vector<std::unique_ptr<KvSubEntityIdPush>> owners;
    for (const QyDbObjectId& owner : entry->getOwnerIds())
      owners.push_back(
          std::make_unique<KvSubEntityIdPush>(option.GetEntityTraits(), owner.record()));
    option.WorldDraw(entity, false, root);
  }
  if (placed) draw->SetGeometry(sink);

  SpaceData::stuGraphUnit* last = writer.GetLastGraphUnitData();
  if (last == nullptr) return;
  if (!root.isNull()) {
    // The outermost reference shows everything drawn inside it.
    if (QyDbEntity* owner = QyDbEntity::cast(DirectObject(root))) {
      if (KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(owner)) {
        SpaceData::stuGraphUnit* first = SpaceData::getStart(last);
        if (SpaceData::stuGraphUnit* held = control->GetDisplayData()) {
          last->next = held;
          held->prev = last;
        }
        control->TakeDisplayData(first, display);
      }
    }
  }
  graphData()->addNewReadData(last);
}
