/*
 * Keeps the compound document and header values of an OLE object inside an entity and passes them
 * between callers and drawing filers without interpreting them. The accessors check read or write
 * access and then work on the QyDbOle2FrameImp behind m_frameImp. Changes of the document block go
 * through Adopt, which frees the old block and maintains a process-wide, mutex-guarded set of the
 * blocks that frames own. SetInnerAryBinData consults that set to choose between taking a block
 * over and copying it. dwgOutFields and dwgInFields must handle the same fields in the same order.
 */
#include "cadapi/picture/QyDbOle2Frame.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxObject.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewOle2Frame() { return new QyDbOle2Frame(); }

// The document blocks that frames own. A block handed out by GetInnerAryBinData stays its
// frame's; whoever is given it again must copy it, or both would free it.
std::mutex g_ownedLock;
// A function-local static is built on first use, so a frame created while other static objects are
// still being initialised finds the set ready. Callers must hold g_ownedLock.
std::set<const void*>& Owned() {
  static std::set<const void*> owned;
  return owned;
}

// Matches the start address of a block only, not a pointer into its middle. It takes g_ownedLock
// itself, and std::mutex is not recursive, so it must not be called from code that already holds
// the lock, such as Adopt.
bool IsOwned(const void* block) {
  std::lock_guard<std::mutex> lock(g_ownedLock);
  return Owned().count(block) != 0;
}

// Returns null both when there is nothing to copy and when the allocation fails, so callers derive
// the size from the result: a null copy goes with size 0.
unsigned char* CopyOf(const void* bytes, int32_t size) {
  if (bytes == nullptr || size <= 0) return nullptr;
  auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
  if (copy != nullptr) std::memcpy(copy, bytes, static_cast<size_t>(size));
  return copy;
}
}  // namespace

void* QyDbOle2FrameImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
// The pool takes the size back on release. As the destructor is virtual, the size passed here is
// that of the object really created, even if a derived one is deleted through this type.
void QyDbOle2FrameImp::operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }

QyDbOle2FrameImp::~QyDbOle2FrameImp() { Adopt(nullptr, 0); }

// Ownership of bytes passes to the frame in every case. The block must come from malloc and must
// not be the one the frame already holds, because that one is freed first.
void QyDbOle2FrameImp::Adopt(unsigned char* bytes, int32_t size) {
  std::lock_guard<std::mutex> lock(g_ownedLock);
  if (m_document != nullptr) {
    // The address leaves the set under the same lock as the free. malloc may hand the address out
    // again at once, and a stale entry would make a stranger's block look owned.
    Owned().erase(m_document);
    std::free(m_document);
  }
  m_document = size > 0 ? bytes : nullptr;
  // A null block forces the size to 0, so the pair stays consistent: Adopt(nullptr, 500) stores no
  // document and size 0.
  m_documentSize = m_document != nullptr ? size : 0;
  if (m_document != nullptr) Owned().insert(m_document);
  // A block that came with no usable size is not stored, yet it was handed over, so it is freed
  // here rather than leaked.
  if (size <= 0 && bytes != nullptr) std::free(bytes);
}

QYRX_DEFINE_MEMBERS(QyDbOle2Frame, QyDbEntity, &NewOle2Frame)

QyDbOle2Frame::QyDbOle2Frame() : m_frameImp(new QyDbOle2FrameImp()) {}
QyDbOle2Frame::~QyDbOle2Frame() { delete m_frameImp; }

