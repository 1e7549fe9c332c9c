#include "cadapi/database/QyDbBlockTable.h"

#include <atomic>
#include <memory>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewBlockTable() { return new QyDbBlockTable(); }
QyRxObject* NewBlockTableRecord() { return new QyDbBlockTableRecord(); }

// Attribute definitions never count for a block's extents, whatever derives from them.
const TCHAR kAttributeDefinition[] = _T("QyDbAttributeDefinition");

bool IsAttributeDefinition(const QyDbObject* object) {
  const QyRxClass* cls = object->isA();
  return cls != nullptr && CString(cls->name()) == kAttributeDefinition;
}

// The class or one of its parents is the attribute definition.
bool IsKindOfAttributeDefinition(const QyDbObject* object) {
  for (const QyRxClass* cls = object->isA(); cls != nullptr; cls = cls->GetParent())
    if (CString(cls->name()) == kAttributeDefinition) return true;
  return false;
}

// The class or one of its parents is the block reference, whose extents are those of another
// block.
bool IsKindOfBlockReference(const QyDbObject* object) {
  for (const QyRxClass* cls = object->isA(); cls != nullptr; cls = cls->GetParent())
    if (CString(cls->name()) == _T("QyDbBlockReference")) return true;
  return false;
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbBlockTable, QyDbSymbolTable, &NewBlockTable)
QYRX_DEFINE_MEMBERS(QyDbBlockTableRecord, QyDbSymbolTableRecord, &NewBlockTableRecord)

// --- Table ---

ErrorStatus QyDbBlockTable::getAt(LPCTSTR name, QyDbBlockTableRecord*& record, QyDb::OpenMode mode,
                                  bool openErased) {
  return GetTypedAt(name, record, mode, openErased);
}

ErrorStatus QyDbBlockTable::newIterator(QyDbBlockTableIterator*& iterator, bool atBeginning,
                                        bool skipErased) const {
  return NewTypedIterator(iterator, atBeginning, skipErased);
}

ErrorStatus QyDbBlockTableIterator::getRecord(QyDbBlockTableRecord*& record, QyDb::OpenMode mode,
                                              bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}

// --- Record implementation ---

void* QyDbBlockTableRecordImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbBlockTableRecordImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

QyDbBlockTableRecordImp::QyDbBlockTableRecordImp(QyDbBlockTableRecord* owner)
    : m_entities(new KvIdList()), m_owner(owner) {
  m_previewIcon.setGrowLength(8);
}

QyDbBlockTableRecordImp::~QyDbBlockTableRecordImp() {
  delete m_entities;
  delete m_externalDatabase;
}

QyDbDatabase* QyDbBlockTableRecordImp::CreateExternalReferenceDatabase() {
  if (m_externalDatabase == nullptr) m_externalDatabase = new QyDbDatabase(true, false);
  return m_externalDatabase;
}

