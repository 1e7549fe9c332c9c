#include "cadapi/entities/QyDbProxyEntity.h"

#include <cstdlib>
#include <cstring>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewProxy() { return new QyDbProxyEntity(); }

// Used only when the class descriptor is not there to give its own number.
constexpr short kProxyClassNumber = 43;
// Binary chunks carry at most this many bytes each.
constexpr int32_t kChunk = 32767;

// Decides on both the writing and the reading side whether the content after the header is
// present, so both must ask the same question.
bool IsCopy(const QyDbDwgFiler* filer) {
  const QyDb::FilerType type = filer->filerType();
  return type == QyDb::kCopyFiler || type == QyDb::kDeepCloneFiler;
}

// Whether an entity on the layer is left out: frozen or off. The layer is read in place, so a
// layer open elsewhere stays as it is.
bool LayerHides(const QyDbObjectId& layer) {
  // An invalid layer id, or a record that is not a layer, hides nothing: the entity is then drawn.
  if (!layer.isValid()) return false;
  QyDbDirectRead read(layer);
  const auto* record = QyDbLayerTableRecord::cast(read.GetObjectW());
  return record != nullptr && (record->isFrozen() || record->isOff());
}

// One entity-data item: its type, whether it owns a text or bytes, then the value. Other
// values are filed as the three doubles that span the value, so they come back bit for bit.
void WriteItem(QyDbDwgFiler* filer, const resbuf* node) {
  // The type goes first because ReadItem needs it to allocate the node and to pick which of the
  // three value forms follows.
  filer->writeInt16(node->restype);
  if (Kv::OwnsString(node->restype)) {
    filer->writeString(node->resval.rstring != nullptr ? node->resval.rstring : _T(""));
  } else if (Kv::OwnsBuffer(node->restype)) {
    qds_binary bytes = node->resval.rbinary;
    // Changes the local copy of the struct, not the node. A missing buffer or a negative count is
    // filed as an empty chunk, so the reader still finds one.
    if (bytes.buf == nullptr || bytes.clen < 0) bytes.clen = 0;
    filer->writeBChunk(bytes);
  } else {
    for (double v : node->resval.rpoint) filer->writeDouble(v);
  }
}

resbuf* ReadItem(QyDbDwgFiler* filer) {
  int16_t restype = 0;
  filer->readInt16(&restype);
  resbuf* node = Kv::qyutNewRb(restype);
  if (Kv::OwnsString(restype)) {
    filer->readString(&node->resval.rstring);
  } else if (Kv::OwnsBuffer(restype)) {
    qds_binary bytes{0, nullptr};
    filer->readBChunk(&bytes);
    // A count without a buffer, or a negative one, becomes an empty value, so the node never
    // claims bytes it doesn't have.
    if (bytes.clen < 0 || (bytes.clen > 0 && bytes.buf == nullptr)) {
      std::free(bytes.buf);
      bytes = qds_binary{0, nullptr};
    }
    // The node takes over the buffer that was read, so it is not freed here.
    node->resval.rbinary = bytes;
  } else {
    for (double& v : node->resval.rpoint) filer->readDouble(&v);
  }
  return node;
}
}  // namespace

// --- Implementation ---

QyDbProxyEntityImp::QyDbProxyEntityImp(QyDbProxyEntity* owner) : m_owner(owner) {
  const QyRxClass* cls = QyDbProxyEntity::desc();
  m_proxyClassName = cls != nullptr ? CString(cls->name()) : CString(_T("QyDbProxyEntity"));
  m_proxyClassNumber = cls != nullptr ? cls->GetFileId() : kProxyClassNumber;
}

QyDbProxyEntityImp::~QyDbProxyEntityImp() {
  qyutRelRb(m_entData);
  m_entData = nullptr;
  if constexpr (!kv::kServerFamily) ReleaseDwgClass();
  ReleaseData();
  qyutRelRb(m_entGet);
  m_entGet = nullptr;
}

// Uses std::free, so a block handed to SetKvCustomEntityData must come from malloc or its kin, not
// from new.
void QyDbProxyEntityImp::ReleaseData() {
  std::free(m_data);
  m_data = nullptr;
  m_length = 0;
}

// The Kv:: prefix matters: without it the name would find this member again and the call would
// recurse.
int QyDbProxyEntityImp::qyutRelRb(resbuf* chain) { return Kv::qyutRelRb(chain); }

