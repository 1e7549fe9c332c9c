/*
 * Keeps filed values as a linked chain of typed nodes in memory: a write inserts a node behind the
 * cursor, and a read takes the next node if its type is the one asked for. Both use the same
 * cursor, so what was written has to be rewound before it can be read back. A value read that
 * finds no match still answers eOk and leaves the cursor where it was, so a reader notices trouble
 * only through the end of the chain or by checking the counts it reads. The extended-data
 * functions and the Kv helpers build on these reads and writes and add such checks.
 */
#include "cadapi/runtime/QyDbDwgFiler.h"

#include <cstdlib>
#include <cstring>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/win/KvFamily.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
// Several kinds of value share a code: bytes, bools and 16-bit integers use kShortCode, 32-bit
// integers and colours kLongCode, points, vectors and scales kPointCode. A mix-up inside one group
// is therefore not noticed by the read.
constexpr short kPointCode = 1010;
constexpr short kShortCode = 1070;
constexpr short kLongCode = 1071;
constexpr short kRealCode = 1040;
constexpr short kStringCode = 1000;
constexpr short kChunkCode = 310;
// The colour value a read gives when no colour item is there.
constexpr uint32_t kDefaultColor = 0x03FFFFFFu;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbDwgFiler, QyRxObject, nullptr)

QyDbDwgFilerImp::QyDbDwgFilerImp(QyDb::FilerType type, QyDb::QyDbKvEntityVersion version)
    : cursor(&head),
      cloneCursor(&head),
      m_type(type),
      m_version(version)
#ifdef KV_SERVER_FAMILY
      ,
      m_fileVersion(version)
#endif
{
  // head is a node that carries no value. A cursor standing on it is in front of the first item,
  // and its zeroed rbnext makes the chain empty.
  std::memset(static_cast<void*>(&head), 0, sizeof(head));
  head.restype = KvRb::kShort;
}

// Releases from the first real node on; head is a member of this object and must not be released
// with them. Items taken out by TakeItems() are no longer linked here.
QyDbDwgFilerImp::~QyDbDwgFilerImp() { Kv::qyutRelRb(head.rbnext); }

void* QyDbDwgFilerImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
// The pool wants the block's size back, hence the sized form of delete.
void QyDbDwgFilerImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

QyDbDwgFiler::QyDbDwgFiler() : QyDbDwgFiler(QyDb::kFileFiler, QyDb::kCurrentEntityVersion) {}
QyDbDwgFiler::QyDbDwgFiler(QyDb::FilerType type, QyDb::QyDbKvEntityVersion version)
    : m_imp(new QyDbDwgFilerImp(type, version)) {}
QyDbDwgFiler::~QyDbDwgFiler() { delete m_imp; }

QyDb::FilerType QyDbDwgFiler::filerType() const { return m_imp->filerType(); }

// Steps onto the next node only if its type matches. On a mismatch the cursor stays, so the same
// node is offered to the next read: with a 16-bit item next, readDouble gives 0.0 and a following
// readInt16 still gets the item. ranOut records only that the chain had ended, not that the kind
// was wrong.
resbuf* QyDbDwgFiler::NextOf(int restype) {
  resbuf* next = m_imp->cursor->rbnext;
  if (next == nullptr) m_imp->ranOut = true;
  if (next == nullptr || next->restype != restype) return nullptr;
  m_imp->cursor = next;
  return next;
}

// Inserts behind the cursor, which is the end only if the cursor stands there. With items A and B
// and the cursor on A, the chain becomes A, new, B; nothing is overwritten and the next read is
// offered B.
resbuf* QyDbDwgFiler::Append(int restype) {
  resbuf* node = Kv::qyutNewRb(restype);
  node->rbnext = m_imp->cursor->rbnext;
  m_imp->cursor->rbnext = node;
  m_imp->cursor = node;
  return node;
}

// Hands the chain to the caller, who then owns it. It is unlinked from head so that the destructor
// does not release it, and the cursors go back to head because the nodes may soon be gone.
resbuf* QyDbDwgFiler::TakeItems() {
  resbuf* items = m_imp->head.rbnext;
  m_imp->head.rbnext = nullptr;
  Rewind();
  return items;
}