void QyDbOle2Frame::position(QyRectangle3d& rectangle) const {
  assertReadEnabled();
  rectangle = m_frameImp->m_position;
}
// Here as in the other setters, AssertWrite comes before the field is touched. The rectangle, the
// document and the draw aspect are reported as graphics changes, the texts, types and other header
// values as property changes.
void QyDbOle2Frame::setPosition(const QyRectangle3d& rectangle) {
  AssertWrite(ChangeKind::kGraphics);
  m_frameImp->m_position = rectangle;
}
// The pointer refers to the frame's own string, so it must not be used after the text is set again
// or the frame is deleted. The link name and link path getters work the same way.
const TCHAR* QyDbOle2Frame::getUserType() const {
  assertReadEnabled();
  return m_frameImp->m_userType.GetString();
}
void QyDbOle2Frame::setUserType(const TCHAR* text) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_userType = text != nullptr ? text : _T("");
}
QyDbOle2Frame::Type QyDbOle2Frame::getType() const {
  assertReadEnabled();
  // The stored number is an int32_t that dwgInFields takes from the filer as it is, so a value
  // outside the enumerators can come back here. The other enum getters cast in the same way.
  return static_cast<Type>(m_frameImp->m_type);
}
void QyDbOle2Frame::setType(Type type) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_type = type;
}
const TCHAR* QyDbOle2Frame::getLinkName() const {
  assertReadEnabled();
  return m_frameImp->m_linkName.GetString();
}
void QyDbOle2Frame::setLinkName(const TCHAR* text) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_linkName = text != nullptr ? text : _T("");
}
const TCHAR* QyDbOle2Frame::getLinkPath() const {
  assertReadEnabled();
  return m_frameImp->m_linkPath.GetString();
}
void QyDbOle2Frame::setLinkPath(const TCHAR* text) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_linkPath = text != nullptr ? text : _T("");
}
QyDbOle2Frame::PlotQuality QyDbOle2Frame::outputQuality() const {
  assertReadEnabled();
  return static_cast<PlotQuality>(m_frameImp->m_outputQuality);
}
void QyDbOle2Frame::setOutputQuality(PlotQuality quality) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_outputQuality = quality;
}
void QyDbOle2Frame::getCompoundDocument(unsigned char** bytes, int32_t* size) const {
  assertReadEnabled();
  unsigned char* copy = CopyOf(m_frameImp->m_document, m_frameImp->m_documentSize);
  if (bytes != nullptr) {
    *bytes = copy;
  } else {
    // The copy is made even when the caller asks for the size alone, and is then freed here, since
    // nobody else would own it.
    std::free(copy);
  }
  // The size follows the copy, not the stored document: if the allocation failed, the caller gets
  // null and 0 together.
  if (size != nullptr) *size = copy != nullptr ? m_frameImp->m_documentSize : 0;
}
void QyDbOle2Frame::setCompoundDocument(const unsigned char* bytes, int32_t size) {
  AssertWrite(ChangeKind::kGraphics);
  // The copy is taken before Adopt frees the old document, so bytes may point into the block this
  // frame holds now.
  unsigned char* copy = CopyOf(bytes, size);
  m_frameImp->Adopt(copy, copy != nullptr ? size : 0);
}
QyDbOle2Frame::DvAspect QyDbOle2Frame::drawAspect() const {
  assertReadEnabled();
  return static_cast<DvAspect>(m_frameImp->m_drawAspect);
}
void QyDbOle2Frame::setDrawAspect(DvAspect aspect) {
  AssertWrite(ChangeKind::kGraphics);
  m_frameImp->m_drawAspect = aspect;
}
bool QyDbOle2Frame::monikerAssigned() const {
  assertReadEnabled();
  return m_frameImp->m_monikerAssigned;
}
void QyDbOle2Frame::setMonikerAssigned(bool on) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_monikerAssigned = on;
}
uint32_t QyDbOle2Frame::itemId() const {
  assertReadEnabled();
  return m_frameImp->m_itemId;
}
void QyDbOle2Frame::setItemId(uint32_t id) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_itemId = id;
}
QyDbOle2Frame::DvAspect QyDbOle2Frame::adviseType() const {
  assertReadEnabled();
  return static_cast<DvAspect>(m_frameImp->m_adviseType);
}
void QyDbOle2Frame::setAdviseType(DvAspect aspect) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_adviseType = aspect;
}
int32_t QyDbOle2Frame::unhandled_unknown0() const {
  assertReadEnabled();
  return m_frameImp->m_unknown0;
}
uint8_t QyDbOle2Frame::unhandled_unknown1() const {
  assertReadEnabled();
  return m_frameImp->m_unknown1;
}
uint8_t QyDbOle2Frame::unhandled_unknown2() const {
  assertReadEnabled();
  return m_frameImp->m_unknown2;
}
void QyDbOle2Frame::unhandled_setUnknown(int32_t unknown0, uint8_t unknown1, uint8_t unknown2) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_unknown0 = unknown0;
  m_frameImp->m_unknown1 = unknown1;
  m_frameImp->m_unknown2 = unknown2;
}
uint16_t QyDbOle2Frame::unhandled_himetricWidth() const {
  assertReadEnabled();
  return m_frameImp->m_himetricWidth;
}
uint16_t QyDbOle2Frame::unhandled_himetricHeight() const {
  assertReadEnabled();
  return m_frameImp->m_himetricHeight;
}
void QyDbOle2Frame::unhandled_setHimetricSize(uint16_t width, uint16_t height) {
  AssertWrite(ChangeKind::kProperty);
  m_frameImp->m_himetricWidth = width;
  m_frameImp->m_himetricHeight = height;
}