ErrorStatus QyDbBlockTableRecordImp::NewExternalReferenceIterator(
    QyDbBlockTableRecordIterator*& iterator, bool atBeginning, bool skipErased) {
  iterator = nullptr;
  if (m_externalDatabase == nullptr) return Qycore::eNotApplicable;
  QyDbObjectPointer<QyDbBlockTableRecord> model(m_externalDatabase->modelSpace(), QyDb::kForRead);
  if (model.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
  return model->blockImp()->newIterator(iterator, atBeginning, skipErased);
}

namespace {
Kv::NewEntityRecorder s_newEntityRecorder = nullptr;
}  // namespace

void Kv::SetNewEntityRecorder(NewEntityRecorder recorder) { s_newEntityRecorder = recorder; }

ErrorStatus QyDbBlockTableRecordImp::appendAcDbEntity(QyDbEntity* entity, QyDbHandle* handle) {
  QyDbObjectId id;
  return appendAcDbEntity(id, entity, handle);
}

ErrorStatus QyDbBlockTableRecordImp::appendAcDbEntity(QyDbObjectId& id, QyDbEntity* entity,
                                                      QyDbHandle* handle) {
  if (entity == nullptr) return Qycore::eInvalidInput;
  InvalidateExtents();
  QyDbDatabase* db = m_owner->database();
  if (db == nullptr) return Qycore::eNoDatabase;
  const int32_t order = Kv::GetEnityDrawOrder(entity);
  if (order == kInvalidDrawOrder)
    Kv::SetEnityDrawOrder(entity, ++m_drawOrder);
  else if (order > m_drawOrder)
    m_drawOrder = order;
  m_entities->setDatabase(db);
  const ErrorStatus status = db->imp()->addQyDbObject(id, entity, m_entities, handle, true);
  if (status != Qycore::eOk) return status;
  entity->setOwnerId(m_owner->objectId());
  if (s_newEntityRecorder != nullptr && ArxThreadSwitches::Get().enableCommandStackAddNewObject)
    s_newEntityRecorder(id);
  return Qycore::eOk;
}

ErrorStatus QyDbBlockTableRecordImp::newIterator(QyDbBlockTableRecordIterator*& iterator,
                                                 bool atBeginning, bool skipErased) {
  iterator = new QyDbBlockTableRecordIterator(this);
  iterator->start(atBeginning, skipErased);
  return Qycore::eOk;
}

bool QyDbBlockTableRecordImp::hasAttributeDefinitions() {
  KvIdList::Cursor cursor(*m_entities, true);
  for (cursor.toFirst(); !cursor.done(); cursor.stepForward()) {
    QyDbObjectId id;
    id.setRecord(cursor.current());
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead) != Qycore::eOk) continue;
    const bool found = IsKindOfAttributeDefinition(object);
    object->close();
    if (found) return true;
  }
  return false;
}

namespace {
std::atomic<uint64_t> g_blockContentsGeneration{0};
}  // namespace

uint64_t QyDbBlockTableRecordImp::ContentsGeneration() {
  return g_blockContentsGeneration.load(std::memory_order_relaxed);
}

void QyDbBlockTableRecordImp::AdvanceContentsGeneration() {
  g_blockContentsGeneration.fetch_add(1, std::memory_order_relaxed);
}

void QyDbBlockTableRecordImp::InvalidateExtents() {
  m_extentsValid = 0;
  if (m_layoutName.IsEmpty()) g_blockContentsGeneration.fetch_add(1, std::memory_order_relaxed);
}

ErrorStatus QyDbBlockTableRecordImp::getGeomExtents(QyDbExtents& extents) {
  if (extentsCached()) {
    extents = QyDbExtents(QyGePoint3d(m_extentsMinX, m_extentsMinY, 0),
                          QyGePoint3d(m_extentsMaxX, m_extentsMaxY, 0));
    return Qycore::eOk;
  }
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (hasFlag(kFromExternalReference)) {
    NewExternalReferenceIterator(walk, true, true);
  } else {
    newIterator(walk, true, true);
  }
  if (walk == nullptr) return Qycore::eInvalidInput;
  std::unique_ptr<QyDbBlockTableRecordIterator> it(walk);
  bool any = false;
  bool throughBlocks = false;
  QyDbExtents result;
  for (; !it->done(); it->step(true, true)) {
    QyDbObjectId id;
    it->getEntityId(id);
    KvIdListDirectReadObject direct(id);
    const QyDbEntity* entity = QyDbEntity::cast(direct.GetObjectW());
    if (entity == nullptr || IsAttributeDefinition(entity) || entity->visibility() != 0) continue;
    QyDbExtents local;
    if (entity->getGeomExtents(local) != Qycore::eOk) continue;
    if (!throughBlocks) throughBlocks = IsKindOfBlockReference(entity);
    if (!any) {
      result = QyDbExtents(local.minPoint(), local.maxPoint());
      any = true;
    } else if (local.IsValid()) {
      result.addPoint(local.minPoint());
      result.addPoint(local.maxPoint());
    }
  }
  if (!any) return Qycore::eNotApplicable;
  m_extentsMinX = result.minPoint().x;
  m_extentsMinY = result.minPoint().y;
  m_extentsMaxX = result.maxPoint().x;
  m_extentsMaxY = result.maxPoint().y;
  m_extentsValid = 1;
  m_extentsThroughBlocks = throughBlocks ? 1 : 0;
  m_extentsGeneration = ContentsGeneration();
  extents = result;
  return Qycore::eOk;
}