void QyDbDwgFiler::Rewind() {
  m_imp->cursor = m_imp->cloneCursor = &m_imp->head;
  // Clears the mark left by an earlier read past the end, so that a new pass starts fresh.
  m_imp->ranOut = false;
}

// Positions count items, not bytes, and 0 is in front of the first one. Method 0 counts from the
// start, 1 from the cursor, 2 from the end; another method goes to the start. With five items,
// seek(-2, 2) lands on the third and leaves two to read. The sums are 64 bits wide, so a large
// offset cannot overflow before it is clamped.
ErrorStatus QyDbDwgFiler::seek(int32_t offset, int method) {
  const int64_t n = tell();
  int64_t target = 0;
  if (method == 0) {
    target = offset;
  } else if (method == 1) {
    int64_t position = 0;
    for (const resbuf* r = &m_imp->head; r != m_imp->cursor && r != nullptr; r = r->rbnext)
      ++position;
    target = position + offset;
  } else if (method == 2) {
    target = n + offset;
  }
  if (target > n) target = n;
  if (target < 0) target = 0;
  m_imp->cursor = &m_imp->head;
  // The target is at most the number of items, so this walk cannot step off the chain.
  for (int64_t i = 0; i < target; ++i) m_imp->cursor = m_imp->cursor->rbnext;
  return eOk;
}

bool QyDbDwgFiler::isEnd() const { return m_imp->cursor->rbnext == nullptr; }

// Walks the rest of the chain, so the cost grows with its length; loops should take the value
// once.
int64_t QyDbDwgFiler::itemsLeft() const {
  int64_t n = 0;
  for (const resbuf* r = m_imp->cursor->rbnext; r != nullptr; r = r->rbnext) ++n;
  return n;
}

// With the cursor on the last node isEnd() is true and later reads find nothing. Readers use this
// to give up on data whose counts make no sense.
void QyDbDwgFiler::endData() {
  while (m_imp->cursor->rbnext != nullptr) m_imp->cursor = m_imp->cursor->rbnext;
}

// Counts the items of the whole chain, wherever the cursor is; seek() uses the result as its upper
// limit.
int32_t QyDbDwgFiler::tell() const {
  int32_t n = 0;
  for (const resbuf* r = m_imp->head.rbnext; r != nullptr; r = r->rbnext) ++n;
  return n;
}

// --- Three and two doubles ---
namespace {
// Needs members x, y and z, which is why writeScale3d, with sx, sy and sz, fills its node itself.
template <class T>
void Put3(resbuf* node, const T& v) {
  node->resval.rpoint[0] = v.x;
  node->resval.rpoint[1] = v.y;
  node->resval.rpoint[2] = v.z;
}
}  // namespace