// Loading an object of another program needs that program, which this platform never has:
// the load fails as it does on a machine without it. The document is kept, so that the
// drawing still carries the object when it is saved.
bool QyDbOle2Frame::worldDraw(QyGiWorldDraw*) {
  assertReadEnabled();
  return true;
}

KvInnerBinDataArray* QyDbOle2Frame::GetInnerAryBinData() const {
  assertReadEnabled();
  if (m_frameImp->m_document == nullptr || m_frameImp->m_documentSize <= 0) return nullptr;
  auto* items = new KvInnerBinDataArray();
  // The pair carries the frame's pointer itself, so it becomes invalid as soon as the document is
  // replaced or the frame is deleted.
  items->append(KvInnerBinData{m_frameImp->m_document, m_frameImp->m_documentSize});
  return items;
}

// After the call the caller must not use or free blocks it passed in that no frame owned before:
// the first now belongs to this frame or is gone, and the others are freed.
void QyDbOle2Frame::SetInnerAryBinData(KvInnerBinDataArray* items) {
  AssertWrite(ChangeKind::kGraphics);
  unsigned char* block = nullptr;
  int32_t size = 0;
  if (items != nullptr && !items->isEmpty()) {
    const KvInnerBinData& first = (*items)[0];
    size = first.length;
    if (first.data != nullptr && size > 0) {
      // Handing the result of GetInnerAryBinData back to the same frame also takes the copying
      // branch, and the copy exists before Adopt frees the original.
      block =
          IsOwned(first.data) ? CopyOf(first.data, size) : static_cast<unsigned char*>(first.data);
    } else if (first.data != nullptr && !IsOwned(first.data)) {
      std::free(first.data);
    }
    for (int i = 1; i < items->length(); ++i)
      if ((*items)[i].data != nullptr && !IsOwned((*items)[i].data)) std::free((*items)[i].data);
  }
  m_frameImp->Adopt(block, block != nullptr ? size : 0);
}

ErrorStatus QyDbOle2Frame::dwgOutFields(QyDbDwgFiler* filer) const {
  ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbOle2FrameImp& f = *m_frameImp;
  filer->writeInt32(f.m_unknown0);
  filer->writeUInt8(f.m_unknown1);
  filer->writeUInt8(f.m_unknown2);
  filer->writeUInt16(f.m_himetricWidth);
  filer->writeUInt16(f.m_himetricHeight);
  filer->writePoint3d(f.m_position.lowRight);
  filer->writePoint3d(f.m_position.lowLeft);
  filer->writePoint3d(f.m_position.upLeft);
  filer->writePoint3d(f.m_position.upRight);
  filer->writeString(f.m_userType.GetString());
  filer->writeInt32(f.m_type);
  filer->writeString(f.m_linkName.GetString());
  filer->writeString(f.m_linkPath.GetString());
  filer->writeInt32(f.m_outputQuality);
  // A filer of type 0 gets neither counts nor chunks. The reader makes the same test, and both
  // must change together or the aspects that follow would be read from the wrong place.
  if (static_cast<int>(filer->filerType()) != 0) {
    const int32_t size = f.m_document != nullptr ? f.m_documentSize : 0;
    // Rounds up: 70000 bytes give (70000 + 32765) / 32766 = 3 chunks of 32766, 32766 and 4468
    // bytes, and size 0 gives none.
    const int32_t chunks = (size + kChunkBytes - 1) / kChunkBytes;
    filer->writeLong(chunks);
    filer->writeLong(size);
    for (int32_t i = 0; i < chunks; ++i) {
      const int32_t at = i * kChunkBytes;
      qds_binary chunk;
      // The length field is a short, so kChunkBytes may not grow beyond 32767.
      chunk.clen = static_cast<short>(size - at < kChunkBytes ? size - at : kChunkBytes);
      chunk.buf = reinterpret_cast<char*>(f.m_document + at);
      filer->writeBChunk(chunk);
    }
  }
  filer->writeInt32(f.m_drawAspect);
  filer->writeBool(f.m_monikerAssigned);
  filer->writeUInt32(f.m_itemId);
  filer->writeInt32(f.m_adviseType);
  return filer->filerStatus();
}