// Works only while the proxy itself is in a database. The id is listed only after the add
// succeeded, so a failed add leaves the list as it was.
ErrorStatus QyDbProxyEntityImp::AddEnt(QyDbEntity* entity) {
  QyDbDatabase* db = m_owner->database();
  if (db == nullptr) return Qycore::eNoDatabase;
  QyDbObjectId id;
  const ErrorStatus status = db->addQyDbObject(id, entity, true);
  if (status != Qycore::eOk) return status;
  entity->setOwnerId(m_owner->objectId());
  m_ids.push_back(id);
  return Qycore::eOk;
}

void QyDbProxyEntityImp::GetEnttityIds(std::list<QyDbObjectId>& ids) const { ids = m_ids; }

// Takes ownership of the chain and releases the one held before. Passing the chain already held
// does nothing, as releasing it first would leave a dangling pointer.
void QyDbProxyEntityImp::SetEntData(resbuf* list) {
  if (list == m_entData) return;
  qyutRelRb(m_entData);
  m_entData = list;
}

// The lists are copied, but the data pointer is the block held here. The caller must not free it,
// and it goes stale once the block is replaced or the proxy is destroyed.
ErrorStatus QyDbProxyEntityImp::GetKvCustomEntityData(std::vector<QyDbHandle>& handles,
                                                      std::list<QyDbObjectId>& ids, void*& data,
                                                      int32_t& length) const {
  handles = m_handles;
  ids = m_ids;
  data = m_data;
  length = m_length;
  return Qycore::eOk;
}

// Takes ownership of the block. The pointer obtained from GetKvCustomEntityData may be passed
// back, since the same block is not freed. A null block forces the length to 0 whatever was
// passed.
ErrorStatus QyDbProxyEntityImp::SetKvCustomEntityData(const std::vector<QyDbHandle>& handles,
                                                      const std::list<QyDbObjectId>& ids,
                                                      void* data, int32_t length) {
  m_kind = kCustomEntity;
  m_handles = handles;
  // The block held before would otherwise be lost.
  if (data != m_data) std::free(m_data);
  m_data = data;
  m_length = data != nullptr ? length : 0;
  if (&ids != &m_ids) m_ids = ids;
  OwnSubEntities();
  return Qycore::eOk;
}

ErrorStatus QyDbProxyEntityImp::SetKvSystemEntityData() {
  m_kind = kSystemEntity;
  return Qycore::eOk;
}

void QyDbProxyEntityImp::GetProxyClass(CString& name, short& number) const {
  name = m_proxyClassName;
  number = m_proxyClassNumber;
}

void QyDbProxyEntityImp::SetProxyClass(const CString& name, short number) {
  m_proxyClassName = name;
  m_proxyClassNumber = number;
}

// Reaches sub-entities through their id records without opening them; an id whose record holds no
// object at the moment is passed over and keeps its owner.
void QyDbProxyEntityImp::OwnSubEntities() const {
  const QyDbObjectId self = m_owner->objectId();
  for (const QyDbObjectId& id : m_ids) {
    if (!id.isValid() || id.record()->object == nullptr) continue;
    id.record()->object->setOwnerId(self);
  }
}

// The order is the name (not in the server family), handle count and handles, block length and
// chunks, then item count and items. Each count precedes its entries so that the reader can check
// it first.
ErrorStatus QyDbProxyEntityImp::dwgOutCopyFields(QyDbDwgFiler* filer) const {
  if constexpr (!kv::kServerFamily) filer->writeString(m_dxfName.GetString());
  filer->writeLong(static_cast<int32_t>(m_handles.size()));
  for (const QyDbHandle& handle : m_handles) {
    filer->writeUInt32(handle.low());
    filer->writeUInt32(handle.high());
  }
  const int32_t length = m_data != nullptr ? m_length : 0;
  filer->writeLong(length);
  // A block of 70,000 bytes goes out as chunks of 32,767, 32,767 and 4,466. The limit also keeps
  // each part within the short that holds the chunk's length.
  for (int32_t at = 0; at < length; at += kChunk) {
    const int32_t part = length - at < kChunk ? length - at : kChunk;
    qds_binary chunk{static_cast<short>(part), static_cast<char*>(m_data) + at};
    filer->writeBChunk(chunk);
  }
  int32_t count = 0;
  for (const resbuf* r = m_entData; r != nullptr; r = r->rbnext) ++count;
  filer->writeLong(count);
  for (const resbuf* r = m_entData; r != nullptr; r = r->rbnext) WriteItem(filer, r);
  return filer->filerStatus();
}