ErrorStatus QyDbBlockTableRecordImp::dwgOutFields(QyDbDwgFiler* filer) const {
  filer->writePoint3d(m_origin);
  filer->writeString(m_comments.GetString());
  filer->writeString(m_pathName.GetString());
  filer->writeInt(m_flags);
  filer->writeString(m_layoutName.GetString());
  filer->writeInt(m_insertUnits);
  filer->writeInt(m_blockScaling);
  return Qycore::eOk;
}

ErrorStatus QyDbBlockTableRecordImp::dwgInFields(QyDbDwgFiler* filer) {
  auto readText = [filer](CString& field) { Kv::ReadFilerText(filer, field, false); };
  filer->readPoint3d(&m_origin);
  readText(m_comments);
  readText(m_pathName);
  int flags = m_flags;
  filer->readInt(&flags);
  m_flags = static_cast<uint16_t>(flags);
  readText(m_layoutName);
  filer->readInt(&m_insertUnits);
  filer->readInt(&m_blockScaling);
  return Qycore::eOk;
}

// --- Record ---

QyDbBlockTableRecord::QyDbBlockTableRecord() : m_blockImp(new QyDbBlockTableRecordImp(this)) {}
QyDbBlockTableRecord::~QyDbBlockTableRecord() { delete m_blockImp; }

ErrorStatus QyDbBlockTableRecord::appendAcDbEntity(QyDbEntity* entity) {
  QyDbObjectId id;
  return appendAcDbEntity(id, entity);
}

ErrorStatus QyDbBlockTableRecord::appendAcDbEntity(QyDbObjectId& id, QyDbEntity* entity) {
  if (imp()->hasValidRecord() && ArxThreadSwitches::Get().enableAssertWrite) {
    imp()->assertWriteEnabledImp(0);
    imp()->Notifymodified();
  }
  return m_blockImp->appendAcDbEntity(id, entity, nullptr);
}

ErrorStatus QyDbBlockTableRecord::newIterator(QyDbBlockTableRecordIterator*& iterator,
                                              bool atBeginning, bool skipErased) {
  assertReadEnabled();
  return m_blockImp->newIterator(iterator, atBeginning, skipErased);
}