ErrorStatus QyDbOle2Frame::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbOle2FrameImp& f = *m_frameImp;
  filer->readInt32(&f.m_unknown0);
  filer->readUInt8(&f.m_unknown1);
  filer->readUInt8(&f.m_unknown2);
  filer->readUInt16(&f.m_himetricWidth);
  filer->readUInt16(&f.m_himetricHeight);
  filer->readPoint3d(&f.m_position.lowRight);
  filer->readPoint3d(&f.m_position.lowLeft);
  filer->readPoint3d(&f.m_position.upLeft);
  filer->readPoint3d(&f.m_position.upRight);
  Kv::ReadFilerText(filer, f.m_userType, false);
  filer->readInt32(&f.m_type);
  Kv::ReadFilerText(filer, f.m_linkName, false);
  Kv::ReadFilerText(filer, f.m_linkPath, false);
  filer->readInt32(&f.m_outputQuality);
  // The old document goes before the new one is checked, so each failure below leaves the frame
  // without a document.
  f.Adopt(nullptr, 0);
  if (static_cast<int>(filer->filerType()) != 0) {
    int32_t chunks = 0, size = 0;
    filer->readLong(&chunks);
    filer->readLong(&size);
    // The size must be what the chunks carry, and the chunks must be there to read.
    const int64_t expected = (static_cast<int64_t>(size) + kChunkBytes - 1) / kChunkBytes;
    // The rounding is done in 64 bits so that a huge size cannot overflow before it is checked. A
    // size of -5 would also round to 0 chunks, hence the separate test for negatives. The last
    // argument comes to 32771, the chunk count of a document of exactly kMaxDocumentBytes.
    if (size < 0 || size > kMaxDocumentBytes || chunks != expected ||
        !KvFiled::CountFits(filer, chunks, kMaxDocumentBytes / kChunkBytes + 1))
      return Qycore::eInvalidInput;
    unsigned char* block =
        size > 0 ? static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size))) : nullptr;
    int32_t filled = 0;
    // If the allocation failed, the chunks are still read and released, so the fields behind them
    // are read from the right place and the frame ends without a document.
    for (int32_t i = 0; i < chunks; ++i) {
      if (KvFiled::RunDry(filer)) {
        std::free(block);
        return Qycore::eInvalidInput;
      }
      qds_binary chunk{0, nullptr};
      filer->readBChunk(&chunk);
      // A chunk longer than the space left is not copied. The total then falls short of the size,
      // and the check after the loop rejects the document.
      if (block != nullptr && chunk.buf != nullptr && chunk.clen > 0 &&
          chunk.clen <= size - filled) {
        std::memcpy(block + filled, chunk.buf, static_cast<size_t>(chunk.clen));
        filled += chunk.clen;
      }
      std::free(chunk.buf);
    }
    if (block != nullptr && filled != size) {
      // Chunks that do not add up to the stated size leave no document rather than a block
      // with a tail of uninitialised bytes.
      std::free(block);
      return Qycore::eInvalidInput;
    }
    f.Adopt(block, size);
  }
  filer->readInt32(&f.m_drawAspect);
  filer->readBool(&f.m_monikerAssigned);
  filer->readUInt32(&f.m_itemId);
  filer->readInt32(&f.m_adviseType);
  return filer->filerStatus();
}