// Reads everything into locals and replaces the members only at the end, so input refused on the
// way leaves the handles, block and chain as they were.
ErrorStatus QyDbProxyEntityImp::dwgInCopyFields(QyDbDwgFiler* filer) {
  CString dxfName;
  if constexpr (!kv::kServerFamily) Kv::ReadFilerText(filer, dxfName, true);
  int32_t count = 0;
  filer->readLong(&count);
  if (!KvFiled::CountFits(filer, count, kMaxItems)) return Qycore::eInvalidInput;
  std::vector<QyDbHandle> handles;
  for (int32_t i = 0; i < count; ++i) {
    if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
    uint32_t low = 0, high = 0;
    filer->readUInt32(&low);
    filer->readUInt32(&high);
    handles.emplace_back(low, high);
  }
  int32_t length = 0;
  filer->readLong(&length);
  // The division rounds up to the number of chunks to expect: 32,767 bytes give 1, 32,768 give 2
  // and 70,000 give 3.
  if (length < 0 || length > kMaxDataLength ||
      !KvFiled::CountFits(filer, (length + kChunk - 1) / kChunk, kMaxDataLength))
    return Qycore::eInvalidInput;
  void* data = length > 0 ? std::malloc(static_cast<size_t>(length)) : nullptr;
  if (length > 0 && data == nullptr) return Qycore::eInvalidInput;
  for (int32_t at = 0; at < length;) {
    qds_binary chunk{0, nullptr};
    if (!KvFiled::RunDry(filer)) filer->readBChunk(&chunk);
    const int32_t part = length - at < kChunk ? length - at : kChunk;
    // Each chunk must have exactly the size the writer would have given it. A shorter one would
    // leave part of the block unfilled, and a longer one doesn't match the filed length.
    const bool fits = chunk.buf != nullptr && chunk.clen == part;
    if (fits) std::memcpy(static_cast<char*>(data) + at, chunk.buf, static_cast<size_t>(part));
    // The chunk's buffer is freed on both paths, as its bytes have been copied by now or are
    // refused.
    std::free(chunk.buf);
    if (!fits) {
      std::free(data);
      return Qycore::eInvalidInput;
    }
    at += part;
  }
  filer->readLong(&count);
  resbuf* chain = nullptr;
  // Points at the link to fill next, which keeps the items in filed order and needs no special
  // case for the first.
  resbuf** tail = &chain;
  bool sound = KvFiled::CountFits(filer, count, kMaxItems);
  for (int32_t i = 0; sound && i < count; ++i) {
    if (KvFiled::RunDry(filer)) {
      sound = false;
      break;
    }
    *tail = ReadItem(filer);
    tail = &(*tail)->rbnext;
  }
  // Nothing has been handed to the members yet, so the block and the partly built chain must both
  // be released here.
  if (!sound) {
    std::free(data);
    qyutRelRb(chain);
    return Qycore::eInvalidInput;
  }
  if constexpr (!kv::kServerFamily) m_dxfName = dxfName;
  m_handles.swap(handles);
  std::free(m_data);
  m_data = data;
  m_length = length;
  SetEntData(chain);
  return filer->filerStatus();
}

// --- Entity ---

QYRX_DEFINE_MEMBERS(QyDbProxyEntity, QyDbEntity, &NewProxy)

QyDbProxyEntity::QyDbProxyEntity() : m_imp(new QyDbProxyEntityImp(this)) {}

QyDbProxyEntity::~QyDbProxyEntity() { delete m_imp; }

// Traits are set anew before each sub-entity, so one doesn't draw with those of the one before.
// Without a traits object the parts are still drawn.
bool QyDbProxyEntity::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  auto* draw = QyGiWorldDrawImp::cast(worldDraw);
  QyGiSubEntityTraitsImp* traits = draw != nullptr ? draw->subEntityTraitsImp() : nullptr;
  for (const QyDbObjectId& id : m_imp->ids()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (LayerHides(entity->layerId())) continue;
    if (traits != nullptr) traits->setEntityTraits(entity.object(), true);
    entity->worldDraw(worldDraw);
  }
  return true;
}

// The x and y range is kept in the implementation object, and the flag on the id record tells
// whether it holds. A proxy without a record computes its box on every call.
ErrorStatus QyDbProxyEntity::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbIdRecord* record = objectId().record();
  QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  if (record != nullptr && record->has(KvIdFlag::kExtentsValid)) {
    lo.x = m_imp->m_minX;
    lo.y = m_imp->m_minY;
    hi.x = m_imp->m_maxX;
    hi.y = m_imp->m_maxY;
    return extents.set(lo, hi);
  }
  if (m_imp->ids().empty()) return Qycore::eNotApplicable;
  QyDbExtents box;
  bool found = false;
  for (const QyDbObjectId& id : m_imp->ids()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbExtents one;
    if (entity->getGeomExtents(one) != Qycore::eOk) continue;
    // The first box is copied rather than added, so the initial state of the empty box never
    // enters the result.
    if (found) {
      box.addExt(one);
    } else {
      box = one;
      found = true;
    }
  }
  // With no usable part the flag stays unset and the caller's box untouched, so a later call tries
  // again.
  if (!found) return Qycore::eNotApplicable;
  m_imp->m_minX = box.minPoint().x;
  m_imp->m_minY = box.minPoint().y;
  m_imp->m_maxX = box.maxPoint().x;
  m_imp->m_maxY = box.maxPoint().y;
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  extents = box;
  return Qycore::eOk;
}