QyGePoint3d QyDbBlockTableRecord::origin() const {
  assertReadEnabled();
  return m_blockImp->origin();
}
ErrorStatus QyDbBlockTableRecord::setOrigin(const QyGePoint3d& origin) {
  modifyStep();
  m_blockImp->setOrigin(origin);
  m_blockImp->InvalidateExtents();
  return Qycore::eOk;
}
ErrorStatus QyDbBlockTableRecord::comments(TCHAR*& text) const {
  assertReadEnabled();
  Kv::qyutNewString(m_blockImp->comments().GetString(), &text);
  return Qycore::eOk;
}
ErrorStatus QyDbBlockTableRecord::comments(const TCHAR*& text) const {
  assertReadEnabled();
  text = m_blockImp->comments().GetString();
  return Qycore::eOk;
}
ErrorStatus QyDbBlockTableRecord::setComments(LPCTSTR text) {
  modifyStep();
  m_blockImp->setComments(text);
  return Qycore::eOk;
}
ErrorStatus QyDbBlockTableRecord::pathName(TCHAR*& text) const {
  assertReadEnabled();
  Kv::qyutNewString(m_blockImp->pathName().GetString(), &text);
  return Qycore::eOk;
}
ErrorStatus QyDbBlockTableRecord::pathName(const TCHAR*& text) const {
  assertReadEnabled();
  text = m_blockImp->pathName().GetString();
  return Qycore::eOk;
}
ErrorStatus QyDbBlockTableRecord::setPathName(LPCTSTR text) {
  modifyStep();
  m_blockImp->setPathName(text);
  return Qycore::eOk;
}
bool QyDbBlockTableRecord::hasPreviewIcon() const {
  assertReadEnabled();
  return m_blockImp->hasPreviewIcon();
}
ErrorStatus QyDbBlockTableRecord::getPreviewIcon(QyArray<unsigned char>& icon) const {
  assertReadEnabled();
  m_blockImp->getPreviewIcon(icon);
  return Qycore::eOk;
}
ErrorStatus QyDbBlockTableRecord::setPreviewIcon(const QyArray<unsigned char>& icon) {
  modifyStep();
  m_blockImp->setPreviewIcon(icon);
  return Qycore::eOk;
}
bool QyDbBlockTableRecord::isFromExternalReference() const {
  assertReadEnabled();
  return m_blockImp->hasFlag(QyDbBlockTableRecordImp::kFromExternalReference);
}
bool QyDbBlockTableRecord::isFromOverlayReference() const {
  assertReadEnabled();
  return m_blockImp->hasFlag(QyDbBlockTableRecordImp::kFromOverlayReference);
}
bool QyDbBlockTableRecord::explodable() const {
  assertReadEnabled();
  return m_blockImp->hasFlag(QyDbBlockTableRecordImp::kExplodable);
}
ErrorStatus QyDbBlockTableRecord::setExplodable(bool on) {
  modifyStep();
  m_blockImp->setFlag(QyDbBlockTableRecordImp::kExplodable, on);
  return Qycore::eOk;
}
bool QyDbBlockTableRecord::isUnloaded() const {
  assertReadEnabled();
  return m_blockImp->hasFlag(QyDbBlockTableRecordImp::kUnloaded);
}
ErrorStatus QyDbBlockTableRecord::setIsUnloaded(bool on) {
  modifyStep();
  m_blockImp->setFlag(QyDbBlockTableRecordImp::kUnloaded, on);
  return Qycore::eOk;
}
QyDb::UnitsValue QyDbBlockTableRecord::blockInsertUnits() const {
  assertReadEnabled();
  return m_blockImp->blockInsertUnits();
}
ErrorStatus QyDbBlockTableRecord::setBlockInsertUnits(QyDb::UnitsValue units) {
  modifyStep();
  m_blockImp->setBlockInsertUnits(units);
  return Qycore::eOk;
}
QyDbBlockTableRecord::BlockScaling QyDbBlockTableRecord::blockScaling() const {
  assertReadEnabled();
  return static_cast<BlockScaling>(m_blockImp->blockScaling());
}
ErrorStatus QyDbBlockTableRecord::setBlockScaling(BlockScaling scaling) {
  modifyStep();
  m_blockImp->setBlockScaling(scaling);
  return Qycore::eOk;
}
bool QyDbBlockTableRecord::hasAttributeDefinitions() const {
  assertReadEnabled();
  return m_blockImp->hasAttributeDefinitions();
}
QyDbObjectId QyDbBlockTableRecord::getLayoutId() const {
  assertReadEnabled();
  return QyDbObjectId();
}
ErrorStatus QyDbBlockTableRecord::setLayoutId(const QyDbObjectId&) {
  modifyStep();
  return Qycore::eInvalidInput;
}

ErrorStatus QyDbBlockTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbSymbolTableRecord::dwgOutFields(filer);
  return m_blockImp->dwgOutFields(filer);
}

ErrorStatus QyDbBlockTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbSymbolTableRecord::dwgInFields(filer);
  return m_blockImp->dwgInFields(filer);
}

void QyDbBlockTableRecord::ForgetExtentsFor(const QyDbObject* object) {
  if (object != nullptr && object != this && object->imp()->ownerId() == objectId())
    m_blockImp->InvalidateExtents();
}

void QyDbBlockTableRecord::modified(const QyDbObject* object) {
  QyDbSymbolTableRecord::modified(object);
  ForgetExtentsFor(object);
}

void QyDbBlockTableRecord::erased(const QyDbObject* object, bool erasing) {
  QyDbSymbolTableRecord::erased(object, erasing);
  ForgetExtentsFor(object);
}

// --- Entity iterator ---