ErrorStatus QyDbDwgFiler::readVector3d(QyGeVector3d* value) {
  const resbuf* node = NextOf(kPointCode);
  *value =
      node ? QyGeVector3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2])
           : QyGeVector3d(0, 0, 0);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeVector3d(const QyGeVector3d& value) {
  Put3(Append(kPointCode), value);
  return eOk;
}
ErrorStatus QyDbDwgFiler::readScale3d(QyGeScale3d* value) {
  // A missing scale comes back as 0, 0, 0 and not as 1, 1, 1.
  const resbuf* node = NextOf(kPointCode);
  *value = node
               ? QyGeScale3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2])
               : QyGeScale3d(0, 0, 0);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeScale3d(const QyGeScale3d& value) {
  resbuf* node = Append(kPointCode);
  node->resval.rpoint[0] = value.sx;
  node->resval.rpoint[1] = value.sy;
  node->resval.rpoint[2] = value.sz;
  return eOk;
}
ErrorStatus QyDbDwgFiler::readPoint3d(QyGePoint3d* value) {
  const resbuf* node = NextOf(kPointCode);
  *value = node
               ? QyGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2])
               : QyGePoint3d(0, 0, 0);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writePoint3d(const QyGePoint3d& value) {
  Put3(Append(kPointCode), value);
  return eOk;
}
ErrorStatus QyDbDwgFiler::readVector2d(QyGeVector2d* value) {
  const resbuf* node = NextOf(kPointCode);
  *value = node ? QyGeVector2d(node->resval.rpoint[0], node->resval.rpoint[1]) : QyGeVector2d(0, 0);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeVector2d(const QyGeVector2d& value) {
  // The third coordinate is not set here, and the two-coordinate reads do not look at it.
  resbuf* node = Append(kPointCode);
  node->resval.rpoint[0] = value.x;
  node->resval.rpoint[1] = value.y;
  return eOk;
}
ErrorStatus QyDbDwgFiler::readPoint2d(QyGePoint2d* value) {
  const resbuf* node = NextOf(kPointCode);
  *value = node ? QyGePoint2d(node->resval.rpoint[0], node->resval.rpoint[1]) : QyGePoint2d(0, 0);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writePoint2d(const QyGePoint2d& value) {
  resbuf* node = Append(kPointCode);
  node->resval.rpoint[0] = value.x;
  node->resval.rpoint[1] = value.y;
  return eOk;
}

// --- 16 bits ---
ErrorStatus QyDbDwgFiler::readInt(int* value) {
  if (const resbuf* node = NextOf(kShortCode)) {
    *value = node->resval.rint;
    return eOk;
  }
  // The failed 16-bit attempt did not move the cursor, so this looks at the same node. On the
  // desktop a 32-bit item is not taken: the value is 0 and the item stays next.
  const resbuf* wide = kv::kServerFamily ? NextOf(kLongCode) : nullptr;
  *value = wide ? wide->resval.rlong : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeInt(int value) {
  // The server's readers file counts through writeInt (container objects round-trip through
  // this chain), so a value that 16 bits cannot hold goes as a 32-bit item, which readInt
  // takes as well; values that fit keep their 16-bit item.
  if (kv::kServerFamily && value != static_cast<short>(value)) {
    // 32,767 still fits 16 bits; 40,000 would turn into -25,536 in a short, differs from the
    // original and so takes this branch.
    Append(kLongCode)->resval.rlong = value;
    return eOk;
  }
  Append(kShortCode)->resval.rint = static_cast<short>(value);
  return eOk;
}
ErrorStatus QyDbDwgFiler::readInt16(int16_t* value) {
  const resbuf* node = NextOf(kShortCode);
  *value = node ? node->resval.rint : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeInt16(int16_t value) {
  Append(kShortCode)->resval.rint = value;
  return eOk;
}
ErrorStatus QyDbDwgFiler::readUInt16(uint16_t* value) {
  const resbuf* node = NextOf(kShortCode);
  *value = node ? static_cast<uint16_t>(node->resval.rint) : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeUInt16(uint16_t value) {
  // The bits pass through the signed field unchanged: 65,535 is stored as -1, and readUInt16 turns
  // it back into 65,535.
  Append(kShortCode)->resval.rint = static_cast<short>(value);
  return eOk;
}

// --- 8 bits and bools ---
ErrorStatus QyDbDwgFiler::readUInt8(uint8_t* value) {
  // Only the low byte counts, so an item holding 300 reads as 44.
  const resbuf* node = NextOf(kShortCode);
  *value = node ? static_cast<uint8_t>(node->resval.rint & 0xFF) : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeUInt8(uint8_t value) {
  Append(kShortCode)->resval.rint = static_cast<short>(value);
  return eOk;
}
ErrorStatus QyDbDwgFiler::readBoolean(bool* value) {
  // Anything but 0 is true, and a missing item is false.
  const resbuf* node = NextOf(kShortCode);
  *value = node != nullptr && node->resval.rint != 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeBoolean(bool value) { return writeUInt8(value ? 1 : 0); }
// The class-qualified call runs this class's own version, so an override of readBoolean in a
// derived filer would not be reached through readBool. The 32-bit pairs below do the same.
ErrorStatus QyDbDwgFiler::readBool(bool* value) { return QyDbDwgFiler::readBoolean(value); }
ErrorStatus QyDbDwgFiler::writeBool(bool value) { return QyDbDwgFiler::writeUInt8(value ? 1 : 0); }

// --- 32 bits ---
ErrorStatus QyDbDwgFiler::readLong(int32_t* value) {
  const resbuf* node = NextOf(kLongCode);
  *value = node ? node->resval.rlong : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeLong(int32_t value) {
  Append(kLongCode)->resval.rlong = value;
  return eOk;
}
ErrorStatus QyDbDwgFiler::readInt32(int32_t* value) { return QyDbDwgFiler::readLong(value); }
ErrorStatus QyDbDwgFiler::writeInt32(int32_t value) { return QyDbDwgFiler::writeLong(value); }
ErrorStatus QyDbDwgFiler::readUInt32(uint32_t* value) {
  const resbuf* node = NextOf(kLongCode);
  *value = node ? static_cast<uint32_t>(node->resval.rlong) : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeUInt32(uint32_t value) {
  Append(kLongCode)->resval.rlong = static_cast<int32_t>(value);
  return eOk;
}
ErrorStatus QyDbDwgFiler::readColor(QyCmColor& value) {
  // Without an item both families give a white by colour. The server's default also remembers
  // index 7, whereas a colour read from an item has no index.
  const resbuf* node = NextOf(kLongCode);
  if (node != nullptr)
    value.setColor(static_cast<uint32_t>(node->resval.rlong));
  else if (kv::kServerFamily)
    value.setColorIndex(7);  // the palette's white, which the host may have changed
  else
    value.setColor(kDefaultColor);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeColor(const QyCmColor& value) {
  Append(kLongCode)->resval.rlong = static_cast<int32_t>(value.color());
  return eOk;
}

ErrorStatus QyDbDwgFiler::readDouble(double* value) {
  const resbuf* node = NextOf(kRealCode);
  *value = node ? node->resval.rreal : 0.0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeDouble(double value) {
  Append(kRealCode)->resval.rreal = value;
  return eOk;
}

// --- Texts and chunks ---
ErrorStatus QyDbDwgFiler::readString(const TCHAR*& value) {
  // Lends the node's own text: the pointer is good only while the node lives, and the caller must
  // not free it. Without an item value is left untouched, so it needs a sensible start value
  // before the call.
  const resbuf* node = NextOf(kStringCode);
  if (node != nullptr) value = node->resval.rstring;
  return eOk;
}
// Unlike the lending form, this gives the caller a text to release, and it writes to value even
// when no item is there.
ErrorStatus QyDbDwgFiler::readString(TCHAR** value) {
  const resbuf* node = NextOf(kStringCode);
  *value = Kv::NewString(node ? node->resval.rstring : nullptr);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeString(const TCHAR* value) {
  Append(kStringCode)->resval.rstring = Kv::NewString(value);
  return eOk;
}
// The bytes are copied into a malloc'ed buffer that the caller frees. value is reset first, so a
// missing item gives length 0 and a null buffer; a buffer it held before is not freed here.
ErrorStatus QyDbDwgFiler::readBChunk(qds_binary* value) {
  const resbuf* node = NextOf(kChunkCode);
  value->clen = 0;
  value->buf = nullptr;
  if (node == nullptr) return eOk;
  value->clen = node->resval.rbinary.clen;
  if (value->clen > 0 && node->resval.rbinary.buf != nullptr) {
    value->buf = static_cast<char*>(std::malloc(static_cast<size_t>(value->clen)));
    std::memcpy(value->buf, node->resval.rbinary.buf, static_cast<size_t>(value->clen));
  }
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeBChunk(const qds_binary& value) {
  // The node gets its own copy of the bytes, so the caller keeps its buffer and may free it right
  // after the call.
  resbuf* node = Append(kChunkCode);
  node->resval.rbinary.clen = value.clen;
  if (value.clen > 0 && value.buf != nullptr) {
    node->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(value.clen)));
    std::memcpy(node->resval.rbinary.buf, value.buf, static_cast<size_t>(value.clen));
  }
  return eOk;
}

// --- Ids ---
namespace {
template <class Id>
void ReadId(QyDbDwgFiler& filer, resbuf* node, Id* value) {
  (void)filer;
  // Without an item the default-constructed id is what the caller gets. Each id type is built from
  // a QyDbObjectId, so one template serves them all.
  QyDbObjectId id;
  if (node != nullptr) id.setFromOldId(node->resval.mnLongPtr);
  *value = Id(id);
}
}  // namespace

// A reader and its writer share one code, so an id filed under a different code is not taken: the
// read gives a default id and stays in place.
#define KV_FILER_ID_PAIR(Reader, Writer, Type, Code)    \
  ErrorStatus QyDbDwgFiler::Reader(Type* value) {       \
    ReadId(*this, NextOf(Code), value);                 \
    return eOk;                                         \
  }                                                     \
  ErrorStatus QyDbDwgFiler::Writer(const Type& value) { \
    Append(Code)->resval.mnLongPtr = value.asOldId();   \
    return eOk;                                         \
  }
KV_FILER_ID_PAIR(readObjectId, writeObjectId, QyDbObjectId, KvRb::kObjectId)
KV_FILER_ID_PAIR(readHardOwnershipId, writeHardOwnershipId, QyDbHardOwnershipId,
                 KvRb::kHardOwnershipId)
KV_FILER_ID_PAIR(readSoftOwnershipId, writeSoftOwnershipId, QyDbSoftOwnershipId,
                 KvRb::kSoftOwnershipId)
KV_FILER_ID_PAIR(readHardPointerId, writeHardPointerId, QyDbHardPointerId, KvRb::kHardPointerId)
KV_FILER_ID_PAIR(readSoftPointerId, writeSoftPointerId, QyDbSoftPointerId, KvRb::kSoftPointerId)
#undef KV_FILER_ID_PAIR

// --- Extended-data maps ---
int QyDbDwgFiler::DXFToType(int code) {
  // The answer tells which field of the node holds the value: 11 rstring, 12 rpoint, 13 rreal, 14
  // rint, 15 rlong, 17 rbinary. The extended-data functions file no value for 10 and 16, and 0
  // means that the code is not listed. Code 1004 sits between two text ranges but is a chunk,
  // which is why those ranges stop at 1003 and resume at 1005.
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  if (code == -1 || code == -2 || in(320, 369) || in(390, 399) || code == 5006 || code == 5007)
    return 10;
  if (in(0, 9) || in(100, 102) || code == 105 || in(110, 112) || in(300, 309) || in(410, 419) ||
      in(999, 1003) || in(1005, 1009) || code == -4 || code == -9001 || code == 5005 ||
      code == 5020)
    return 11;
  if (in(10, 17) || in(210, 219) || in(1010, 1013) || code == 5002 || code == 5008 || code == 5009)
    return 12;
  if (in(38, 59) || in(140, 149) || in(1038, 1059) || code == 5001 || code == 5004) return 13;
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) ||
      in(1060, 1070) || code == 5003)
    return 14;
  if (in(90, 99) || code == 1071 || code == 5010) return 15;
  if (in(-8004, -8000)) return 16;
  if (in(310, 319) || code == 1004) return 17;
  return 0;
}

// The layout is the number of entries, then for each entry its name, its number of nodes and the
// nodes. A node is its code, its kind and, for the kinds handled below, one value. A map with one
// entry of a single 1070 node takes six items: count, name, count, code, kind, value.
// readXdataTempToFile must follow the same order.
ErrorStatus QyDbDwgFiler::writeXdataTempToFile(const std::map<CString, resbuf*>& map) {
  // Counts go 32 bits wide: a 16-bit count would turn 32,768 entries or nodes negative and
  // the reader would drop them.
  writeLong(static_cast<int32_t>(map.size()));
  for (const auto& entry : map) {
    writeString(entry.first.GetString());
    // The count goes in front of the nodes, so the chain is walked twice. A null chain is filed
    // with count 0, and the reader makes no entry for it.
    int32_t count = 0;
    for (const resbuf* r = entry.second; r != nullptr; r = r->rbnext) ++count;
    writeLong(count);
    for (const resbuf* r = entry.second; r != nullptr; r = r->rbnext) {
      const int kind = DXFToType(r->restype);
      writeInt16(r->restype);
      writeUInt8(static_cast<uint8_t>(kind));
      switch (kind) {
        case 11:
          writeString(r->resval.rstring);
          break;
        case 12:
          writePoint3d(QyGePoint3d(r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]));
          break;
        case 13:
          writeDouble(r->resval.rreal);
          break;
        case 14:
          writeInt16(r->resval.rint);
          break;
        case 15:
          writeLong(r->resval.rlong);
          break;
        case 17:
          writeBChunk(r->resval.rbinary);
          break;
        // Kinds 0, 10 and 16 end up here: their code and kind are filed, their value is not.
        default:
          break;
      }
    }
  }
  return eOk;
}

ErrorStatus QyDbDwgFiler::readXdataTempToFile(std::map<CString, resbuf*>& map) {
  // The counts come from the data: each is checked against what is left before it is looped
  // over (a chain filer's read of the wrong kind does not move, so the end alone would never
  // stop a count of two thousand million), and reading stops where the data ends.
  int32_t entries = 0;
  readLong(&entries);
  // Taken once, before the entries are read, so inside the loop it is a generous upper limit and
  // not the exact rest. A filed node takes at least two items, so a genuine count stays below it.
  const int64_t left = itemsLeft();
  // When the count does not fit, the filer has already been moved to its end and the map is
  // unchanged.
  if (!Kv::FiledCountFits(this, entries)) return Qycore::eInvalidInput;
  ErrorStatus status = eOk;
  for (int32_t e = 0; e < entries && !isEnd() && status == eOk; ++e) {
    // Preset because the lending readString leaves it alone when no text is next. The text belongs
    // to the filer, so it is copied into key before reading goes on.
    const TCHAR* name = _T("");
    readString(name);
    const CString key(name != nullptr ? name : _T(""));
    int32_t count = 0;
    readLong(&count);
    if (count < 0 || count > left) {
      endData();
      return Qycore::eInvalidInput;
    }
    resbuf* chain = nullptr;
    // Points at the link to be filled next, which keeps the nodes in filed order without walking
    // the chain. A dropped node does not move it.
    resbuf** tail = &chain;
    for (int32_t i = 0; i < count && !isEnd(); ++i) {
      // If neither item is there, both stay 0. Code 0 is a text code, so DXFToType gives 11 while
      // kind is 0, and the test below ends the loop.
      int16_t restype = 0;
      uint8_t kind = 0;
      readInt16(&restype);
      readUInt8(&kind);
      if (kind == 0 && DXFToType(restype) != 0) {
        // A code that carries a value, filed without one: no writer files that, and a chain
        // filer answers it when neither item is there, so the rest is not this map's.
        status = Qycore::eInvalidInput;
        break;
      }
      // The node belongs to this loop until it is linked into the chain; texts and chunks are read
      // straight into it, as copies it then owns.
      resbuf* node = Kv::qyutNewRb(restype);
      switch (kind) {
        case 11:
          readString(&node->resval.rstring);
          break;
        case 12: {
          QyGePoint3d p;
          readPoint3d(&p);
          node->resval.rpoint[0] = p.x;
          node->resval.rpoint[1] = p.y;
          node->resval.rpoint[2] = p.z;
          break;
        }
        case 13:
          readDouble(&node->resval.rreal);
          break;
        case 14:
          readInt16(&node->resval.rint);
          break;
        case 15:
          readLong(&node->resval.rlong);
          break;
        case 17:
          readBChunk(&node->resval.rbinary);
          break;
        default:
          break;
      }
      if (kind != DXFToType(restype)) {
        // An item that does not suit the node's code is dropped: the node would otherwise be
        // freed through the field its code names, not the one that was read.
        if (kind == 11)
          std::free(node->resval.rstring);
        else if (kind == 17)
          std::free(node->resval.rbinary.buf);
        // Clears the pointer just freed, so that releasing the node cannot free it a second time
        // or take other leftover bits for a pointer.
        std::memset(static_cast<void*>(&node->resval), 0, sizeof(node->resval));
        Kv::qyutRelRb(node);
        continue;
      }
      *tail = node;
      tail = &node->rbnext;
    }
    // Nothing was linked: the count was 0 or the nodes were dropped. If reading stopped midway,
    // the nodes linked so far are still entered before the outer loop ends.
    if (chain == nullptr) continue;
    // emplace keeps an entry that already has this name. The refused chain has no other owner and
    // is released here; an accepted one belongs to the map.
    if (!map.emplace(key, chain).second) Kv::qyutRelRb(chain);
  }
  return status != eOk ? status : filerStatus();
}

// Whatever is counted takes at least one item, so a larger count cannot be genuine. With ten items
// left, 10 passes while 11 and -1 fail; 0 passes even at the end. A failure also moves the filer
// to its end, so later reads find nothing.
bool Kv::FiledCountFits(QyDbDwgFiler* filer, int64_t count) {
  if (count >= 0 && count <= filer->itemsLeft()) return true;
  filer->endData();
  return false;
}

// The text is a copy made for this call and is released after value has taken its contents.
// Without a text value keeps its old contents unless emptyWhenNone is set.
void Kv::ReadFilerText(QyDbDwgFiler* filer, CString& value, bool emptyWhenNone) {
  TCHAR* text = nullptr;
  filer->readString(&text);
  if (text != nullptr)
    value = text;
  else if (emptyWhenNone)
    value = _T("");
  Kv::qyutDelString(text);
}

void Kv::ReadFilerFlag(QyDbDwgFiler* filer, bool& value) {
  // Gives a definite answer even if the filer's read does not write to its argument.
  value = false;
  filer->readBool(&value);
}

void Kv::ReadFilerInt(QyDbDwgFiler* filer, int32_t& value) {
  // readInt wants an int, so the value passes through a local one. It starts from the current
  // value, which survives a read that writes nothing; QyDbDwgFiler's own readInt writes 0 when no
  // item matches.
  int v = value;
  filer->readInt(&v);
  value = v;
}

void Kv::WriteFilerIntFlag(QyDbDwgFiler* filer, bool value) { filer->writeInt(value ? 1 : 0); }

void Kv::ReadFilerIntFlag(QyDbDwgFiler* filer, bool& value) {
  int raw = 0;
  filer->readInt(&raw);
  // Only 1 counts as true; a filed 2 is false here, though readBoolean would call it true.
  value = raw == 1;
}

ErrorStatus Kv::ReadFilerTextOrEmpty(QyDbDwgFiler* filer, CString& value) {
  // Uses the lending read, so there is nothing to release; the text is copied into value before
  // returning. A failed read empties value, and its status goes to the caller.
  const TCHAR* text = nullptr;
  const ErrorStatus status = filer->readString(text);
  value = (status == eOk && text != nullptr) ? text : _T("");
  return status;
}

// Has to be paired with ReadFilerFamilyReal, which picks the matching call for each family. The
// preprocessor makes the choice, so writeReal is named only in server builds.
void Kv::WriteFilerFamilyReal(QyDbDwgFiler* filer, double value) {
#ifdef KV_SERVER_FAMILY
  filer->writeReal(value);
#else
  filer->writeDouble(value);
#endif
}

void Kv::ReadFilerFamilyReal(QyDbDwgFiler* filer, double& value) {
#ifdef KV_SERVER_FAMILY
  filer->readReal(&value);
#else
  filer->readDouble(&value);
#endif
}

// Writes what ReadFilerFamilyFlag reads; the two must keep choosing the same pair of calls in each
// family.
void Kv::WriteFilerFamilyFlag(QyDbDwgFiler* filer, bool value) {
  if constexpr (kv::kServerFamily)
    filer->writeBoolean(value);
  else
    filer->writeBool(value);
}

void Kv::ReadFilerFamilyFlag(QyDbDwgFiler* filer, bool& value) {
  if constexpr (kv::kServerFamily)
    filer->readBoolean(&value);
  else
    filer->readBool(&value);
}