CString QyDbProxyEntity::originalClassName() const {
  assertReadEnabled();
  return m_imp->originalClassName();
}

// Hands out the live std::list of ids, not a copy, so edits through the pointer change the proxy
// directly. Kinds other than kDwgProxy get null.
void* QyDbProxyEntity::GetInnerListId() const {
  if (m_imp->kind() != QyDbProxyEntityImp::kDwgProxy) return nullptr;
  return &m_imp->ids();
}

// The pointer must be to a std::list of QyDbObjectId, as the cast can't check it. Given the
// proxy's own list, edited in place, it skips the copy but still sets the owner of the parts.
void QyDbProxyEntity::SetInnerListId(void* list) {
  if (m_imp->kind() != QyDbProxyEntityImp::kDwgProxy || list == nullptr) return;
  auto* ids = static_cast<std::list<QyDbObjectId>*>(list);
  if (ids != &m_imp->ids()) m_imp->ids() = *ids;
  m_imp->OwnSubEntities();
}

ErrorStatus QyDbProxyEntity::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const bool dwgProxy = m_imp->kind() == QyDbProxyEntityImp::kDwgProxy;
  if constexpr (kv::kServerFamily) {
    filer->writeInt16(static_cast<int16_t>(m_imp->kind()));
    if (dwgProxy) filer->writeString(m_imp->originalClassName().GetString());
  } else {
    filer->writeInt(m_imp->kind());
    if (dwgProxy) {
      filer->writeString(m_imp->originalClassName().GetString());
      filer->writeString(m_imp->OdDescription().GetString());
    }
  }
  // Other filers get only the base fields, the kind and, for a DWG proxy, its names; ids, handles,
  // block and chain are left out.
  if (!IsCopy(filer)) return filer->filerStatus();
  if constexpr (!kv::kServerFamily) {
    // 32 bits wide: a 16-bit count would lose the ids of a proxy with more than 32,767 parts.
    filer->writeLong(static_cast<int32_t>(m_imp->ids().size()));
    for (const QyDbObjectId& id : m_imp->ids()) filer->writeHardOwnershipId(id);
  }
  return m_imp->dwgOutCopyFields(filer);
}

// The kind is read in the width the same family writes: 16 bits for the server family, an int
// otherwise.
ErrorStatus QyDbProxyEntity::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  int kind = QyDbProxyEntityImp::kDwgProxy;
  if constexpr (kv::kServerFamily) {
    int16_t narrow = 0;
    filer->readInt16(&narrow);
    kind = narrow;
  } else {
    filer->readInt(&kind);
  }
  // The kind is kept as filed; the names follow only for a DWG proxy.
  m_imp->SetKind(static_cast<QyDbProxyEntityImp::ProxyType>(kind));
  if (kind == QyDbProxyEntityImp::kDwgProxy) {
    CString text = m_imp->originalClassName();
    Kv::ReadFilerText(filer, text, false);
    m_imp->setOdOriginalClassName(text);
    if constexpr (!kv::kServerFamily) {
      text = m_imp->OdDescription();
      Kv::ReadFilerText(filer, text, false);
      m_imp->setOdDescription(text);
    }
  }
  if (!IsCopy(filer)) return filer->filerStatus();
  if constexpr (!kv::kServerFamily) {
    int32_t count = 0;
    filer->readLong(&count);
    if (!KvFiled::CountFits(filer, count, QyDbProxyEntityImp::kMaxItems))
      return Qycore::eInvalidInput;
    std::list<QyDbObjectId> ids;
    for (int32_t i = 0; i < count; ++i) {
      if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
      QyDbHardOwnershipId id;
      filer->readHardOwnershipId(&id);
      ids.push_back(id);
    }
    // Swapped in only once the whole list was read, so a refused count or a filer that runs dry
    // leaves the ids unchanged.
    m_imp->ids().swap(ids);
  }
  return m_imp->dwgInCopyFields(filer);
}