class QyDbBlockTableRecordIteratorImp {
 public:
  explicit QyDbBlockTableRecordIteratorImp(QyDbBlockTableRecordImp* record)
      : m_record(record), m_list(record->GetIdList()) {
    m_record->IncrementIteratorCount();
  }
  ~QyDbBlockTableRecordIteratorImp() { m_record->DecrementIteratorCount(); }
  QyDbBlockTableRecordIteratorImp(const QyDbBlockTableRecordIteratorImp&) = delete;
  QyDbBlockTableRecordIteratorImp& operator=(const QyDbBlockTableRecordIteratorImp&) = delete;

  bool done() const { return m_current == nullptr; }
  QyDbIdRecord* current() const { return m_current; }
  void start(bool atBeginning, bool skip) {
    m_current = atBeginning ? m_list->head() : Last();
    Skip(atBeginning, skip);
  }
  void step(bool forward, bool skip) {
    if (m_current == nullptr)
      m_current = forward ? m_list->head() : Last();
    else
      m_current = forward ? m_current->next : Previous(m_current);
    Skip(forward, skip);
  }
  bool seek(const QyDbObjectId& id) {
    for (m_current = m_list->head(); m_current != nullptr; m_current = m_current->next)
      if (m_current == id.record()) return true;
    return false;
  }
  QyDbBlockTableRecordImp* record() const { return m_record; }

 private:
  QyDbIdRecord* Last() const {
    QyDbIdRecord* r = m_list->head();
    while (r != nullptr && r->next != nullptr) r = r->next;
    return r;
  }
  // The record before, through its link: the head has none.
  QyDbIdRecord* Previous(QyDbIdRecord* r) const {
    if (r == m_list->head() || r->previousLink == nullptr) return nullptr;
    return reinterpret_cast<QyDbIdRecord*>(reinterpret_cast<char*>(r->previousLink) -
                                           offsetof(QyDbIdRecord, next));
  }
  void Skip(bool forward, bool skip) {
    while (skip && m_current != nullptr && m_current->has(KvIdFlag::kErased))
      m_current = forward ? m_current->next : Previous(m_current);
  }

  QyDbBlockTableRecordImp* m_record;
  KvIdList* m_list;
  QyDbIdRecord* m_current = nullptr;
};

QyDbBlockTableRecordIterator::QyDbBlockTableRecordIterator(QyDbBlockTableRecordImp* record)
    : m_imp(new QyDbBlockTableRecordIteratorImp(record)) {}
QyDbBlockTableRecordIterator::~QyDbBlockTableRecordIterator() { delete m_imp; }

void QyDbBlockTableRecordIterator::start(bool atBeginning, bool skipErased) {
  m_imp->start(atBeginning, skipErased);
}
void QyDbBlockTableRecordIterator::step(bool forward, bool skipErased) {
  m_imp->step(forward, skipErased);
}
bool QyDbBlockTableRecordIterator::done() const { return m_imp->done(); }

ErrorStatus QyDbBlockTableRecordIterator::getEntityId(QyDbObjectId& id) const {
  if (done()) return Qycore::eIteratorDone;
  id.setRecord(m_imp->current());
  return Qycore::eOk;
}

ErrorStatus QyDbBlockTableRecordIterator::getEntity(QyDbEntity*& entity, QyDb::OpenMode mode,
                                                    bool openErased) const {
  entity = nullptr;
  if (done()) return Qycore::eIteratorDone;
  QyDbObjectId id;
  id.setRecord(m_imp->current());
  return Kv::OpenObjectAs(id, mode, openErased, entity);
}

ErrorStatus QyDbBlockTableRecordIterator::seek(const QyDbObjectId& id) {
  if (id.isNull()) return Qycore::eNullObjectId;
  return m_imp->seek(id) ? Qycore::eOk : Qycore::eInvalidInput;
}

ErrorStatus QyDbBlockTableRecordIterator::seek(const QyDbEntity* entity) {
  return seek(entity != nullptr ? entity->objectId() : QyDbObjectId());
}

QyDbBlockTableRecord* QyDbBlockTableRecordIterator::blockTableRecord() const {
  return m_imp->record()->owner();
}
